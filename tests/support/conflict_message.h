// The refusal that a change of an account another client changed or deleted since it was
// shown meets, as the tests expect it from the newest entry of the account in the log.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/operation_log.h"

namespace testsupport {

// The newest entry of the log whose code is code (an empty entry, and a failure, when none).
inline host::LogEntry NewestEntryOf(host::Database& db, const std::string& code) {
  std::vector<host::LogEntry> entries;
  std::string error;
  EXPECT_TRUE(host::QueryOperationLog(db, {.code_prefix = code}, entries, error)) << error;
  for (auto e = entries.rbegin(); e != entries.rend(); ++e)
    if (e->code == code) return *e;
  ADD_FAILURE() << "no entry of " << code;
  return {};
}

// "该科目已被其他操作员修改（王会计，2027-01-02 10:42:00），请重新读取" for the entry.
inline std::string ConflictText(const host::LogEntry& e) {
  std::string time = e.time.substr(0, 19);
  if (time.size() > 10) time[10] = ' ';
  return "该科目已被其他操作员修改（" + (e.clerk.empty() ? e.account : e.clerk) + "，" + time +
         "），请重新读取";
}

}  // namespace testsupport
