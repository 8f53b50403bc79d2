// A child that adds and renames accounts through FmBkmAdd is killed with SIGKILL at random
// moments of its save loop, again and again on one store, on every engine. After every
// kill the store must be sound and hold every save the child had logged as done before it
// died. On PostgreSQL the server itself is also stopped as by a crash and started again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "host/Database.h"
#include "platform/ValueArray.h"
#include "support/pg_server.h"
#include "support/reliability_log.h"
#include "support/reliability_process.h"
#include "support/reliability_store.h"
#include "support/store_cases.h"
#include "support/temp_dir.h"
#include "support/test_store.h"

namespace {

using Lines = std::vector<std::vector<std::string>>;

constexpr int kKills = 200;

// Rows of qvnkjkm: id -> (code, name).
std::map<std::string, std::pair<std::string, std::string>> Accounts(host::Database& db) {
  std::map<std::string, std::pair<std::string, std::string>> out;
  const platform::ValueArray rows =
      db.CreateCommand("select 科目ID, 科目编码, 科目名称 from qvnkjkm").OpenRecordset().GetRows();
  for (int r = 0; r < rows.Rows(); ++r)
    out[rows.At(0, r).ToText()] = {rows.At(1, r).ToText(), rows.At(2, r).ToText()};
  return out;
}

// What the log says the store must hold.
struct Expectation {
  std::map<std::string, std::string> code_of;                // id -> code (ok adds)
  std::map<std::string, std::string> last_name;              // id -> name of the last ok save
  std::map<std::string, std::set<std::string>> later_names;  // id -> names tried after it
  std::set<std::string> tried;                               // every name tried
  int saves = 0;                                             // ok lines
};

Expectation Expect(const Lines& log) {
  Expectation e;
  std::map<std::string, std::vector<std::string>> try_of;  // seq -> its try line
  for (const auto& line : log) {
    if (line[0] == "try") {
      try_of[line[1]] = line;
      e.tried.insert(line[3]);
      if (line[2] == "edit") e.later_names[line[4]].insert(line[3]);
    } else if (line[0] == "ok") {
      const std::string& id = line[2];
      ++e.saves;
      if (try_of[line[1]][2] == "add") e.code_of[id] = line[3];
      e.last_name[id] = line[4];
      e.later_names[id].clear();
    }
  }
  return e;
}

// Waits until the log has more than `lines` lines, or the child has ended.
bool WaitForProgress(reliability::ChildProcess& child, const std::string& log, std::size_t lines) {
  while (reliability::ReadLog(log).size() <= lines) {
    if (!child.Running()) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

// How a round's child is ended.
using Stop = std::function<void(reliability::ChildProcess&)>;

class Crash : public ::testing::TestWithParam<testsupport::StoreCase> {
 protected:
  void SetUp() override {
    store_.FillWithDemoStore();
    initial_ = Accounts(*store_.Open("sqlserver"));
  }

  // Starts a child on the store, lets it log a few lines more and a little time pass, then
  // ends it with stop.
  bool Round(int run, const Stop& stop) {
    const std::size_t lines = reliability::ReadLog(log_).size();
    reliability::ChildProcess child(KJKM_CRASH_CHILD, {store_.Target(), log_, std::to_string(run)});
    if (!WaitForProgress(child, log_, lines + rng_() % 6)) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(rng_() % 3000));
    stop(child);
    return true;
  }

  // The store must be sound and hold every save the log shows as done.
  void Verify(const std::string& when) {
    auto db = store_.Open("sqlserver");
    ASSERT_EQ(reliability::IntegrityCheck(*db, GetParam().engine), "ok") << when;
    const Lines saves = reliability::ReadLog(log_);
    // A child killed before it logged its first line leaves the log as it was, possibly empty.
    in_flight_ += !saves.empty() && !saves.back().empty() && saves.back()[0] == "try";
    const Expectation e = Expect(saves);
    saves_ = e.saves;
    const auto stored = Accounts(*db);
    for (const auto& [id, code] : e.code_of) {
      ASSERT_EQ(stored.count(id), 1u) << "logged account " << id << " lost " << when;
      EXPECT_EQ(stored.at(id).first, code) << id;
    }
    for (const auto& [id, name] : e.last_name) {
      const std::string& now = stored.at(id).second;
      EXPECT_TRUE(now == name || e.later_names.at(id).count(now))
          << "account " << id << " holds " << now << ", the last logged save " << name;
    }
    for (const auto& [id, row] : stored)
      if (!initial_.count(id)) {
        EXPECT_EQ(e.tried.count(row.second), 1u)
            << "a row nobody tried: " << id << " " << row.second;
      }
  }

  static void KillChild(reliability::ChildProcess& child) {
    ASSERT_TRUE(child.Kill()) << "the child ended on its own";
  }

  testsupport::TestStore store_{GetParam().engine, testsupport::TestStore::Place::File};
  testing_support::TempDir dir_;
  const std::string log_ = dir_.File("saves.log");
  std::map<std::string, std::pair<std::string, std::string>> initial_;
  std::mt19937 rng_{20261218};
  int in_flight_ = 0;  // kills after a try line with no outcome line
  int saves_ = 0;      // saves logged as stored
};

TEST_P(Crash, EverySaveLoggedBeforeAKillIsStoredAndTheStoreStaysSound) {
  for (int kill = 0; kill < kKills; ++kill) {
    const std::string when = "after kill " + std::to_string(kill);
    ASSERT_TRUE(Round(kill + 1, KillChild)) << "the child ended " << when;
    ASSERT_FALSE(::testing::Test::HasFatalFailure()) << when;
    Verify(when);
    ASSERT_FALSE(::testing::Test::HasFailure()) << when;
  }
  std::printf("crash test on %s: %d kills, %d saves logged as stored, %d kills inside a save\n",
              testsupport::EngineName(GetParam().engine), kKills, saves_, in_flight_);
}

INSTANTIATE_TEST_SUITE_P(Engines, Crash, testsupport::EveryEngine(), testsupport::StoreCaseName);

// The server itself ends as in a power cut (immediate shutdown) while a client saves,
// and starts again: every save the client was told is stored is there, and a new client
// works on the store at once. Needs the cluster of tools/pg-local.sh (KJKM_TEST_PG_DIR).
class ServerCrash : public Crash {};

TEST_P(ServerCrash, NoAcknowledgedSaveIsLostWhenTheServerDiesMidSave) {
  const std::string cluster = testsupport::PgClusterDir();
  if (cluster.empty()) {
    if (testsupport::PgCasesRequired()) FAIL() << "KJKM_TEST_PG_DIR is not set";
    GTEST_SKIP() << "KJKM_TEST_PG_DIR is not set: the server of this run is not ours to stop";
  }
  ASSERT_TRUE(Round(1, [&](reliability::ChildProcess& child) {
    ASSERT_EQ(testsupport::PgLocal("crash", cluster), 0);
    // Its connection is gone: it fails and ends; one that keeps trying is killed.
    for (int i = 0; i < 100 && child.Running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    child.Kill();
    ASSERT_EQ(testsupport::PgLocal("start", cluster), 0);
  }));
  Verify("after the server's crash");
  ASSERT_TRUE(Round(2, KillChild)) << "no client works after the restart";
  Verify("after a kill following the restart");
  std::printf("server crash test: %d saves logged as stored, %d kills inside a save\n", saves_,
              in_flight_);
}

INSTANTIATE_TEST_SUITE_P(Engines, ServerCrash, ::testing::ValuesIn(testsupport::PgCases()),
                         testsupport::StoreCaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ServerCrash);

}  // namespace
