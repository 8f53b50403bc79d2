/*
 * Puts log entries and filters into the words a person reads. The functions keep no state and
 * build new strings.
 */
#include "apps/kjkm-host/log_listing.h"

#include <limits>

#include "apps/chart/log_export.h"
#include "platform/text.h"

namespace kjkm_host {

std::string ShownLogTime(const std::string& iso) {
  if (iso.size() < 19 || iso[10] != 'T') return iso;
  std::string shown = iso.substr(0, 10) + " " + iso.substr(11, 8);
  // Starts past the date, whose hyphens would match: in 2027-01-02T19:52:18.219+08:00 it passes
  // over .219 and finds the + at 23.
  const std::size_t zone = iso.find_first_of("+-Z", 19);
  return zone == std::string::npos ? shown : shown + " " + iso.substr(zone);
}

std::array<std::string, kLogListingColumns> LogListingCells(const host::LogEntry& e) {
  // The order must match kLogListingHeaders, as both are used by index.
  return {ShownLogTime(e.time), chart::EntryWho(e), e.action, e.code, e.name, e.change};
}

std::string LogFilterText(const host::LogFilter& filter) {
  std::string text;
  const auto part = [&text](const std::string& p) { text += (text.empty() ? "" : "；") + p; };
  if (!filter.clerk.empty()) part("操作员 " + filter.clerk);
  // One end is enough: from alone gives "2027-01-01 至 最新".
  if (!filter.from.empty() || !filter.to.empty())
    part((filter.from.empty() ? "最早" : filter.from) + " 至 " +
         (filter.to.empty() ? "最新" : filter.to));
  if (!filter.action.empty()) part("动作 " + filter.action);
  if (!filter.code_prefix.empty()) part("编码以 " + filter.code_prefix + " 开头");
  if (!filter.text.empty()) part("包含“" + filter.text + "”");
  return text.empty() ? "全部条目" : platform::ShownText(text, std::numeric_limits<long>::max());
}

}  // namespace kjkm_host
