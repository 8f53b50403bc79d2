/*
 * Reads the chart of accounts from the store and streams it into a report file. WalkChart pushes
 * categories and accounts to a visitor row by row; a ReportChart wraps such a walk, so a writer
 * pulls the chart while it writes and need not hold it whole. WriteChartReport runs the steps in
 * order (frame, chart and file together, word processor) and stops at the first that fails, naming
 * it in the outcome. ReadChart collects the same walk in memory for callers that need all accounts
 * at once.
 */
#include "apps/kjkm-host/chart_report.h"

#include <cctype>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "apps/chart/store_firm.h"
#include "apps/kjkm-host/report_layout.h"
#include "control/account/base_category.h"
#include "control/account/load_query.h"
#include "control/account/mEmVswz.h"
#include "control/account/stored_level.h"
#include "host/Database.h"
#include "host/StreamedRow.h"
#include "platform/cp936_file.h"
#include "rtf/kxRTF.h"
#include "rtf/render/rtf_text.h"

namespace kjkm_host {

namespace {

using QVN_J_RWT::mEmVswz;

// A text cell as the recordset's value gives it, into out (its room reused).
void AssignText(std::string& out, const host::Cell& cell) {
  // assign can reuse the string's capacity from the row before; other kinds of cell are converted
  // through a temporary text.
  if (cell.kind == host::Cell::Kind::Text) {
    out.assign(cell.text);
  } else {
    out = host::CellValue(cell).ToText();
  }
}

// Fills a from a row of the load query, its level LevelOfStoredRow's under code_rule;
// true when the stored level was wrong.
bool ReadAccount(const host::StreamedRow& row, const std::string& code_rule, ReportAccount& a) {
  AssignText(a.code, row.at(QVN_J_RWT::SubjectCode));
  AssignText(a.name, row.at(QVN_J_RWT::SubjectName));
  AssignText(a.direction, row.at(QVN_J_RWT::Direction));
  AssignText(a.category, row.at(QVN_J_RWT::SubjectSortName));
  AssignText(a.currency_kind, row.at(QVN_J_RWT::exoCoinName));
  a.disabled = host::CellValue(row.at(QVN_J_RWT::IsUse)).ToNumber() == 0;
  a.system = host::CellValue(row.at(QVN_J_RWT::IsSystemSubject)).ToNumber() != 0;
  // Needs a.code filled in above, since the level is worked out from the stored value, the code
  // and the rule together.
  const QVN_J_RWT::RowLevel level = QVN_J_RWT::LevelOfStoredRow(
      host::CellValue(row.at(QVN_J_RWT::SubjectLevel)), a.code, code_rule);
  a.level = level.level;
  return level.stored_wrong;
}

// Holds every account it is told.
class ChartCollector final : public ChartVisitor {
 public:
  void Category(const std::string& base_category, const std::string& caption) override {
    sections.push_back({base_category, caption, {}});
  }
  // Copies the account, because the walk overwrites the same object with the next row. Category
  // must have been called first: back() on an empty list is undefined.
  void Account(const ReportAccount& account) override {
    sections.back().accounts.push_back(account);
  }
  std::vector<ReportSection> sections;
};

// Both failures say that the report was written, so the user knows the file is there: false means
// no word processor is registered, an exception that starting it failed.
ReportOutcome OpenInWordProcessor(const std::string& file) {
  const std::string written = "报表已写入 " + file + "，但";
  try {
    if (kxRTF::cRTFDocument::OpenInWord(file)) return {};
    return {ReportFailure::Open, written + "系统中没有登记字处理程序，无法打开它"};
  } catch (const std::exception& e) {
    return {ReportFailure::Open, written + "无法启动字处理程序：" + e.what()};
  }
}

}  // namespace

// The loop starts at 1, so level 1 gets no indent and level 3 gets two steps, four ideographic
// spaces; a level below 1 also gets none.
std::string IndentedName(const ReportAccount& account) {
  std::string indent;
  for (int i = 1; i < account.level; ++i) indent += "\u3000\u3000";
  return indent + account.name;
}

std::string WriteChartReportRtf(const ReportChart& chart, const ReportFrame& frame,
                                const std::string& file) {
  try {
    platform::Cp936File out(file, kxRTF::AppendUnicodeEscape);
    WriteReportRtf(chart, frame, [&](std::string_view piece) { out.Append(piece); });
    // Reached only when the whole report was laid out. An exception from the chart or the layout
    // skips it and becomes the returned reason.
    out.Commit();
    return {};
  } catch (const std::exception& e) {
    return e.what();
  }
}

bool IsPdfFile(const std::string& file) {
  constexpr std::string_view kPdf = ".pdf";
  // Keeps the unsigned subtraction below from wrapping round on names shorter than four bytes. The
  // cast there matters for names with non-ASCII bytes, as tolower is undefined for negative values
  // other than EOF.
  if (file.size() < kPdf.size()) return false;
  for (std::size_t i = 0; i < kPdf.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(file[file.size() - kPdf.size() + i])) != kPdf[i])
      return false;
  return true;
}

ReportChart ChartOf(const std::vector<ReportSection>& sections) {
  return [&sections](ChartVisitor& visitor) {
    for (const ReportSection& s : sections) {
      visitor.Category(s.base_category, s.caption);
      for (const ReportAccount& a : s.accounts) visitor.Account(a);
    }
  };
}

void WalkChart(host::Database& db, const std::string& code_rule, ChartVisitor& visitor) {
  std::vector<std::string> wrong_levels;
  host::ReadTransaction read(db);  // the five categories as one commit left them
  if (!read.Error().empty()) throw ChartReadError(read.Error());
  ReportAccount account;  // one account's texts, their room reused from row to row
  for (const QVN_J_RWT::BaseCategory& base : QVN_J_RWT::kBaseCategories) {
    const std::string code(base.code);
    // Told before the query runs, so a category without accounts still gets its section.
    visitor.Category(code, std::string(base.caption));
    const bool read_all = db.ReadRows(QVN_J_RWT::BuildLoadQuery(std::stoi(code), false),
                                      [&](const host::StreamedRow& row) {
                                        if (ReadAccount(row, code_rule, account))
                                          wrong_levels.push_back(account.code);
                                        visitor.Account(account);
                                      });
    if (!read_all) throw ChartReadError(db.LastError().Description());
  }
  // Comes after the last category, so one line covers the whole chart; a walk that throws prints
  // none.
  if (!wrong_levels.empty())
    std::fprintf(stderr, "%s\n", QVN_J_RWT::WrongLevelNotice(wrong_levels).c_str());
}

std::vector<ReportSection> ReadChart(host::Database& db, const std::string& code_rule) {
  ChartCollector chart;
  WalkChart(db, code_rule, chart);
  // The move is needed: sections is a member, so returning it plainly would copy each account.
  return std::move(chart.sections);
}

ReportFrame ReadReportFrame(host::Database& db, const std::string& code_rule) {
  chart::StoreFirmRead firm = chart::ReadStoreFirm(db);
  if (!firm.error.empty()) throw std::runtime_error(firm.error);
  return {code_rule, std::move(firm.firm.name), std::move(firm.firm.start)};
}

ReportOutcome WriteChartReport(host::Database& db, const std::string& code_rule,
                               const std::string& file, bool open_in_word,
                               const ReportWriter& writer) {
  const auto unread = [](const std::exception& e) {
    return ReportOutcome{ReportFailure::Read, std::string("读取科目时出错：") + e.what()};
  };
  ReportFrame frame;
  try {
    // Read before the writer starts, so settings that cannot be read end the report before any
    // file is touched.
    frame = ReadReportFrame(db, code_rule);
  } catch (const std::runtime_error& e) {
    return unread(e);
  }
  // The writer reads the chart as it writes; a failed read ends the writing, and the
  // failure is the read's whatever the writer makes of it.
  std::optional<ChartReadError> read_error;
  const ReportChart chart = [&](ChartVisitor& visitor) {
    try {
      WalkChart(db, code_rule, visitor);
    } catch (const ChartReadError& e) {
      // Noted and thrown on: the throw stops the writer, and the copy survives a writer that turns
      // exceptions into text, as WriteChartReportRtf does.
      read_error = e;
      throw;
    }
  };
  const std::string why = writer(chart, frame, file);
  // Must come before the test of why. A failed query also makes the RTF writer return a reason,
  // which would otherwise be reported as a Write failure.
  if (read_error) return unread(*read_error);
  if (!why.empty()) return {ReportFailure::Write, "无法写入报表文件：" + why};
  if (open_in_word) return OpenInWordProcessor(file);
  return {};
}

}  // namespace kjkm_host
