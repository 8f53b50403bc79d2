/*
 * Keeps a firm's name and start period as two rows of the settings table. Writing trims and checks
 * both values before it replaces either row, and reading applies the same checks again, so a
 * stored value that fails them is left out. WriteStoreFirm relies on its caller's transaction,
 * while SaveStoreFirm opens one itself.
 */
#include "apps/chart/store_firm.h"

#include "apps/chart/import_write.h"
#include "control/account/sql_literal.h"
#include "control/account/store_query.h"
#include "host/Database.h"
#include "platform/Value.h"
#include "platform/cp936.h"
#include "platform/text.h"

namespace chart {
namespace {

using QVN_J_RWT::SqlText;

bool AllDigits(std::string_view s) {
  // Empty text passes, so callers must check the length themselves.
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Writes one key: removed when value is "", else replaced.
std::string WriteSetting(host::Database& db, std::string_view key, const std::string& value) {
  // Deleting first means the insert never meets an old row of the same key. An empty value ends
  // here: a missing row stands for "not set".
  if (std::string e =
          QVN_J_RWT::RunStatement(db, "delete from qvnxtsz where 设置项=" + SqlText(key));
      !e.empty())
    return e;
  if (value.empty()) return {};
  return QVN_J_RWT::RunStatement(db, "insert into qvnxtsz (设置项,设置值) values (" + SqlText(key) +
                                         "," + SqlText(value) + ")");
}

}  // namespace

std::string FirmNameProblem(std::string_view name) {
  const std::string trimmed = platform::Trim(name);
  if (platform::CharLength(trimmed) > kFirmNameMaxChars)
    return "单位名称太长：最多 " + std::to_string(kFirmNameMaxChars) + " 个字";
  // Runs on the trimmed name and steps by whole characters; a tab between two words (9, below
  // 0x20) is refused.
  for (std::size_t pos = 0; pos < trimmed.size();)
    if (platform::NextUtf8(trimmed, pos) < 0x20) return "单位名称中不能有控制字符";
  return {};
}

std::string StartPeriodProblem(std::string_view text) {
  const std::string trimmed = platform::Trim(text);
  const std::string_view period = trimmed;
  if (period.empty()) return {};
  // The length test comes first, so the index and both substr calls stay in range and stoi sees
  // only four and two digits.
  const bool shape = period.size() == 7 && period[4] == '-' && AllDigits(period.substr(0, 4)) &&
                     AllDigits(period.substr(5));
  // A wrong shape leaves year and month at 0, which the range test below refuses. "2027-1" fails
  // by its length, "2027-13" by its month.
  const int year = shape ? std::stoi(std::string(period.substr(0, 4))) : 0;
  const int month = shape ? std::stoi(std::string(period.substr(5))) : 0;
  if (year >= 1900 && month >= 1 && month <= 12) return {};
  return "启用期间“" + std::string(period) + "”不可用：应为年-月，如 2027-01";
}

StoreFirmRead ReadStoreFirm(host::Database& db) {
  StoreFirmRead r;
  host::Recordset rs =
      db.CreateCommand("select 设置项, 设置值 from qvnxtsz where 设置项 in (" +
                       SqlText(kFirmNameSetting) + "," + SqlText(kStartPeriodSetting) + ")")
          .OpenRecordset();
  if (!db.LastError().Description().empty()) {
    // No settings table (a store made before it), or no store: the account table tells.
    db.CreateCommand("select count(*) from qvnkjkm where 1=0").OpenRecordset();
    // This is the second query's result: if the account table answers, the missing settings read
    // as an empty firm without an error.
    r.error = db.LastError().Description();
    return r;
  }
  for (; !rs.IsEOF(); rs.MoveNext()) {
    const std::string key = rs.Fields(0).Value().ToText();
    const std::string value = rs.Fields(1).Value().ToText();
    if (key == kFirmNameSetting && FirmNameProblem(value).empty())
      r.firm.name = platform::Trim(value);
    if (key == kStartPeriodSetting && StartPeriodProblem(value).empty()) r.firm.start = value;
  }
  return r;
}

std::string WriteStoreFirm(host::Database& db, const StoreFirm& firm) {
  const std::string name = platform::Trim(firm.name);
  const std::string start = platform::Trim(firm.start);
  // Both checks precede the first write, so a bad period cannot leave a new name behind.
  if (std::string e = FirmNameProblem(name); !e.empty()) return e;
  if (std::string e = StartPeriodProblem(start); !e.empty()) return e;
  if (std::string e = WriteSetting(db, kFirmNameSetting, name); !e.empty()) return e;
  return WriteSetting(db, kStartPeriodSetting, start);
}

std::string SaveStoreFirm(host::Database& db, const StoreFirm& firm) {
  // Each setting is a delete and an insert, so the transaction keeps a failure between them from
  // losing the old value.
  return InTransaction(db, [&] { return WriteStoreFirm(db, firm); });
}

std::string StartPeriodText(std::string_view period) {
  // Only the length is checked; the character at index 4 is skipped. "2027-01" becomes "2027年01月",
  // and an unset period gives "".
  if (period.size() != 7) return {};
  return std::string(period.substr(0, 4)) + "年" + std::string(period.substr(5)) + "月";
}

}  // namespace chart
