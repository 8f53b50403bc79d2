// The chart-of-accounts report: the accounts of the store, one section per base
// category, written through kxRTF as an A4 document with a heading, one table per base
// category (code, name indented by level, balance direction, category, foreign-currency
// kind, disabled and system marks), the report's name in the page header and the page
// number in the footer.
//
// Plain functions, no widgets: the host's menu and its --report command line both use
// them, and the tests run them without a display.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rtf/kxRTF.h"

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

// Reads every account of the five base categories (disabled ones included), with the load
// query of the account list. Throws std::runtime_error with the database's text when a
// query fails.
std::vector<ReportSection> ReadChart(host::Database& db);

// The report of sections; code_rule (the host parameter, e.g. "4222") is named in the
// footer beside the page number. A section without accounts keeps its heading and says
// so instead of a table.
std::shared_ptr<kxRTF::cRTFDocument> BuildChartReport(const std::vector<ReportSection>& sections,
                                                      const std::string& code_rule);

// The account name as the report shows it: two ideographic spaces per level below 1.
std::string IndentedName(const ReportAccount& account);

// Which step of WriteChartReport failed.
enum class ReportFailure {
  None,
  Read,   // the store could not be read; no file was touched
  Write,  // the file could not be written; an earlier file there is left as it was
  Open,   // the file was written, but the word processor could not be started
};

struct ReportOutcome {
  ReportFailure failure = ReportFailure::None;
  std::string message = {};  // "" on success, else what failed and the reason
};

// Reads the store, builds the report and saves it to file, then (when open_in_word is set)
// opens it in the word processor that the registry names. Each step fails on its own, with
// its own message; a write failure names the system's reason (kxRTF's save text). Shows
// no message box itself: the caller shows or prints the outcome.
ReportOutcome WriteChartReport(host::Database& db, const std::string& code_rule,
                               const std::string& file, bool open_in_word);

}  // namespace kjkm_host
