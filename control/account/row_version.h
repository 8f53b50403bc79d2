// The accounts' row version (kRowVersionColumn, control/account/schema.h) as this client
// uses it: changes that hold the version it read, so that a change another client made
// since is never overwritten (the statement changes no row), and the versions its own
// statements leave, so that what it shows stays known at the version the store holds.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ValueArray.h"

namespace host {
class Database;
}

namespace QVN_J_RWT {

// 科目ID → the version this client last knew the account at (read with what it shows, or
// left by its own statement). Identifiers are given out one above the highest, so most
// sit in a table indexed by the identifier (a load of 100 000 accounts records theirs
// without a node each); others (negative, or far beyond) in a hash map.
class KnownVersions {
 public:
  // The version known for id, std::nullopt when none is.
  std::optional<int64_t> Find(int32_t id) const;
  void Set(int32_t id, int64_t version);
  void Clear();

 private:
  static constexpr int64_t kUnknown = -1;  // versions are never negative
  std::vector<int64_t> dense_;             // by identifier, kUnknown where none
  std::unordered_map<int32_t, int64_t> sparse_;
};

// What this client's statements of one command did to a row's version: the version it
// had before the first of them and the one the last left.
struct VersionStep {
  int64_t before = 0;
  int64_t after = 0;
};
using VersionSteps = std::map<int32_t, VersionStep>;

// The piece of SET that advances the version ("版本=版本+1"). An UPDATE of this client
// carries it, so the store's triggers leave the version alone and a RETURNING gives the
// version the statement left, on every engine.
std::string AdvanceVersionSql();

// The condition that the account id is stored as it was shown: at version ("科目ID=5 and
// 版本=3"), or, with no version known, just the account ("科目ID=5").
std::string AsShown(int32_t id, std::optional<int64_t> version);

// Runs sql, an UPDATE of qvnkjkm whose SET carries AdvanceVersionSql(), with
// " returning 科目ID,版本", and records every row it changed in steps. Answers the number
// of rows changed. Throws StoreError with the store's text when it fails.
int64_t RunVersionedUpdate(host::Database& db, const std::string& sql, VersionSteps& steps);

// Brings known up to date after this client's command: a row known at its step's before
// is known at after; a row known at another version keeps it (another client changed it
// as well, so a change of what this client shows meets the conflict); others stay unknown.
void ApplyVersionSteps(const VersionSteps& steps, KnownVersions& known);

// The refusal of a change of the account id that another client changed or deleted since
// this client read it: "该科目已被其他操作员修改（<who>，<time>），请重新读取", who and when
// from the newest entry of the account in the operation log (the clerk's name, else the
// account the change was made under; "程序外" for another program; the time to the
// second). Without such an entry (a store without its log, or a log that cannot be read)
// they say so: "操作员不详，时间不详". Run it outside the failed transaction.
std::string ConflictMessage(host::Database& db, int32_t id);

// Moves the row version, the last column of a versioned load (BuildTreeLoadQuery,
// BuildAccountsQuery), from every row into versions by the row's 科目ID, leaving the 35 grid
// columns (no cell is copied).
platform::ValueArray TakeVersions(platform::ValueArray&& rows, KnownVersions& versions);

}  // namespace QVN_J_RWT
