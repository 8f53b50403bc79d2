// Writing what an import's checks left (import_plan.h) into the store.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "apps/chart/import_plan.h"

namespace host {
class Database;
}

namespace chart {

// Told how many of the plan's accounts are written so far, and of how many.
using WriteProgress = std::function<void(std::size_t done, std::size_t total)>;

// Runs the plan's statements in the caller's transaction (REQUIRES: one is open): the new
// accounts in file order as one bulk insert (Database::InsertRows), with ids from the IdAllocator
// (one more than the highest stored, then counting up under the transaction's write lock), the
// updates, then 是否明细 = 0 on the stored parents that got sub-accounts. Answers "" or the first
// error text (the caller rolls back).
std::string WritePlanStatements(const std::shared_ptr<host::Database>& db, const ImportPlan& plan,
                                const WriteProgress& progress = {});

// Runs body in a transaction of its own: commits when it answers "", else rolls back and
// answers its text. A failed BeginTrans or CommitTrans answers the store's text, and the
// store is as it was.
std::string InTransaction(host::Database& db, const std::function<std::string()>& body);

}  // namespace chart
