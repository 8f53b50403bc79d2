// Fault injection for the reliability tests: a database hook that fails exactly one chosen
// operation of the database object (the N-th statement, the commit, or an id allocation)
// with a known description, and counts what it saw so that a test can walk every
// injection point of a command.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/Database.h"
#include "host/DatabaseHooks.h"

namespace reliability {

// What a FaultPlan makes fail.
enum class FaultAt { kNothing, kStatement, kCommit, kNewId };

// The description a failed operation carries; the user must see this text.
inline constexpr std::string_view kInjectedError = "注入的故障: disk I/O error";

class FaultPlan : public host::DatabaseHooks {
 public:
  // Fails the operation `where`; for kStatement the statement numbered `nth` (1-based,
  // counted from installation). Every other operation runs.
  explicit FaultPlan(FaultAt where = FaultAt::kNothing, int nth = 0) : where_(where), nth_(nth) {}

  std::string BeforeStatement(std::string_view sql) override {
    statements_.emplace_back(sql);
    return Fire(where_ == FaultAt::kStatement && static_cast<int>(statements_.size()) == nth_);
  }
  std::string BeforeCommit() override {
    ++commits_;
    return Fire(where_ == FaultAt::kCommit);
  }
  std::string BeforeNewId(std::string_view, std::string_view) override {
    ++new_ids_;
    return Fire(where_ == FaultAt::kNewId);
  }

  // The statements seen so far, in order (the failed one included).
  const std::vector<std::string>& Statements() const { return statements_; }
  int Commits() const { return commits_; }
  int NewIds() const { return new_ids_; }
  // True once the chosen fault has been injected.
  bool Fired() const { return fired_; }

 private:
  std::string Fire(bool now) {
    if (!now) return "";
    fired_ = true;
    return std::string(kInjectedError);
  }

  FaultAt where_;
  int nth_;
  std::vector<std::string> statements_;
  int commits_ = 0;
  int new_ids_ = 0;
  bool fired_ = false;
};

// Installs a plan on a database for the lifetime of the object.
class ScopedFaults {
 public:
  ScopedFaults(host::Database& db, std::shared_ptr<FaultPlan> plan) : db_(db), plan_(plan) {
    db_.Hooks(std::move(plan));
  }
  ~ScopedFaults() { db_.Hooks(nullptr); }
  ScopedFaults(const ScopedFaults&) = delete;
  ScopedFaults& operator=(const ScopedFaults&) = delete;
  FaultPlan& plan() { return *plan_; }

 private:
  host::Database& db_;
  std::shared_ptr<FaultPlan> plan_;
};

}  // namespace reliability
