#include <stdlib.h>
#include <xlsxwriter.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "apps/chart/chart_export.h"
#include "apps/chart/chart_layout.h"
#include "apps/chart/export_rows.h"
#include "apps/chart/import_plan.h"
#include "control/account/store_query.h"
#include "platform/files.h"

namespace chart {
namespace {

bool IsNumberColumn(ColumnKind k) {
  return k == ColumnKind::kFlag || k == ColumnKind::kDerived || k == ColumnKind::kAlwaysZero;
}

// Writes one workbook; each error of the library is kept as text.
class Workbook {
 public:
  explicit Workbook(const std::string& path) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;  // rows go to disk as they are written
    book_ = workbook_new_opt(path.c_str(), &options);
    if (!book_) {
      error_ = "无法建立文件 " + path;
      return;
    }
    bold_ = workbook_add_format(book_);
    format_set_bold(bold_);
    text_ = workbook_add_format(book_);
    format_set_num_format(text_, "@");
  }
  ~Workbook() {
    if (book_) workbook_close(book_);
  }
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  const std::string& error() const { return error_; }

  void Sheet(std::string_view name, const platform::ValueArray& rows) {
    if (!error_.empty()) return;
    lxw_worksheet* sheet = workbook_add_worksheet(book_, std::string(name).c_str());
    const auto columns = ChartColumns();
    worksheet_set_column(sheet, 0, 0, 14, text_);
    worksheet_freeze_panes(sheet, 1, 0);
    for (std::size_t c = 0; c < columns.size(); ++c)
      Check(worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c),
                                   std::string(columns[c].header).c_str(), bold_));
    for (int r = 0; r < rows.Rows() && error_.empty(); ++r)
      for (int c = 0; c < rows.Cols() && error_.empty(); ++c)
        if (Cell(sheet, r + 1, c, columns[c], rows.At(c, r)) != LXW_NO_ERROR)
          error_ = "科目 " + ShownValue(rows.At(0, r).ToText()) + " 的" +
                   std::string(columns[c].header) + "无法写入：" + error_;
  }

  // Closes the file; answers the first error.
  std::string Close() {
    if (book_) Check(workbook_close(book_));
    book_ = nullptr;
    return error_;
  }

 private:
  // Writes one cell; answers the library's error (kept as text too).
  lxw_error Cell(lxw_worksheet* sheet, int row, int col, const ChartColumn& c,
                 const platform::Value& v) {
    const auto r = static_cast<lxw_row_t>(row);
    const auto k = static_cast<lxw_col_t>(col);
    if (IsNumberColumn(c.kind) && !v.IsNull())
      return Check(worksheet_write_number(sheet, r, k, v.ToNumber(), nullptr));
    const std::string text = v.ToText();
    if (text.empty()) return LXW_NO_ERROR;  // an empty cell reads back as ""
    return Check(worksheet_write_string(sheet, r, k, text.c_str(),
                                        c.kind == ColumnKind::kCode ? text_ : nullptr));
  }

  lxw_error Check(lxw_error e) {
    if (e != LXW_NO_ERROR && error_.empty()) error_ = lxw_strerror(e);
    return e;
  }

  lxw_workbook* book_ = nullptr;
  lxw_format* bold_ = nullptr;
  lxw_format* text_ = nullptr;
  std::string error_;
};

// A folder of this process's own under the system's temporary folder, removed with what it
// holds: the library writes the workbook there by name, not at the target.
class PrivateFolder {
 public:
  PrivateFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kjkm-xlsx-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
      throw platform::FileError("cannot create a temporary folder in \"" +
                                std::filesystem::temp_directory_path().string() +
                                "\": " + std::strerror(errno));
    path_ = pattern;
  }
  ~PrivateFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  std::string File(const char* name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace

std::string ExportChartXlsx(host::Database& db, const std::string& path) {
  std::string error;
  try {
    const PrivateFolder folder;
    const std::string built = folder.File("chart.xlsx");
    {
      Workbook book(built);
      ForEachBaseCategory(db, [&](std::string_view caption, const platform::ValueArray& rows) {
        book.Sheet(caption, rows);
      });
      error = book.Close();
    }
    // The target is then written as every file of the programs is: through a symbolic
    // link, a target that is no regular file refused, the old file kept on a failure.
    if (error.empty()) platform::WriteFileReplacing(path, platform::ReadWholeFile(built));
  } catch (const std::exception& e) {
    error = e.what();
  }
  return error.empty() ? std::string() : "导出失败：" + error;
}

}  // namespace chart
