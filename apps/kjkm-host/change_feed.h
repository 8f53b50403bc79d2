// What other clients change in the store, shown in the window: a look at the store (Poll,
// run by the window's timer while it is idle) finds whether another client committed since
// the last look (host::Database::StoreChanged), reads the operation log's entries after the
// last one seen and has the control show just the accounts they name
// (Kjkm::RepairAccounts); a batch of more than kRepairLimit entries, a change of the store's
// settings (the code rule, the firm) or a store without the log is shown by a Refresh. Either
// way the open branches, the current account and the first row shown on each tab are kept
// (fold_state.h). Entries of the window's own transactions need no repair.
//
// While the edit form is shown, or a transaction of the window is open, the change waits
// for the next look: nothing is changed under the clerk.
//
// Not thread-safe: the window's thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "control/QVN_J_RWT.h"
#include "host/Database.h"

namespace kjkm_host {

class ChangeFeed {
 public:
  // More entries than this at once are shown by a Refresh.
  static constexpr std::size_t kRepairLimit = 200;

  explicit ChangeFeed(QVN_J_RWT::Kjkm& control) : control_(control) {}

  // Starts following db (the store the control shows now, freshly loaded): what is in the
  // log now counts as seen.
  void Start(std::shared_ptr<host::Database> db);

  enum class Outcome {
    Nothing,    // no other client changed the store
    Postponed,  // a change waits: the edit form is shown or a transaction is open
    Repaired,   // the changed accounts are shown
    Refreshed,  // every tab was loaded again
    Failed,     // the log or the store could not be read (the control said why)
  };
  Outcome Poll();

  // The last change of another client, as the status bar shows it: who, the time (HH:MM),
  // the action, the code and the name, e.g. "王会计 10:42 新增 100203 测试三"; "" before
  // the first.
  const std::string& LastOutside() const { return last_outside_; }

 private:
  Outcome Show();
  // Loads every tab again; the log up to entry seen then counts as shown.
  Outcome RefreshKeepingFolds(int64_t seen);

  QVN_J_RWT::Kjkm& control_;
  std::shared_ptr<host::Database> db_;
  int64_t last_id_ = 0;   // the last log entry seen
  bool pending_ = false;  // a change was found and is not shown yet
  std::string last_outside_;
};

}  // namespace kjkm_host
