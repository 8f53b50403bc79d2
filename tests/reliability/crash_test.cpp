// A child that adds and renames accounts through FmBkmAdd is killed with SIGKILL at random
// moments of its save loop, again and again on one store file. After every kill the file
// must be sound and hold every save the child had logged as done before it died.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "apps/demostore/demo_store.h"
#include "host/Database.h"
#include "platform/ValueArray.h"
#include "support/reliability_log.h"
#include "support/reliability_process.h"
#include "support/reliability_store.h"
#include "support/temp_dir.h"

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

TEST(CrashTest, EverySaveLoggedBeforeAKillIsStoredAndTheFileStaysSound) {
  testing_support::TempDir dir;
  const std::string store = dir.File("store.db"), log = dir.File("saves.log");
  ASSERT_EQ(demostore::WriteDemoStoreFile(store), "");
  std::map<std::string, std::pair<std::string, std::string>> initial;
  {
    host::Database db;
    ASSERT_TRUE(db.Open(store));
    initial = Accounts(db);
  }
  std::mt19937 rng(20261218);
  int in_flight = 0;  // kills after a try line with no outcome line
  for (int kill = 0; kill < kKills; ++kill) {
    const std::size_t lines = reliability::ReadLog(log).size();
    reliability::ChildProcess child(KJKM_CRASH_CHILD, {store, log, std::to_string(kill + 1)});
    ASSERT_TRUE(WaitForProgress(child, log, lines + rng() % 6))
        << "the child ended at kill " << kill;
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
    ASSERT_TRUE(child.Kill()) << "the child ended on its own at kill " << kill;

    host::Database db;
    ASSERT_TRUE(db.Open(store)) << db.LastError().Description();
    ASSERT_EQ(reliability::IntegrityCheck(db), "ok") << "after kill " << kill;
    const Lines saves = reliability::ReadLog(log);
    in_flight += saves.back()[0] == "try";
    const Expectation e = Expect(saves);
    const auto stored = Accounts(db);
    for (const auto& [id, code] : e.code_of) {
      ASSERT_EQ(stored.count(id), 1u) << "logged account " << id << " lost at kill " << kill;
      EXPECT_EQ(stored.at(id).first, code) << id;
    }
    for (const auto& [id, name] : e.last_name) {
      const std::string& now = stored.at(id).second;
      EXPECT_TRUE(now == name || e.later_names.at(id).count(now))
          << "account " << id << " holds " << now << ", the last logged save " << name;
    }
    for (const auto& [id, row] : stored)
      if (!initial.count(id)) {
        EXPECT_EQ(e.tried.count(row.second), 1u)
            << "a row nobody tried: " << id << " " << row.second;
      }
    ASSERT_FALSE(::testing::Test::HasFailure()) << "after kill " << kill;
    if (kill + 1 == kKills)
      std::printf("crash test: %d kills, %d saves logged as stored, %d kills inside a save\n",
                  kKills, e.saves, in_flight);
  }
}

}  // namespace
