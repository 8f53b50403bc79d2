// Eight processes, each with its own control and connection, work on the sub-accounts of
// one parent of one store at the same time: adds, deletes of the sub-account with the
// highest code (often the last one left) and disables. Afterwards no 科目ID or 科目编码 may
// be there twice, every account's 是否明细 must say whether it has a sub-account, every
// refusal must have come with a message, and no change a client was told is saved may be
// missing. Runs on every engine.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "control/account/sql_literal.h"
#include "host/Database.h"
#include "support/reliability_log.h"
#include "support/reliability_process.h"
#include "support/store_cases.h"
#include "support/test_store.h"

namespace {

using Lines = std::vector<std::vector<std::string>>;

constexpr const char* kParent = "1002";  // 银行存款: two sub-accounts at the start
constexpr int kClients = 8;
constexpr int kOperations = 25;  // per client

double Scalar(host::Database& db, const std::string& sql) {
  const double v = db.CreateCommand(sql).ExecuteScalar().ToNumber();
  EXPECT_EQ(db.LastError().Description(), "") << sql;
  return v;
}

// What the clients' logs say happened, summed over all of them. Codes and 科目IDs come
// back after a delete (a new account takes the highest code or id again), names never.
struct Tally {
  std::map<std::string, std::string> added;  // name -> code
  std::set<std::string> deleted_codes, deleted_names, disabled_names;
  std::map<std::string, int> count;  // "add ok", "delete no", "none", ...
  std::string a_refusal;             // the message of one refused operation
};

// Adds the log of one client to the tally, checking each line as it goes.
void Read(const Lines& log, Tally& t) {
  ASSERT_EQ(log.size(), static_cast<std::size_t>(kOperations)) << "an operation without an end";
  for (const auto& line : log) {
    ++t.count[line[0] == "none" ? "none" : line[0] + " " + line[1]];
    if (line[0] == "none") continue;
    ASSERT_EQ(line.size(), 5u);
    const std::string &kind = line[0], &code = line[2], &name = line[3];
    if (line[1] == "no") {
      EXPECT_FALSE(line[4].empty()) << "refused without a message: " << kind << " " << name;
      t.a_refusal = line[4];
    } else if (kind == "add") {
      t.added[name] = code;
    } else if (kind == "delete") {
      t.deleted_codes.insert(code);
      t.deleted_names.insert(name);
    } else {
      t.disabled_names.insert(name);
    }
  }
}

class Concurrency : public ::testing::TestWithParam<testsupport::StoreCase> {};

TEST_P(Concurrency, EightClientsOnOneParentLeaveNoDuplicateNoWrongDetailFlagAndLoseNoChange) {
  testsupport::TestStore store(GetParam().engine, testsupport::TestStore::Place::File);
  store.FillWithDemoStore();
  testing_support::TempDir dir;
  std::vector<std::unique_ptr<reliability::ChildProcess>> clients;
  for (int i = 0; i < kClients; ++i) {
    const std::string tag(1, static_cast<char>('A' + i));
    clients.push_back(std::make_unique<reliability::ChildProcess>(
        KJKM_CONCURRENT_CHILD,
        std::vector<std::string>{store.Target(), dir.File(tag + ".log"), tag, kParent,
                                 std::to_string(kOperations), std::to_string(20261218 + i)}));
  }
  for (auto& c : clients) ASSERT_TRUE(c->Release());
  for (auto& c : clients) ASSERT_EQ(c->Wait(), 0);

  Tally t;
  for (int i = 0; i < kClients; ++i)
    Read(reliability::ReadLog(dir.File(std::string(1, static_cast<char>('A' + i)) + ".log")), t);

  auto db = store.Open("sqlserver");
  EXPECT_EQ(Scalar(*db,
                   "select count(*) from (select 科目ID from qvnkjkm group by 科目ID "
                   "having count(*) > 1) d"),
            0)
      << "科目ID twice";
  EXPECT_EQ(Scalar(*db,
                   "select count(*) from (select 科目编码 from qvnkjkm group by 科目编码 "
                   "having count(*) > 1) d"),
            0)
      << "科目编码 twice";
  EXPECT_EQ(Scalar(*db,
                   "select count(*) from qvnkjkm a where a.是否明细 <> case when exists (select 1 "
                   "from qvnkjkm b where b.科目编码 like a.科目编码 || '_%') then 0 else 1 end"),
            0)
      << "an account whose 是否明细 disagrees with its sub-accounts";
  const auto named = [&](const std::string& name, const std::string& more = "") {
    return Scalar(*db,
                  "select count(*) from qvnkjkm where 科目名称=" + QVN_J_RWT::SqlText(name) + more);
  };
  for (const auto& [name, code] : t.added) {
    // A delete by code removes whatever account holds the code then.
    if (t.deleted_codes.count(code)) continue;
    EXPECT_EQ(named(name, " and 科目编码=" + QVN_J_RWT::SqlText(code)), 1)
        << "a saved add is lost: " << name << " " << code;
  }
  for (const std::string& name : t.deleted_names)
    EXPECT_EQ(named(name), 0) << "a deleted account is back: " << name;
  // Nothing enables again: an account disabled and still there is disabled.
  for (const std::string& name : t.disabled_names)
    EXPECT_EQ(named(name, " and 是否使用<>0"), 0) << "a disabled account is in use: " << name;
  std::printf(
      "concurrency test on %s: %d clients x %d operations: add %d ok / %d refused, delete %d ok "
      "/ %d refused, disable %d ok / %d refused, %d with nothing to act on (a refusal: %s)\n",
      testsupport::EngineName(GetParam().engine), kClients, kOperations, t.count["add ok"],
      t.count["add no"], t.count["delete ok"], t.count["delete no"], t.count["disable ok"],
      t.count["disable no"], t.count["none"], t.a_refusal.c_str());
}

INSTANTIATE_TEST_SUITE_P(Engines, Concurrency, testsupport::EveryEngine(),
                         testsupport::StoreCaseName);

}  // namespace
