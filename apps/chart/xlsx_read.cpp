/*
 * Turns the sheets of a workbook into planner rows in one streaming pass. Opening a reader loads
 * the sheet list, shared strings and date styles; Feed then parses each sheet with its own
 * SheetHandler, which maps that sheet's header to the chart's columns and passes on or rejects
 * each later row as it ends. Rows are numbered through the whole workbook by adding a base per
 * sheet, and Locate uses the recorded bases to turn those numbers back into sheet and row. It
 * therefore has to run after Feed.
 */
#include "apps/chart/xlsx_read.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>

#include "apps/chart/chart_layout.h"
#include "apps/chart/row_values.h"
#include "apps/chart/xlsx_parts.h"
#include "apps/chart/xlsx_xml.h"
#include "apps/chart/xlsx_zip.h"

namespace chart {
namespace {

constexpr int kMaxRow = 1048576;    // the rows a sheet can have
constexpr int kMaxColumn = 16384;   // the columns (A … XFD)
// Must equal the number of chart columns, because PlannerHeader puts its extra unnamed column
// directly after them.
constexpr std::size_t kOther = 32;  // the planner's column for cells of no chart column

// What a sheet's parse needs of the workbook, and what the parses share.
struct SheetContext {
  const SharedStrings& strings;
  const std::vector<bool>& date_styles;
  ImportPlanner& planner;
  std::size_t& empty_cells;  // counted through the workbook
};

// The column (0-based) and row of a reference "B12"; false when it is none.
bool ParseReference(std::string_view ref, int& column, int& row) {
  std::size_t i = 0;
  int c = 0;
  // Letters are digits of base 26 without a zero: "B" is 2, "AA" is 27 and "XFD" is 16384.
  // Stopping at three keeps c small, and a fourth letter makes the number parse below fail.
  for (; i < ref.size() && i < 3 && ref[i] >= 'A' && ref[i] <= 'Z'; ++i)
    c = c * 26 + (ref[i] - 'A' + 1);
  if (i == 0 || c > kMaxColumn) return false;
  int r = 0;
  const auto [end, ec] = std::from_chars(ref.data() + i, ref.data() + ref.size(), r);
  if (ec != std::errc() || end != ref.data() + ref.size() || r < 1 || r > kMaxRow) return false;
  // The outputs are set only on success, and the column becomes 0-based while the row stays
  // 1-based: "B12" gives column 1, row 12.
  column = c - 1;
  row = r;
  return true;
}

bool ParseIndex(std::string_view s, std::size_t& v) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be digits; the type is unsigned, so a minus sign fails as well.
  return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

// One worksheet's rows: the first with a non-empty cell is its header, each one after it is
// handed to the planner as soon as its end tag is read, numbered base + its row number.
class SheetHandler : public XmlHandler {
 public:
  SheetHandler(const std::string& name, long long base, const SheetContext& context)
      : name_(name), base_(base), cx_(context) {}

  bool HasHeader() const { return header_taken_; }
  int LastRow() const { return row_; }

  void Start(std::string_view name, const char** attrs) override {
    if (name == "row") {
      StartRow(Attr(attrs, "r"));
    } else if (name == "c" && in_row_) {
      StartCell(Attr(attrs, "r"), Attr(attrs, "t"), Attr(attrs, "s"));
    } else if (!in_cell_) {
      return;
    } else if (name == "v") {
      // Only <v> and the <t> of an inline string are collected, so a formula's own text is ignored
      // and its cached result is what counts.
      collecting_ = has_value_ = true;
    } else if (name == "is") {
      in_inline_ = has_value_ = true;
    } else if (name == "rPh") {
      ++in_phonetic_;
    } else if (name == "t" && in_inline_ && !in_phonetic_) {
      collecting_ = true;
    }
  }

  void End(std::string_view name) override {
    if (name == "v" || name == "t") {
      collecting_ = false;
    } else if (name == "is") {
      in_inline_ = false;
    } else if (name == "rPh") {
      --in_phonetic_;
    } else if (name == "c" && in_cell_) {
      EndCell();
    } else if (name == "row" && in_row_) {
      EndRow();
    }
  }

  void Text(std::string_view s) override {
    if (collecting_) text_ += s;
  }

 private:
  enum class Problem { kNone, kDate, kError };

  std::string Where() const { return "工作表“" + name_ + "”"; }

  void StartRow(const char* r) {
    // A row without a number follows the previous one. A malformed number becomes 0, which the
    // check below refuses.
    int number = row_ + 1;
    if (r) {
      const std::string_view t(r);
      const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), number);
      if (ec != std::errc() || end != t.data() + t.size()) number = 0;
    }
    // Numbers must rise strictly, though gaps are allowed. Repeated or falling numbers would give
    // two rows the same line or break the order.
    if (number <= row_ || number > kMaxRow)
      return Fail("XLSX 文件已损坏：" + Where() + "的行号 " + (r ? r : "") + " 无效");
    row_ = number;
    in_row_ = true;
    next_column_ = 0;
    row_has_text_ = false;
    problem_ = Problem::kNone;
    // A row may leave cells out, and without this they would show the previous row's text.
    for (std::string& c : cells_) c.clear();
    if (!header_taken_) header_.clear();
  }

  void StartCell(const char* ref, const char* type, const char* style) {
    int column = next_column_, row = row_;
    // A reference must name the row that contains it. Without one the cell follows its
    // predecessor: A1, none, D1, none land in columns 0, 1, 3 and 4.
    if (ref && (!ParseReference(ref, column, row) || row != row_))
      return Fail("XLSX 文件已损坏：" + Where() + "的单元格位置 " + ref + " 无效");
    // Reached only by cells without a reference, since ParseReference has its own limit.
    if (column >= kMaxColumn)
      return Fail("XLSX 文件已损坏：" + Where() + "第 " + std::to_string(row_) + " 行的单元格太多");
    column_ = column;
    next_column_ = column + 1;
    type_ = type ? type : "n";
    std::size_t s = 0;
    // A missing, malformed or out-of-range style number means no date style, not an error.
    date_style_ = style && ParseIndex(style, s) && s < cx_.date_styles.size() && cx_.date_styles[s];
    in_cell_ = true;
    has_value_ = collecting_ = in_inline_ = false;
    in_phonetic_ = 0;
    text_.clear();
  }

  // The cell's text, and what keeps its row out when the import reads its column.
  Problem Resolve() {
    if (!has_value_) return Problem::kNone;
    if (type_ == "s") {
      std::size_t i = 0;
      if (!ParseIndex(text_, i) || i >= cx_.strings.size()) {
        Fail("XLSX 文件已损坏：" + Where() + "第 " + std::to_string(row_) +
             " 行的单元格引用了不存在的共享字符串");
        return Problem::kNone;
      }
      // Already decoded by SharedStringsHandler; decoding again would change text that merely
      // looks like an escape.
      text_.assign(cx_.strings.At(i));
    } else if (type_ == "inlineStr" || type_ == "str") {
      DecodeEscapes(text_);
    } else if (type_ == "b") {
      text_ = text_ == "1" ? "1" : "0";
    } else if (type_ == "e") {
      // text_ keeps the error value, so that the rejection can show it.
      return Problem::kError;
    } else if (type_ == "d" || (date_style_ && !text_.empty())) {
      // Tested after the string and boolean types, so text in a cell with a date style is still
      // accepted.
      return Problem::kDate;
    }
    return Problem::kNone;
  }

  void EndCell() {
    in_cell_ = collecting_ = in_inline_ = false;
    const Problem problem = Resolve();
    // Resolve may have called Fail, and then text_ is still an index rather than the cell's text.
    if (!failure().empty()) return;
    if (text_.empty()) return CountEmpty();
    row_has_text_ = true;
    const auto column = static_cast<std::size_t>(column_);
    if (!header_taken_) {
      // Header cells may skip columns; the gaps become empty names, so positions stay equal to
      // sheet columns. A date or error problem is not looked at in the header.
      if (header_.size() <= column) header_.resize(column + 1);
      header_[column] = std::move(text_);
      return;
    }
    // Cells to the right of the header's last column have no mapping entry and count as unmapped.
    const int k = column < column_of_.size() ? column_of_[column] : -1;
    if (k < 0) {  // kept only so that a row of such cells is a row, as in CSV
      if (cells_[kOther].empty()) cells_[kOther] = text_;
      return;
    }
    cells_[static_cast<std::size_t>(k)] = text_;
    // The first problem in a chart column decides the rejection; problems in unmapped columns were
    // left behind above.
    if (problem != Problem::kNone && problem_ == Problem::kNone) {
      problem_ = problem;
      problem_column_ = k;
    }
  }

  void EndRow() {
    in_row_ = false;
    // The row counts in addition to its empty cells: a row of three empty cells adds 4 to the
    // total.
    if (!row_has_text_) return CountEmpty();
    if (!header_taken_) return TakeHeader();
    const int line = static_cast<int>(base_ + row_);
    if (problem_ != Problem::kNone) {
      const std::string_view column =
          ChartColumns()[static_cast<std::size_t>(problem_column_)].header;
      const std::string_view why = problem_ == Problem::kDate ? kMsgDateCell : kMsgErrorCell;
      cx_.planner.Rejected(MakeRejection(line, column, cells_[problem_column_], why));
      return;
    }
    // The views are set anew for each row because assigning to a cell may move its text. They hold
    // only until the next StartRow clears the cells.
    for (std::size_t i = 0; i < cells_.size(); ++i) views_[i] = cells_[i];
    cx_.planner.Row({line, views_});
  }

  void TakeHeader() {
    if (std::string e = HeaderProblem(header_); !e.empty()) return Fail(Where() + "：" + e);
    const ColumnPositions pos = PositionsOf(header_);
    // PositionsOf goes from chart column to sheet column, and this inverts it: pos[0] = 2 gives
    // column_of_[2] = 0. Each sheet has its own mapping, so their column orders may differ.
    column_of_.assign(header_.size(), -1);
    for (std::size_t c = 0; c < pos.size(); ++c)
      if (pos[c] >= 0) column_of_[static_cast<std::size_t>(pos[c])] = static_cast<int>(c);
    header_taken_ = true;
  }

  void CountEmpty() {
    // The counter is a reference to one kept by Feed, so the limit applies to the sheets together.
    if (++cx_.empty_cells > kMaxEmptyCells)
      Fail("工作簿中的空单元格超过 " + std::to_string(kMaxEmptyCells) + " 个（" + Where() +
           "）：不像是会计科目表。请在电子表格程序中删除多余的空行和空列后再导入");
  }

  // References, so the sheet's name and the context must outlive the handler.
  const std::string& name_;
  const long long base_;
  const SheetContext& cx_;
  int row_ = 0;  // the row being read, or the last one
  bool in_row_ = false, in_cell_ = false, has_value_ = false, collecting_ = false;
  bool in_inline_ = false, date_style_ = false, row_has_text_ = false;
  int in_phonetic_ = 0;
  int column_ = 0, next_column_ = 0;
  std::string type_, text_;
  bool header_taken_ = false;
  std::vector<std::string> header_;
  std::vector<int> column_of_;  // sheet column -> chart column, or -1
  std::array<std::string, kOther + 1> cells_;
  std::array<std::string_view, kOther + 1> views_;
  Problem problem_ = Problem::kNone;
  int problem_column_ = 0;
};

}  // namespace

class XlsxChartReader::Impl {
 public:
  explicit Impl(std::unique_ptr<ZipArchive> zip) : zip_(std::move(zip)) {}

  std::string Load() {
    if (std::string e = ReadWorkbookParts(*zip_, parts_); !e.empty()) return e;
    if (!parts_.shared_strings.empty())
      if (std::string e = ReadSharedStrings(*zip_, parts_.shared_strings, strings_); !e.empty())
        return e;
    if (!parts_.styles.empty())
      if (std::string e = ReadDateStyles(*zip_, parts_.styles, date_styles_); !e.empty()) return e;
    return {};
  }

  std::string Feed(ImportPlanner& planner, const Progress& progress) {
    std::uint64_t total = 0, before = 0;
    for (const SheetPart& s : parts_.sheets) total += zip_->Size(s.part);
    std::size_t empty_cells = 0;
    const SheetContext cx{strings_, date_styles_, planner, empty_cells};
    long long base = 0;
    bool any_header = false;
    for (const SheetPart& s : parts_.sheets) {
      // A new handler per sheet starts again at row 0 and without a header, while the context
      // carries the planner and the empty-cell count on.
      SheetHandler sheet(s.name, base, cx);
      const auto tell = [&](std::uint64_t inflated) {
        if (progress) progress(static_cast<std::size_t>(before + inflated), total);
      };
      if (std::string e = ParseXmlPart(*zip_, s.part, sheet, tell); !e.empty()) return e;
      before += zip_->Size(s.part);
      // Sheets whose last rows are 40 and 25 get the bases 0 and 40. The list only grows, so a
      // second Feed would put its entries out of step with parts_.sheets.
      bases_.push_back(base);
      base += sheet.LastRow();
      // Line numbers are handed on as int, so the base must fit one before the next sheet uses it.
      if (base > INT_MAX) return "XLSX 文件的行太多，超过了导入的上限";
      any_header = any_header || sheet.HasHeader();
    }
    // A sheet without a non-empty cell is tolerated as long as another one has a header.
    if (!any_header) return "文件中没有标题行";
    return {};
  }

  void Locate(std::vector<Rejection>& rejections) const {
    for (Rejection& r : rejections) {
      const auto after = std::upper_bound(bases_.begin(), bases_.end(), r.line - 1);
      if (after == bases_.begin()) continue;
      const auto i = static_cast<std::size_t>(after - bases_.begin() - 1);
      r.sheet = parts_.sheets[i].name;
      r.line -= static_cast<int>(bases_[i]);
    }
  }

 private:
  std::unique_ptr<ZipArchive> zip_;
  WorkbookParts parts_;
  SharedStrings strings_;
  std::vector<bool> date_styles_;
  std::vector<long long> bases_;  // each sheet's rows are numbered from its base + 1
};

XlsxChartReader::XlsxChartReader(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying impl_ needs the complete Impl, which the header only declares.
XlsxChartReader::~XlsxChartReader() = default;

std::unique_ptr<XlsxChartReader> XlsxChartReader::Open(std::unique_ptr<ZipArchive> zip,
                                                       std::string& error) {
  // error is left as the archive's opener set it.
  if (!zip) return nullptr;
  auto impl = std::make_unique<Impl>(std::move(zip));
  if (error = impl->Load(); !error.empty()) return nullptr;
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<XlsxChartReader>(new XlsxChartReader(std::move(impl)));
}

std::unique_ptr<XlsxChartReader> XlsxChartReader::OpenFd(int fd, std::string& error) {
  return Open(ZipArchive::OpenFd(fd, error), error);
}

std::unique_ptr<XlsxChartReader> XlsxChartReader::OpenBytes(std::string_view bytes,
                                                            std::string& error) {
  return Open(ZipArchive::OpenBytes(bytes, error), error);
}

const std::vector<std::string>& XlsxChartReader::PlannerHeader() {
  static const std::vector<std::string> header = [] {
    std::vector<std::string> h;
    for (const ChartColumn& c : ChartColumns()) h.emplace_back(c.header);
    // The unnamed last column receives the cell text kept under kOther.
    h.emplace_back();  // kOther
    return h;
  }();
  return header;
}

std::string XlsxChartReader::Feed(ImportPlanner& planner, const Progress& progress) {
  return impl_->Feed(planner, progress);
}

void XlsxChartReader::Locate(std::vector<Rejection>& rejections) const {
  impl_->Locate(rejections);
}

ImportPlan PlanChartXlsx(std::string_view bytes, const StoreSnapshot& store, std::string_view rule,
                         bool update, std::string& error) {
  const auto reader = XlsxChartReader::OpenBytes(bytes, error);
  if (!reader) return {};
  ImportPlanner planner(XlsxChartReader::PlannerHeader(), store, rule, update);
  if (error = reader->Feed(planner); !error.empty()) return {};
  ImportPlan plan = planner.Finish();
  // Rejections still carry workbook-wide lines when the plan is finished, and the reader holds the
  // bases needed to place them.
  reader->Locate(plan.rejections);
  return plan;
}

}  // namespace chart
