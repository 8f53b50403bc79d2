// The firm a store's chart belongs to (its 账套): the firm's name (单位名称) and the first
// accounting period (启用期间, a year and month), kept in the store's settings table
// (qvnxtsz, see store_settings.h) beside the code rule. A store may keep neither: it works
// as before and is shown by its file name.
//
// Reading never changes the store. Writing runs inside the caller's transaction unless said.
#pragma once

#include <string>
#include <string_view>

namespace host {
class Database;
}

namespace chart {

// The settings' keys.
inline constexpr std::string_view kFirmNameSetting = "单位名称";
inline constexpr std::string_view kStartPeriodSetting = "启用期间";

// The longest firm name kept, in characters.
inline constexpr std::size_t kFirmNameMaxChars = 100;

struct StoreFirm {
  std::string name = {};   // "" when the store keeps none
  std::string start = {};  // "YYYY-MM", or "" when the store keeps none
};

// "" when name can be kept as a firm's name (after trimming: at most kFirmNameMaxChars
// characters, no control character; "" keeps no name), else why not.
std::string FirmNameProblem(std::string_view name);
// "" when period, trimmed, is a first accounting period "YYYY-MM" (year 1900 to 9999, month
// 01 to 12) or "" (none kept), else why not, naming it.
std::string StartPeriodProblem(std::string_view period);

// Reads the firm. A store without the settings table, or without the keys, answers an
// empty firm; a stored value that cannot be used (StartPeriodProblem, FirmNameProblem) is
// read as not kept. error is "" or the store's text when it cannot be read at all.
struct StoreFirmRead {
  StoreFirm firm;
  std::string error;
};
StoreFirmRead ReadStoreFirm(host::Database& db);

// Writes the firm into the settings table, which must exist, replacing what was kept; an
// empty field removes its key. The fields are trimmed and checked first (a problem is
// answered and nothing is written). Runs in the caller's transaction (REQUIRES: one is
// open). Answers "" or the store's error text.
std::string WriteStoreFirm(host::Database& db, const StoreFirm& firm);

// WriteStoreFirm in a transaction of its own: "" when written, else the problem or the
// store's text (the store is then as it was).
std::string SaveStoreFirm(host::Database& db, const StoreFirm& firm);

// The period as the report and the window show it: "2027年01月"; "" for "".
std::string StartPeriodText(std::string_view period);

}  // namespace chart
