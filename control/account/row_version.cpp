#include "control/account/row_version.h"

#include <algorithm>
#include <cmath>

#include "control/account/mEmVswz.h"
#include "control/account/schema.h"
#include "control/account/sql_literal.h"
#include "control/account/store_query.h"
#include "host/Database.h"
#include "host/operation_log.h"

namespace QVN_J_RWT {
namespace {

const std::string& Version() {
  static const std::string v(kRowVersionColumn);
  return v;
}

int64_t Whole(const platform::Value& v) { return std::llround(v.ToNumber()); }

// Who made the entry's change, in the words of a message.
std::string Who(const std::vector<platform::Value>& entry) {
  const std::string clerk = entry[0].IsNull() ? "" : entry[0].ToText();
  const std::string account = entry[1].IsNull() ? "" : entry[1].ToText();
  const std::string program = entry[2].IsNull() ? "" : entry[2].ToText();
  if (program == "程序外") return account.empty() ? "程序外" : "程序外（" + account + "）";
  if (!clerk.empty()) return clerk;
  return account.empty() ? "操作员不详" : account;
}

// "2027-01-02T10:42:00.123+08:00" → "2027-01-02 10:42:00".
std::string Seconds(std::string time) {
  if (time.size() > 10 && time[10] == 'T') time[10] = ' ';
  return time.size() > 19 ? time.substr(0, 19) : time;
}

}  // namespace

std::string AdvanceVersionSql() { return Version() + "=" + Version() + "+1"; }

std::string AsShown(int32_t id, std::optional<int64_t> version) {
  std::string held = "科目ID=" + SqlNumber(id);
  if (version) held += " and " + Version() + "=" + std::to_string(*version);
  return held;
}

int64_t RunVersionedUpdate(host::Database& db, const std::string& sql, VersionSteps& steps) {
  const platform::ValueArray rows = QueryRows(db, sql + " returning 科目ID," + Version());
  for (int r = 0; r < rows.Rows(); ++r) {
    const auto id = static_cast<int32_t>(Whole(rows.At(0, r)));
    const int64_t left = Whole(rows.At(1, r));
    auto [it, first] = steps.try_emplace(id, VersionStep{left - 1, left});
    if (!first) it->second.after = left;
  }
  return rows.Rows();
}

std::optional<int64_t> KnownVersions::Find(int32_t id) const {
  if (id >= 0 && static_cast<std::size_t>(id) < dense_.size()) {
    const int64_t v = dense_[static_cast<std::size_t>(id)];
    return v == kUnknown ? std::nullopt : std::optional<int64_t>(v);
  }
  const auto it = sparse_.find(id);
  return it == sparse_.end() ? std::nullopt : std::optional<int64_t>(it->second);
}

void KnownVersions::Set(int32_t id, int64_t version) {
  // The table grows to twice what it holds, at least 1 024 entries: one far identifier
  // cannot make it large.
  const std::size_t limit = std::max<std::size_t>(1024, 2 * dense_.size());
  if (id >= 0 && static_cast<std::size_t>(id) < limit) {
    const auto at = static_cast<std::size_t>(id);
    if (at >= dense_.size()) dense_.resize(std::max(at + 1, dense_.size() * 3 / 2), kUnknown);
    dense_[at] = version;
    return;
  }
  sparse_[id] = version;
}

void KnownVersions::Clear() {
  dense_.clear();
  sparse_.clear();
}

void ApplyVersionSteps(const VersionSteps& steps, KnownVersions& known) {
  for (const auto& [id, step] : steps)
    if (known.Find(id) == step.before) known.Set(id, step.after);
}

std::string ConflictMessage(host::Database& db, int32_t id) {
  std::string who = "操作员不详", when = "时间不详";
  if (host::HasOperationLog(db)) {
    try {
      // The newest entries come first, and the change that made this refusal is recent.
      const auto entry = QueryFirstRow(
          db, "select 操作员,账号,程序,时间 from " + std::string(host::kOperationLogTable) +
                  " where 对象='科目' and 对象ID=" + SqlText(std::to_string(id)) +
                  " order by 日志ID desc limit 1");
      if (entry) {
        who = Who(*entry);
        when = Seconds((*entry)[3].ToText());
      }
    } catch (const StoreError&) {
      // A log that cannot be read leaves the refusal without who and when.
    }
  }
  return "该科目已被其他操作员修改（" + who + "，" + when + "），请重新读取";
}

// Moves the row version, the last column of a versioned load, from every row into versions
// by the row's 科目ID, leaving the 35 grid columns (no cell is copied).
platform::ValueArray TakeVersions(platform::ValueArray&& rows, KnownVersions& versions) {
  std::vector<platform::ValueArray::Row> cells = rows.ReleaseRows();
  platform::ValueArray grid_rows;
  for (platform::ValueArray::Row& row : cells) {
    versions.Set(static_cast<int32_t>(std::lround(row.at(AutoID).ToNumber())),
                 std::llround(row.at(FieldCount).ToNumber()));
    row.pop_back();
    grid_rows.AppendRow(std::move(row));
  }
  return grid_rows;
}

}  // namespace QVN_J_RWT
