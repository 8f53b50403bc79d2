// The code rule as the host reads it when it opens a store: the store's own, a warning for
// codes that fit none of its levels (the store left as it was), and the rule written at the
// first write into a store made before stores kept it.
#include <gtest/gtest.h>

#include "apps/kjkm-host/store_rule.h"
#include "chart_fixture.h"

namespace chart_test {
namespace {

TEST(HostRule, IsTheStoresOwn) {
  auto db = TemplateStore("enterprise-2006", "42222");
  const kjkm_host::HostRule r = kjkm_host::ReadHostRule(*db);
  EXPECT_EQ(r.rule, "42222");
  EXPECT_FALSE(r.legacy);
  EXPECT_EQ(r.warning, "");
  EXPECT_EQ(r.error, "");
}

TEST(HostRule, CodesThatFitNoLevelGiveAWarningNamingTheFirstFiveAndChangeNothing) {
  auto db = DemoStore();
  ASSERT_EQ(QVN_J_RWT::RunStatement(*db, "update qvnxtsz set 设置值='3222'"), "");
  const auto before = AccountTexts(*db);
  const kjkm_host::HostRule r = kjkm_host::ReadHostRule(*db);
  EXPECT_EQ(r.rule, "3222");
  EXPECT_NE(r.warning.find("1001、1002、100201、100202、1012 等共"), std::string::npos)
      << r.warning;
  EXPECT_EQ(AccountTexts(*db), before);
  EXPECT_EQ(QVN_J_RWT::QueryScalar(*db, "select 设置值 from qvnxtsz").ToText(), "3222");
}

TEST(HostRule, PreChangeStoreIsReadUnder4222AndGetsTheRuleAtTheFirstWrite) {
  auto db = DemoStore();
  ASSERT_EQ(QVN_J_RWT::RunStatement(*db, "drop table qvnxtsz"), "");
  kjkm_host::HostRule r = kjkm_host::ReadHostRule(*db);
  EXPECT_EQ(r.rule, "4222");
  ASSERT_TRUE(r.legacy);
  EXPECT_EQ(r.warning, "");
  ASSERT_EQ(kjkm_host::WriteRuleOnFirstWrite(*db, r), "");
  EXPECT_FALSE(r.legacy);
  EXPECT_FALSE(kjkm_host::ReadHostRule(*db).legacy);
  EXPECT_EQ(kjkm_host::WriteRuleOnFirstWrite(*db, r), "");  // nothing more to write
  EXPECT_NE(kjkm_host::FirstWriteNote().find("4222"), std::string::npos);
}

TEST(HostRule, AFailedFirstWriteLeavesTheStoreWithoutTheTable) {
  auto db = DemoStore();
  ASSERT_EQ(QVN_J_RWT::RunStatement(*db, "drop table qvnxtsz"), "");
  kjkm_host::HostRule r = kjkm_host::ReadHostRule(*db);
  ASSERT_TRUE(db->BeginTrans());  // another transaction is open: the write cannot start
  EXPECT_NE(kjkm_host::WriteRuleOnFirstWrite(*db, r), "");
  db->RollbackTrans();
  EXPECT_TRUE(r.legacy);
  EXPECT_TRUE(kjkm_host::ReadHostRule(*db).legacy);
}

// The menu's cheaper read: the same rule and state as the full read, on a store that keeps
// its rule, one whose codes fit no level of it, and one made before stores kept it; no
// warning, since no code is read.
TEST(HostRule, TheStoredRuleAloneIsTheFullReadWithoutTheWarning) {
  const std::pair<const char*, const char*> changes[] = {
      {"own rule", ""},
      {"codes off the rule", "update qvnxtsz set 设置值='3222'"},
      {"made before the settings table", "drop table qvnxtsz"},
  };
  for (const auto& [what, sql] : changes) {
    SCOPED_TRACE(what);
    auto db = DemoStore();
    if (*sql) {
      ASSERT_EQ(QVN_J_RWT::RunStatement(*db, sql), "");
    }
    const kjkm_host::HostRule full = kjkm_host::ReadHostRule(*db);
    const kjkm_host::HostRule stored = kjkm_host::ReadStoredRule(*db);
    EXPECT_EQ(stored.rule, full.rule);
    EXPECT_EQ(stored.legacy, full.legacy);
    EXPECT_EQ(stored.error, "");
    EXPECT_EQ(stored.warning, "");
  }
}

}  // namespace
}  // namespace chart_test
