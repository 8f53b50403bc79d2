// The chart-of-accounts report: the accounts of the store, one section per base
// category, as an A4 RTF document with a heading, a ruled table per base category (code,
// name indented by level, balance direction, category, foreign-currency kind, disabled
// and system marks), the report's name in the page header and the page number in the
// footer. The layout is in report_layout.h.
//
// Plain functions, no widgets: the host's menu and its --report command line both use
// them, and the tests run them without a display.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace host {
class Database;
}

namespace kjkm_host {

// The report's name: the heading and the page header.
inline constexpr const char* kReportName = "会计科目表";

struct ReportAccount {
  std::string code = {};
  std::string name = {};
  int level = 1;                   // 级次
  std::string direction = {};      // 余额方向: "借" or "贷"
  std::string category = {};       // the category's name
  std::string currency_kind = {};  // the name of the foreign-currency accounting kind
  bool disabled = false;           // 是否使用 is 0
  bool system = false;             // 是否系统科目
};

struct ReportSection {
  std::string base_category;            // "100" .. "500"
  std::string caption;                  // "资产类" .. "损益类"
  std::vector<ReportAccount> accounts;  // ordered by code
};

// What the report says of its store besides the accounts: the code rule (in the footer)
// and the firm (apps/chart/store_firm.h: in the page header and under the heading); the
// firm's fields are "" when the store keeps none.
struct ReportFrame {
  std::string code_rule;
  std::string firm_name = {};
  std::string start_period = {};  // "YYYY-MM"
};

// Told the accounts of a chart in the report's order: each base category as it begins,
// then its accounts ordered by code.
class ChartVisitor {
 public:
  virtual ~ChartVisitor() = default;
  // A base category begins: "100".."500" and its caption "资产类".."损益类".
  virtual void Category(const std::string& base_category, const std::string& caption) = 0;
  // An account of the category begun last, valid only during the call.
  virtual void Account(const ReportAccount& account) = 0;
};

// A chart as a report writer reads it: a call tells the visitor every category and account
// once, in order. It throws what the visitor throws, and ChartReadError when the chart
// cannot be read (the accounts told before then are part of no whole chart).
using ReportChart = std::function<void(ChartVisitor& visitor)>;

// The store's text of a query of the chart that failed.
class ChartReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The chart of sections, for a writer: sections must outlive the chart.
ReportChart ChartOf(const std::vector<ReportSection>& sections);

// Reads every account of the five base categories (disabled ones included), with the load
// query of the account list, in one read transaction, and tells visitor each account as
// its row is read, keeping none. Each level is LevelOfStoredRow's under code_rule; when
// stored levels are wrong, one line on stderr names those accounts once the chart is read.
// Throws ChartReadError with the database's text when a query fails, and what the visitor
// throws.
void WalkChart(host::Database& db, const std::string& code_rule, ChartVisitor& visitor);

// WalkChart's accounts, every one of them held, for a reader that needs the whole chart at
// once (the print preview paints it again on request).
std::vector<ReportSection> ReadChart(host::Database& db, const std::string& code_rule);

// The frame of the store's report: code_rule and the firm the store keeps. Throws
// std::runtime_error with the database's text when the settings cannot be read.
ReportFrame ReadReportFrame(host::Database& db, const std::string& code_rule);

// The account name as the report shows it: two ideographic spaces per level below 1.
std::string IndentedName(const ReportAccount& account);

// Which step of WriteChartReport failed.
enum class ReportFailure {
  None,
  Read,   // the store could not be read; an earlier file is left as it was
  Write,  // the file could not be written; an earlier file there is left as it was
  Open,   // the file was written, but the word processor could not be started
};

struct ReportOutcome {
  ReportFailure failure = ReportFailure::None;
  std::string message = {};  // "" on success, else what failed and the reason
};

// Writes the report of the chart to a file as the chart is read, replacing the file
// through a temporary one (an earlier file is left as it was on failure, a failed read of
// the chart included): "" on success, else the reason (the system's, or the read's).
using ReportWriter = std::function<std::string(const ReportChart& chart, const ReportFrame& frame,
                                               const std::string& file)>;

// The RTF writer: the report laid out as report_layout.h says, in code page 936, written
// as it is laid out.
std::string WriteChartReportRtf(const ReportChart& chart, const ReportFrame& frame,
                                const std::string& file);

// Whether a report file is a PDF by its name: it ends in ".pdf", in any case.
bool IsPdfFile(const std::string& file);

// Reads the store (its firm for the frame, then its accounts as WalkChart hands them to the
// writer, so no step holds the whole chart) and writes the report to file with writer (RTF
// unless another is given, such as the PDF one of report_pdf.h), then (when open_in_word is
// set) opens it in the word processor that the registry names. A failed read of the chart
// is a Read failure, also when the writer had begun. Each step fails on its own, with its own
// message; a write failure names the system's reason. Shows no message box itself: the caller shows
// or prints the outcome.
ReportOutcome WriteChartReport(host::Database& db, const std::string& code_rule,
                               const std::string& file, bool open_in_word,
                               const ReportWriter& writer = WriteChartReportRtf);

}  // namespace kjkm_host
