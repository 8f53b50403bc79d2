#include "apps/kjkm-host/change_feed.h"

#include <vector>

#include "apps/kjkm-host/fold_state.h"
#include "host/operation_log.h"
#include "platform/text.h"

namespace kjkm_host {
namespace {

// The newest entry's id, 0 for an empty log (or none).
int64_t LastEntryId(host::Database& db) {
  std::vector<host::LogEntry> last;
  std::string error;
  if (!host::HasOperationLog(db) || !host::QueryOperationLog(db, {.limit = 1}, last, error) ||
      last.empty())
    return 0;
  return last.back().id;
}

// "王会计 10:42 新增 100203 测试三": the clerk (or the account), the time of day, the action,
// the code and the name.
std::string Describe(const host::LogEntry& e) {
  const std::string who = e.clerk.empty() ? e.account : e.clerk;
  const std::string time = e.time.size() >= 16 ? e.time.substr(11, 5) : e.time;
  std::string text = who + " " + time + " " + e.action;
  if (!e.code.empty()) text += " " + e.code;
  if (!e.name.empty()) text += " " + e.name;
  return text;
}

// The 科目ID of an account's entry; false when the entry names something else.
bool AccountId(const host::LogEntry& e, int64_t& id) {
  if (e.object != "科目" || e.object_id.empty() || e.object_id.size() > 18 ||
      !platform::IsAllDigits(e.object_id))
    return false;
  id = std::stoll(e.object_id);
  return true;
}

}  // namespace

void ChangeFeed::Start(std::shared_ptr<host::Database> db) {
  db_ = std::move(db);
  pending_ = false;
  if (!db_) return;
  db_->StoreChanged();  // starts watching: what follows is what changed since now
  last_id_ = LastEntryId(*db_);
}

ChangeFeed::Outcome ChangeFeed::Poll() {
  if (!db_ || !db_->IsOpen()) return Outcome::Nothing;
  if (db_->InTransaction()) return pending_ ? Outcome::Postponed : Outcome::Nothing;
  if (db_->StoreChanged()) pending_ = true;
  if (!pending_) return Outcome::Nothing;
  if (control_.EditFormShown()) return Outcome::Postponed;
  // Shown now, or a failure said: a failure's entries are read again at the next change
  // (the last entry seen stays), not at every look.
  pending_ = false;
  return Show();
}

ChangeFeed::Outcome ChangeFeed::Show() {
  if (!host::HasOperationLog(*db_)) return RefreshKeepingFolds(0);
  std::vector<host::LogEntry> entries;
  std::string error;
  // One more than the limit tells a large batch; they come newest last.
  if (!host::QueryOperationLog(*db_, {.after_id = last_id_, .limit = kRepairLimit + 1}, entries,
                               error)) {
    control_.ErrMessage.Raise("刷新数据时出错：" + error, 8, std::string(QVN_J_RWT::Kjkm::kTitle));
    return Outcome::Failed;
  }
  if (entries.empty()) return Outcome::Nothing;
  const int64_t newest = entries.back().id;
  std::vector<int64_t> ids;
  bool whole = entries.size() > kRepairLimit;
  const host::LogEntry* last_outside = nullptr;
  for (const host::LogEntry& e : entries) {
    if (db_->MadeOperation(e.operation_id)) continue;
    last_outside = &e;
    int64_t id = 0;
    if (AccountId(e, id))
      ids.push_back(id);
    else
      whole = true;
  }
  if (last_outside) last_outside_ = Describe(*last_outside);
  if (whole) return RefreshKeepingFolds(newest);
  if (!ids.empty()) {
    const FoldState folds = SaveFoldState(control_);
    if (!control_.RepairAccounts(ids)) return Outcome::Failed;
    RestoreFoldState(control_, folds);
  }
  last_id_ = newest;
  return ids.empty() ? Outcome::Nothing : Outcome::Repaired;
}

ChangeFeed::Outcome ChangeFeed::RefreshKeepingFolds(int64_t seen) {
  const FoldState folds = SaveFoldState(control_);
  const bool loaded = control_.Refresh();
  RestoreFoldState(control_, folds);
  if (!loaded) return Outcome::Failed;
  last_id_ = seen;
  return Outcome::Refreshed;
}

}  // namespace kjkm_host
