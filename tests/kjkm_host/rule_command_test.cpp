// The --change-rule command: its command line, what it tells, its exit codes, the map written
// before the change commits (a map that cannot be written leaves the store as it was), and a
// dry run that writes the map only.
#include "apps/kjkm-host/rule_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "apps/chart/store_settings.h"
#include "apps/demostore/demo_store.h"
#include "apps/kjkm-host/chart_commands.h"
#include "apps/kjkm-host/command_line.h"
#include "control/account/store_query.h"
#include "host/Database.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace kjkm_host {
namespace {

// The first half parses one complete line and reads the values back. The table then lists lines
// that parse as words but not as a combination: a missing store, a map or dry run with nothing to
// apply to, and two commands at once.
TEST(ChangeRuleCommandLine, TakesTheRuleTheStoreADryRunAndAMap) {
  const ParsedCommandLine p =
      ParseCommandLine({"--change-rule", "4322", "--store", "s.db", "--dry-run", "--map", "m.csv"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.change_rule, "4322");
  EXPECT_TRUE(p.options.dry_run);
  EXPECT_EQ(p.options.map_file, "m.csv");
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--change-rule", "4322"}, "--change-rule needs --store"},
      {{"--map", "m.csv", "--store", "s.db"}, "--map needs --change-rule"},
      {{"--dry-run", "--store", "s.db"}, "--dry-run needs --import or --change-rule"},
      {{"--change-rule", "4322", "--import", "f.csv", "--store", "s.db"},
       "--import and --change-rule cannot be used together"},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
}

class ChangeRuleCommandTest : public ::testing::Test {
 protected:
  // A fatal ASSERT cannot be used in a constructor, so a failure here is recorded and the test
  // body still runs.
  ChangeRuleCommandTest() {
    EXPECT_EQ(demostore::WriteDemoStoreFile(store_), "");
    EXPECT_TRUE(db_.Open(store_));
  }
  // Sorted by 科目ID rather than by code, so a recoded account keeps its place and comparing two of
  // these lists compares account with account.
  std::vector<std::string> Codes() {
    const platform::ValueArray a =
        QVN_J_RWT::QueryRows(db_, "select 科目编码 from qvnkjkm order by 科目ID");
    std::vector<std::string> out;
    for (int r = 0; r < a.Rows(); ++r) out.push_back(a.At(0, r).ToText());
    return out;
  }
  int Run(const std::string& rule, bool dry_run, const std::string& map) {
    // Both streams are emptied first, so what a test reads afterwards comes from its latest run
    // alone.
    out_.str("");
    err_.str("");
    return ChangeRuleCommand(db_, rule, dry_run, map, out_, err_);
  }

  // Members are built in this order and destroyed in reverse: store_ needs dir_ for its path, and
  // db_ is gone before dir_ is.
  testing_support::TempDir dir_;
  std::string store_ = dir_.File("store.db");
  host::Database db_;
  std::ostringstream out_, err_;
};

TEST_F(ChangeRuleCommandTest, ChangesTheRuleWritesTheMapAndShowsTheFirstChanges) {
  const std::string map = dir_.File("map.csv");
  ASSERT_EQ(Run("4322", false, map), kExitOk) << err_.str();
  EXPECT_EQ(err_.str(), "");
  const std::string text = out_.str();
  EXPECT_EQ(text.rfind("编码规则“4222”→“4322”：", 0), 0u) << text;
  // The second level grows from two digits to three and is padded on the left: 1002|01 becomes
  // 1002|001.
  EXPECT_NE(text.find("  100201 → 1002001\n"), std::string::npos) << text;
  EXPECT_NE(text.find("已写出编码对照表 " + map + "\n"), std::string::npos) << text;
  // The line ends on both sides make this match a whole row of the map, not part of a longer code.
  EXPECT_NE(platform::ReadWholeFile(map).find("\r\n100201,1002001\r\n"), std::string::npos);
  EXPECT_EQ(chart::ReadStoreCodeRule(db_).rule, "4322");
  // Asking again for the rule now in force succeeds and reports that nothing needs changing.
  EXPECT_EQ(Run("4322", false, ""), kExitOk);
  EXPECT_EQ(out_.str(), "编码规则已是“4322”，无需修改\n");
}

TEST_F(ChangeRuleCommandTest, ADryRunWritesOnlyTheMapAndARefusalExitsTwo) {
  const std::vector<std::string> before = Codes();
  const std::string map = dir_.File("map.csv");
  ASSERT_EQ(Run("4322", true, map), kExitOk) << err_.str();
  EXPECT_NE(out_.str().find("（试运行，未写入）\n"), std::string::npos) << out_.str();
  EXPECT_NE(platform::ReadWholeFile(map), "");
  EXPECT_EQ(Codes(), before);
  // This run is not a dry one, so the refusal itself must keep the codes and the rule unchanged.
  EXPECT_EQ(Run("42", false, ""), kExitRejected);
  EXPECT_NE(err_.str().find("新编码规则只有 2 级"), std::string::npos) << err_.str();
  EXPECT_EQ(Codes(), before);
  EXPECT_EQ(chart::ReadStoreCodeRule(db_).rule, "4222");
}

TEST_F(ChangeRuleCommandTest, AMapThatCannotBeWrittenLeavesTheStoreAsItWas) {
  const std::vector<std::string> before = Codes();
  // The folders in this path do not exist, so opening the map fails although the rule is
  // acceptable.
  EXPECT_EQ(Run("4322", false, dir_.File("no/such/folder/map.csv")), kExitFailed);
  EXPECT_NE(err_.str().find("编码规则未修改：对照表写入失败"), std::string::npos) << err_.str();
  EXPECT_EQ(Codes(), before);
  EXPECT_EQ(chart::ReadStoreCodeRule(db_).rule, "4222");
}

}  // namespace
}  // namespace kjkm_host
