// Two clerks, each in a process of their own with their own control and connection, edit
// the same account of one store: both load it and open the edit form on it, the first
// saves, then the second. The second save must be refused with who and when of the first
// one's change, its form must offer the stored values, the first one's values must stand,
// and the log must hold one 修改 of the account. Runs on every engine.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "control/account/sql_literal.h"
#include "host/Database.h"
#include "support/conflict_message.h"
#include "support/reliability_log.h"
#include "support/reliability_process.h"
#include "support/store_cases.h"
#include "support/temp_dir.h"
#include "support/test_store.h"

namespace {

using Lines = std::vector<std::vector<std::string>>;

constexpr const char* kCode = "100201";  // 工商银行

// The log's lines once it holds at least n of them (or after 60 s, what it holds then).
Lines LinesOnceThere(const std::string& log, std::size_t n) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  Lines lines = reliability::ReadLog(log);
  while (lines.size() < n && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    lines = reliability::ReadLog(log);
  }
  return lines;
}

class LostUpdate : public ::testing::TestWithParam<testsupport::StoreCase> {};

TEST_P(LostUpdate, TheSecondOfTwoClerksSavingOneAccountIsRefusedAndTheFirstOnesValuesStand) {
  testsupport::TestStore store(GetParam().engine, testsupport::TestStore::Place::File);
  store.FillWithDemoStore();
  testing_support::TempDir dir;
  const std::string first_log = dir.File("first.log"), second_log = dir.File("second.log");
  reliability::ChildProcess first(KJKM_LOST_UPDATE_CHILD,
                                  {store.Target(), first_log, "甲会计", kCode, "甲改"});
  reliability::ChildProcess second(KJKM_LOST_UPDATE_CHILD,
                                   {store.Target(), second_log, "乙会计", kCode, "乙改"});
  // Both have loaded the account and show it in the form before either saves.
  ASSERT_EQ(LinesOnceThere(first_log, 1).size(), 1u);
  ASSERT_EQ(LinesOnceThere(second_log, 1).size(), 1u);
  ASSERT_TRUE(first.Release());
  const Lines first_lines = LinesOnceThere(first_log, 2);
  ASSERT_EQ(first_lines.size(), 2u);
  ASSERT_TRUE(second.Release());
  const Lines second_lines = LinesOnceThere(second_log, 2);
  ASSERT_EQ(second_lines.size(), 2u);
  ASSERT_EQ(first.Wait(), 0);
  ASSERT_EQ(second.Wait(), 0);

  const std::vector<std::string> saved = first_lines[1], refused = second_lines[1];
  ASSERT_EQ(saved.size(), 4u);
  ASSERT_EQ(refused.size(), 4u);
  EXPECT_EQ(saved[1], "ok") << saved[3];
  EXPECT_EQ(refused[1], "no");
  EXPECT_EQ(refused[2], "甲改") << "the refused form offers the stored values";
  auto db = store.Open("sqlserver");
  const host::LogEntry change = testsupport::NewestEntryOf(*db, kCode);
  EXPECT_EQ(change.clerk, "甲会计");
  EXPECT_EQ(refused[3], testsupport::ConflictText(change));
  EXPECT_EQ(db->CreateCommand("select 科目名称 from qvnkjkm where 科目编码='100201'")
                .ExecuteScalar()
                .ToText(),
            "甲改");
  EXPECT_EQ(db->CreateCommand("select count(*) from qvnczrz where 编码='100201' and 动作='修改'")
                .ExecuteScalar()
                .ToInt(),
            1);
}

INSTANTIATE_TEST_SUITE_P(Engines, LostUpdate, testsupport::EveryEngine(),
                         testsupport::StoreCaseName);

}  // namespace
