// The operation log as the window and its PDF listing show it to a person: the six columns
// (time, operator, action, code, name, what changed), an entry's texts in them, and the line
// that says which entries a listing holds. Plain functions, no widgets.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "host/operation_log.h"

namespace kjkm_host {

// The listing's columns, in order.
inline constexpr std::string_view kLogListingHeaders[] = {"时间", "操作员", "动作",
                                                          "编码", "名称",   "内容"};
inline constexpr std::size_t kLogListingColumns = std::size(kLogListingHeaders);

// 2027-01-02T19:52:18.219+08:00 as a person reads it: 2027-01-02 19:52:18 +08:00; a time of
// another form as it is.
std::string ShownLogTime(const std::string& iso);

// An entry's texts in the listing's columns: ShownLogTime, chart::EntryWho, the action, the
// code, the name and what changed, each as stored.
std::array<std::string, kLogListingColumns> LogListingCells(const host::LogEntry& e);

// Which entries a filter lets through, in words: "操作员 王会计；2027-01-01 至 2027-01-31；
// 动作 修改；编码以 1002 开头；包含“现金”", each part only when the filter has it, or "全部条目".
// Control characters are shown as '?' (platform::ShownText).
std::string LogFilterText(const host::LogFilter& filter);

// What a listing says besides its entries: the store (as Database::DisplayName shows it)
// and LogFilterText of the filter that chose them.
struct LogListingFrame {
  std::string store;
  std::string filters;
};

}  // namespace kjkm_host
