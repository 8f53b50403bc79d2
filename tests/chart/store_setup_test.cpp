// The code rule kept in the store, and new stores from the chart templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "apps/chart/store_settings.h"
#include "apps/chart/templates.h"
#include "chart_fixture.h"
#include "control/account/code_rule.h"
#include "control/account/schema.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace chart_test {
namespace {

using chart::ReadStoreCodeRule;

// 3222 differs from 4222, the rule read from a store that keeps none, so this result cannot come
// from the fallback.
TEST(StoreCodeRule, NewStoreKeepsTheChosenRule) {
  auto db = TemplateStore("empty", "3222");
  const chart::StoreCodeRule r = ReadStoreCodeRule(*db);
  EXPECT_EQ(r.rule, "3222");
  EXPECT_TRUE(r.stored);
  EXPECT_EQ(r.error, "");
}

// The demo store's rule is the same text as the fallback, so the rule alone would not show where
// it came from; stored has to be checked as well.
TEST(StoreCodeRule, DemoStoreKeepsItsRule) {
  auto db = DemoStore();
  EXPECT_EQ(ReadStoreCodeRule(*db).rule, "4222");
  EXPECT_TRUE(ReadStoreCodeRule(*db).stored);
}

// Looks the index up in SQLite's own schema table, so it works on SQLite stores only. The count is
// 0 once the index is dropped and 1 when the upgrade has put it back.
int64_t CategoryCodeIndexes(host::Database& db) {
  return static_cast<int64_t>(
      db.CreateCommand("select count(*) from sqlite_master where type='index' and "
                       "name='qvnkjkm_类别编码长度'")
          .ExecuteScalar()
          .ToNumber());
}

// A store made before the settings table: the demo store with the table and the newest
// index dropped.
TEST(StoreCodeRule, PreChangeStoreReadsTheOldRuleAndIsUpgradedOnRequest) {
  auto db = DemoStore();
  ASSERT_EQ(QVN_J_RWT::RunStatement(*db, "drop table qvnxtsz"), "");
  ASSERT_EQ(QVN_J_RWT::RunStatement(*db, "drop index qvnkjkm_类别编码长度"), "");
  // Taken after the two drops and compared at the end, so the upgrade may add the table, the rule
  // and the index but may not alter an account.
  const std::vector<std::string> before = AccountTexts(*db);
  // With the settings table gone, the reader still answers 4222 without an error. stored and
  // has_table are what tell this fallback from a rule the store really keeps.
  const chart::StoreCodeRule r = ReadStoreCodeRule(*db);
  EXPECT_EQ(r.rule, "4222");
  EXPECT_FALSE(r.stored);
  EXPECT_FALSE(r.has_table);
  // Reading changed nothing: the table is still missing.
  EXPECT_FALSE(ReadStoreCodeRule(*db).has_table);
  ASSERT_EQ(chart::UpgradeLegacyStore(*db), "");
  EXPECT_EQ(CategoryCodeIndexes(*db), 1);
  EXPECT_TRUE(ReadStoreCodeRule(*db).stored);
  EXPECT_EQ(ReadStoreCodeRule(*db).rule, "4222");
  EXPECT_EQ(AccountTexts(*db), before);
}

// A missing account table is treated differently from a missing settings table: there is an error
// and an empty rule, not the 4222 fallback, so a database that is no account store is not taken
// for an old one.
TEST(StoreCodeRule, StoreWithoutAccountTableIsAnError) {
  auto db = OpenMemory();
  const chart::StoreCodeRule r = ReadStoreCodeRule(*db);
  EXPECT_NE(r.error, "");
  EXPECT_EQ(r.rule, "");
}

// The lengths a rule allows are the running sums of its digits: 3222 gives 3, 5, 7 and 9, so the
// four characters of 1001 fit none of them, while 4222 gives 4, 6, 8 and 10.
TEST(StoreCodeRule, CodesThatFitNoLevelAreListedAndNothingChanges) {
  auto db = DemoStore();
  const std::vector<std::string> before = AccountTexts(*db);
  // Under 3222 the demo store's four-character first-level codes fit no level.
  const chart::OffRuleCodes off = chart::CodesOffRule(*db, "3222", 3);
  // The argument 3 caps the codes listed, not the count: total goes on past the cap, and the
  // warning must give that full number.
  ASSERT_EQ(off.first.size(), 3u);
  EXPECT_EQ(off.first[0], "1001");
  EXPECT_GT(off.total, 3u);
  const std::string warning = chart::OffRuleWarning("3222", off);
  EXPECT_NE(warning.find("1001"), std::string::npos);
  EXPECT_NE(warning.find(std::to_string(off.total)), std::string::npos);
  // Under the store's own rule nothing is off, and the warning for an empty list is an empty
  // string, so a caller can test the text itself.
  EXPECT_TRUE(chart::CodesOffRule(*db, "4222", 3).first.empty());
  EXPECT_EQ(chart::OffRuleWarning("4222", chart::CodesOffRule(*db, "4222", 3)), "");
  EXPECT_EQ(AccountTexts(*db), before);
}

// An accounts value of 0 stands for a template without accounts; the test then returns early and
// leaves first_code and first_name unread.
struct TemplateCase {
  const char* name;
  int64_t accounts;
  const char* first_code;
  const char* first_name;
};

class Templates : public testing::TestWithParam<TemplateCase> {};

TEST_P(Templates, StoreHoldsTheTemplatesFirstLevelAccounts) {
  const TemplateCase& c = GetParam();
  auto db = TemplateStore(c.name, "4222");
  EXPECT_EQ(AccountCount(*db), c.accounts);
  // These two tables are filled alike for the three templates, so they are checked before the
  // early return and hold for the empty one too.
  EXPECT_EQ(QVN_J_RWT::QueryScalar(*db, "select count(*) from qvnkmlb").ToNumber(), 10);
  EXPECT_EQ(QVN_J_RWT::QueryScalar(*db, "select count(*) from qvnhshm").ToNumber(), 5);
  if (c.accounts == 0) return;
  const auto row = QVN_J_RWT::QueryFirstRow(
      *db, "select 科目编码,科目名称,级次,是否明细 from qvnkjkm order by 科目编码");
  ASSERT_TRUE(row);
  EXPECT_EQ((*row)[0].ToText(), c.first_code);
  EXPECT_EQ((*row)[1].ToText(), c.first_name);
  // Level 1 and the detail flag set: the first account has no sub-accounts under it.
  EXPECT_EQ((*row)[2].ToNumber(), 1);
  EXPECT_EQ((*row)[3].ToNumber(), 1);
}

INSTANTIATE_TEST_SUITE_P(All, Templates,
                         testing::Values(TemplateCase{"enterprise-2006", 86, "1001", "库存现金"},
                                         TemplateCase{"small-enterprise-2013", 66, "1001",
                                                      "库存现金"},
                                         TemplateCase{"empty", 0, "", ""}),
                         [](const auto& info) {
                           // GoogleTest does not accept a hyphen in a test name, so
                           // "enterprise-2006" becomes "enterprise_2006".
                           std::string n = info.param.name;
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });

TEST(Templates, FlagsCategoryAndDirectionComeFromTheTemplate) {
  auto db = TemplateStore("enterprise-2006", "4222");
  // The checks below go by column position: 0 to 4 are the flags, 5 is the balance direction and 6
  // is the category name, which comes from the join. Adding or moving a column here shifts those
  // indexes.
  const auto bank = QVN_J_RWT::QueryFirstRow(
      *db,
      "select 是否出日记帐,是否出银行帐,是否现金科目,是否结算科目,是否存货科目,余额方向,"
      "D.科目类别 from qvnkjkm A join qvnkmlb D on A.科目类别ID=D.类别编号 where 科目编码='1002'");
  ASSERT_TRUE(bank);
  EXPECT_EQ((*bank)[0].ToNumber(), 1);
  EXPECT_EQ((*bank)[1].ToNumber(), 1);
  EXPECT_EQ((*bank)[2].ToNumber(), 1);
  EXPECT_EQ((*bank)[3].ToNumber(), 1);
  EXPECT_EQ((*bank)[4].ToNumber(), 0);
  EXPECT_EQ((*bank)[5].ToText(), "借");
  EXPECT_EQ((*bank)[6].ToText(), "流动资产");
  // A second account with the opposite direction: one fixed value for all accounts would pass the
  // check on 1002 but fail here.
  const auto provision =
      QVN_J_RWT::QueryFirstRow(*db, "select 余额方向 from qvnkjkm where 科目编码='1231'");
  ASSERT_TRUE(provision);
  EXPECT_EQ((*provision)[0].ToText(), "贷");
}

// Regression: a rule written into the settings table by another program was taken as it
// was, so the host opened a store under "abc" or "0" and only warned that no code fit it.
TEST(StoreCodeRule, AStoredRuleNoCodeCanFollowIsRefusedNamingIt) {
  struct Case {
    const char* stored;
    bool usable;  // the rule arithmetic defines it (a zero digit, a sixth digit)
  };
  // Reading is more lenient than creating. 40222 has a zero level and 1234567 has seven levels,
  // yet both are accepted from an existing store, while a new store is refused for 4022 or 422222.
  // "0" and "000" are refused here because all their levels have length zero.
  const Case cases[] = {{"0", false},    {"abc", false},    {"", false},
                        {"4 2", false},  {"000", false},    {"\xef\xbc\x94\xef\xbc\x92", false},
                        {"99999", true}, {"1234567", true}, {"40222", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("[") + c.stored + "]");
    auto db = DemoStore();
    ASSERT_EQ(QVN_J_RWT::RunStatement(*db, "update qvnxtsz set 设置值='" + std::string(c.stored) +
                                               "' where 设置项='编码规则'"),
              "");
    const chart::StoreCodeRule r = ReadStoreCodeRule(*db);
    EXPECT_TRUE(r.stored);
    if (c.usable) {
      EXPECT_EQ(r.error, "");
      EXPECT_EQ(r.rule, c.stored);
    } else {
      // A stored but unusable value gives an empty rule and the text of CodeRuleProblem, with
      // stored still true. It does not fall back to 4222, which is kept for stores without a rule.
      EXPECT_EQ(r.rule, "");
      EXPECT_EQ(r.error, QVN_J_RWT::CodeRuleProblem(c.stored));
      EXPECT_NE(r.error.find(std::string("“") + c.stored + "”"), std::string::npos) << r.error;
    }
  }
}

TEST(NewStore, WritesAFileThatOpensWithItsRule) {
  testing_support::TempDir dir;
  const std::string path = dir.File("new.db");
  ASSERT_EQ(chart::CreateStoreFromTemplate(path, "small-enterprise-2013", "42222"), "");
  // Opened through a separate Database object, so the rule and the 66 accounts must have reached
  // the file. The rule 42222 still starts with 4, which the template's four-character codes need.
  host::Database db;
  ASSERT_TRUE(db.Open(path));
  EXPECT_EQ(ReadStoreCodeRule(db).rule, "42222");
  EXPECT_EQ(AccountCount(db), 66);
}

// message_part is searched for anywhere in the refusal, so the wording around it may change
// without breaking the case.
struct RefusalCase {
  const char* template_name;
  const char* rule;
  const char* message_part;
};

class NewStoreRefused : public testing::TestWithParam<RefusalCase> {};

// Checking the message alone would miss a half-made store, so the path must not exist after the
// refusal either.
TEST_P(NewStoreRefused, NothingIsWritten) {
  const RefusalCase& c = GetParam();
  testing_support::TempDir dir;
  const std::string path = dir.File("new.db");
  const std::string e = chart::CreateStoreFromTemplate(path, c.template_name, c.rule);
  EXPECT_NE(e.find(c.message_part), std::string::npos) << e;
  EXPECT_FALSE(std::filesystem::exists(path));
}

// The cases with the "empty" template isolate the rule check: there are no template codes that
// could fail to fit, so abc and 422222 can be refused only for the rule itself.
INSTANTIATE_TEST_SUITE_P(
    All, NewStoreRefused,
    testing::Values(
        // The first-level codes have four characters: a rule of 3 or 5 does not fit them.
        RefusalCase{"enterprise-2006", "3222", "编码长度不对"},
        RefusalCase{"small-enterprise-2013", "5222",
                    "模板 small-enterprise-2013 不适用于编码规则 5222"},
        RefusalCase{"no-such-template", "4222", "enterprise-2006, small-enterprise-2013, empty"},
        RefusalCase{"empty", "abc", "abc"},
        // Rules whose levels cannot all be used: a level of zero, a sixth level.
        RefusalCase{"enterprise-2006", "0422", "编码规则“0422”不可用"},
        RefusalCase{"enterprise-2006", "4022", "编码规则“4022”不可用"},
        RefusalCase{"empty", "422222", "编码规则“422222”不可用"}));

// The refusal names the template's first row that does not fit, by its file line.
TEST(NewStore, ATemplateThatDoesNotFitNamesItsFirstBadRow) {
  testing_support::TempDir dir;
  EXPECT_EQ(chart::CreateStoreFromTemplate(dir.File("n.db"), "enterprise-2006", "3222"),
            "模板 enterprise-2006 不适用于编码规则 3222：第 8 行 1001 编码长度不对");
  // A template is chosen by its key, such as enterprise-2006; a descriptive title is refused with
  // the list of valid keys, in the order TemplateNameList gives.
  EXPECT_EQ(chart::CreateStoreFromTemplate(dir.File("n.db"), "企业会计准则（2006）", "4222"),
            "没有名为 企业会计准则（2006） 的模板（可选：enterprise-2006, small-enterprise-2013, "
            "empty）");
  EXPECT_EQ(chart::TemplateNameList(), "enterprise-2006, small-enterprise-2013, empty");
  // Looks at the whole directory, not just n.db, so a temporary file left under another name would
  // also fail the test.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(NewStore, AnExistingFileIsNotReplaced) {
  testing_support::TempDir dir;
  const std::string path = dir.Write("old.db", "keep me");
  EXPECT_NE(chart::CreateStoreFromTemplate(path, "empty", "4222").find("已存在"),
            std::string::npos);
  // The content is compared because a file that had been truncated or overwritten would still
  // exist.
  EXPECT_EQ(platform::ReadWholeFile(path), "keep me");
}

}  // namespace
}  // namespace chart_test
