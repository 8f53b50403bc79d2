// The statements of a save and the store steps around them, run on the demo store.
#include "control/account/account_save.h"

#include <gtest/gtest.h>

#include <memory>

#include "control/account/sql_literal.h"
#include "control/account/thread_objects.h"
#include "host/CodeRuleCalc.h"
#include "host/IdAllocator.h"
#include "support/editform_store.h"
#include "support/reliability_faults.h"
#include "support/store_texts.h"

namespace {

using namespace QVN_J_RWT;

// Checks the SQL text a save builds, then runs the save steps themselves on the stores of the test
// parameter. SubAccount supplies the record, and tests that update a stored row fill in its 科目ID
// first. In the store tests InsertNewAccount or UpdateStoredAccount comes first and
// RepairParentAfterSave second, since the repair works from what the save has left in the table.
// These steps report by returned text, with an empty string for success, and the outcome is read
// back by code through ColumnOf and IdOf.
AccountRecord SubAccount(const std::string& code, const std::string& name) {
  AccountRecord r;
  r.科目编码 = code;
  r.科目名称 = name;
  r.助忆词 = "zy";
  r.余额方向 = "贷";
  r.科目类别ID = 1;
  r.级次 = 2;
  r.是否出日记帐 = 1;
  r.是否核算职员 = 1;
  return r;
}

TEST(AccountSaveSql, InsertNamesAll33ColumnsAndDoublesQuotes) {
  AccountRecord r = SubAccount("100203", "O'Brien's");
  r.科目ID = 77;
  const std::string sql = InsertAccountSql(r);
  EXPECT_EQ(sql.rfind("insert into qvnkjkm (科目ID,科目编码,科目名称,助忆词,余额方向,", 0), 0u);
  EXPECT_NE(sql.find("科目性质,帐页格式,是否项目核算,项目类别编码) values "
                     "(77,'100203','O''Brien''s','zy','贷',1,"),
            std::string::npos);
  // The last four columns, 科目性质 to 项目类别编码, are fields SubAccount leaves alone, so they must come
  // out as two empty texts, a 0 and another empty text.
  EXPECT_TRUE(sql.ends_with(",'','',0,'')")) << sql;
  // These 32 columns plus 科目ID make up the 33 of the insert.
  EXPECT_EQ(SavedColumns(r).size(), 32u);
  EXPECT_EQ(InheritedColumns(r).size(), 13u);
}

TEST(AccountSaveSql, UpdateSetsEveryColumnButTheId) {
  AccountRecord r = SubAccount("100203", "n");
  r.科目ID = 5;
  const std::string sql = UpdateAccountSql(r);
  EXPECT_EQ(sql.rfind("update qvnkjkm set 科目编码='100203',科目名称='n',", 0), 0u);
  EXPECT_NE(sql.find("项目类别编码='' where 科目ID=5"), std::string::npos);
  // "where " is six bytes long, so the first "科目ID=" in the statement must be the one in the where
  // clause. An id among the set columns would be found earlier and break the equality.
  EXPECT_EQ(sql.find("科目ID="), sql.find("where 科目ID=") + 6);
}

TEST(AccountSaveSql, SubtreeStatementsMatchTheParentCodeLiterally) {
  // A range replaces a pattern so that "%" stays an ordinary character: the upper bound is the
  // code with its last character raised, "10%2" to "10%3". The length test, over 4, drops the
  // four-character parent itself from the count.
  EXPECT_EQ(CountSubAccountsSql("10%2"),
            "select count(*) from qvnkjkm where (科目编码>='10%2' COLLATE BINARY and "
            "科目编码<'10%3' COLLATE BINARY) and len(科目编码)>4");
  const AccountRecord r = SubAccount("100203", "n");
  EXPECT_NE(CopyInheritedSql(r, "1002").find(
                " where (科目编码>='1002' COLLATE BINARY and 科目编码<'1003' COLLATE BINARY)"
                " and 科目编码<>'1002'"),
            std::string::npos);
}

class AccountSaveStoreTest : public ::testing::TestWithParam<testsupport::StoreCase> {
 protected:
  host::CodeRuleCalc& Calc() { return *Thread().CodeRuleCalc; }
  testsupport::EditFormStore store{GetParam()};
  SaveVersions versions;  // no version shown: the updates hold none
  int64_t version = 0;    // of a new account
};

TEST_P(AccountSaveStoreTest, NewSubAccountIsInsertedAndItsParentIsNoDetailAccount) {
  // Marks the parent as a detail account beforehand, so the 0 expected below can only come from
  // the repair.
  store.Exec("update qvnkjkm set 是否明细=1 where 科目编码='1001'");
  const AccountRecord r = SubAccount("100101", "O'Brien");
  int32_t id = 0;
  ASSERT_EQ(InsertNewAccount(store.Db(), *Thread().IdAllocator, r, id, version), "");
  EXPECT_GT(id, 0);
  // With false the repair clears the parent's 是否明细 but copies no settings; the record's 贷
  // therefore must not replace the parent's 借.
  ASSERT_EQ(RepairParentAfterSave(store.Db(), Calc(), "4222", r, false, versions.steps), "");
  EXPECT_EQ(store.ColumnOf("100101", "科目名称"), "O'Brien");
  EXPECT_EQ(store.IdOf("100101"), id);
  EXPECT_EQ(store.ColumnOf("1001", "是否明细"), "0");
  EXPECT_EQ(store.ColumnOf("1001", "余额方向"), "借");  // nothing is copied for a new account
}

TEST_P(AccountSaveStoreTest, SecondInsertOfTheSameCodeGivesTheStoreText) {
  const AccountRecord r = SubAccount("100203", "a");
  int32_t id = 0;
  ASSERT_EQ(InsertNewAccount(store.Db(), *Thread().IdAllocator, r, id, version), "");
  // The second insert must hand the store's failure back as its result rather than throw it.
  const std::string err = InsertNewAccount(store.Db(), *Thread().IdAllocator, r, id, version);
  EXPECT_TRUE(testsupport::IsUniqueViolation(err)) << err;
}

TEST_P(AccountSaveStoreTest, RecodedAccountLeavesItsFormerParentADetailAccount) {
  // 410401 is the only sub-account of 4104; it moves below 4103.
  AccountRecord r = SubAccount("410301", "未分配利润");
  // The id has to be read while the row still carries 410401; after the update that code is gone
  // and IdOf gives -1.
  r.科目ID = store.IdOf("410401");
  r.科目类别ID = 5;
  ASSERT_EQ(UpdateStoredAccount(store.Db(), Calc(), "4222", r, "410401", versions), "");
  ASSERT_EQ(RepairParentAfterSave(store.Db(), Calc(), "4222", r, true, versions.steps), "");
  EXPECT_EQ(store.IdOf("410401"), -1);
  // 4104 has lost its only sub-account and becomes a detail account again, while 4103 has gained
  // one and stops being one.
  EXPECT_EQ(store.ColumnOf("4104", "是否明细"), "1");
  EXPECT_EQ(store.ColumnOf("4103", "是否明细"), "0");
  EXPECT_EQ(store.ColumnOf("410301", "余额方向"), "贷");
  EXPECT_EQ(store.ColumnOf("4103", "是否核算职员"), "0");  // the parent itself keeps its own
}

TEST_P(AccountSaveStoreTest, InheritedSettingsReachEverySiblingAndTheirSubAccounts) {
  AccountRecord r = SubAccount("222102", "应交所得税");
  r.科目ID = store.IdOf("222102");
  ASSERT_EQ(UpdateStoredAccount(store.Db(), Calc(), "4222", r, "222102", versions), "");
  ASSERT_EQ(RepairParentAfterSave(store.Db(), Calc(), "4222", r, true, versions.steps), "");
  // Under rule 4222 the parent of 222102 is 2221, so the copy covers the sibling 222101 and, one
  // level deeper, 22210101 and 22210102. The 1s expected are those SubAccount sets.
  for (const char* code : {"222101", "22210101", "22210102", "222102"}) {
    EXPECT_EQ(store.ColumnOf(code, "是否出日记帐"), "1") << code;
    EXPECT_EQ(store.ColumnOf(code, "是否核算职员"), "1") << code;
    EXPECT_EQ(store.ColumnOf(code, "科目类别ID"), "1") << code;
  }
  EXPECT_EQ(store.ColumnOf("2221", "是否出日记帐"), "0");
  EXPECT_EQ(store.ColumnOf("2221", "是否明细"), "0");
  EXPECT_EQ(store.ColumnOf("222101", "是否明细"), "0");  // the former parent count includes it
}

// A parent code holding a wildcard of either dialect: the settings a save hands to the
// siblings reach the accounts that literally begin with the parent only, never the stored
// accounts its pattern form would match (the system account 1001 and its sub-accounts
// match "10%1%", 1201 matches "1_01%").
TEST_P(AccountSaveStoreTest, InheritedSettingsReachOnlyTheLiteralSiblingsOfAWildcardParent) {
  struct Case {
    std::string parent;
    std::string decoy;  // a stored account the pattern form of the parent matches
  };
  const Case cases[] = {{"10%1", "1001"}, {"1_01", "1101"}, {"1*01", "1101"}};
  // Declared outside the loop because the rows of earlier cases stay in the table: three inserts
  // per case use up 90201 to 90209 without repeating an id.
  int32_t id = 90200;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parent);
    // Clears both flags on the decoy, so a stray copy of the record's 1s would show in the last
    // two checks.
    store.Exec("update qvnkjkm set 是否出日记帐=0, 是否核算职员=0 where 科目编码='" + c.decoy +
               "'");
    // Stores a four-character parent and two six-character sub-accounts, matching the first two
    // levels of rule 4222. The "02" row is the one saved; "01" is the sibling that must receive
    // its settings.
    for (const std::string& code : {c.parent, c.parent + "01", c.parent + "02"})
      store.Exec("insert into qvnkjkm (科目ID,科目编码,科目名称,科目类别ID,级次) values (" +
                 std::to_string(++id) + "," + SqlText(code) + ",'x',1," +
                 (code == c.parent ? "1" : "2") + ")");
    AccountRecord r = SubAccount(c.parent + "02", "新");
    r.科目ID = store.IdOf(c.parent + "02");
    ASSERT_EQ(UpdateStoredAccount(store.Db(), Calc(), "4222", r, c.parent + "02", versions), "");
    ASSERT_EQ(RepairParentAfterSave(store.Db(), Calc(), "4222", r, true, versions.steps), "");
    EXPECT_EQ(store.ColumnOf(c.parent + "01", "是否出日记帐"), "1");
    EXPECT_EQ(store.ColumnOf(c.parent + "01", "是否核算职员"), "1");
    EXPECT_EQ(store.ColumnOf(c.parent, "是否明细"), "0");
    EXPECT_EQ(store.ColumnOf(c.decoy, "是否出日记帐"), "0");
    EXPECT_EQ(store.ColumnOf(c.decoy, "是否核算职员"), "0");
  }
}

TEST_P(AccountSaveStoreTest, FirstLevelAccountRunsNoParentStatement) {
  AccountRecord r = SubAccount("1009", "新");
  // Overrides the level 2 that SubAccount sets, as a four-character code is first level under
  // 4222.
  r.级次 = 1;
  int32_t id = 0;
  ASSERT_EQ(InsertNewAccount(store.Db(), *Thread().IdAllocator, r, id, version), "");
  // Hooked in only after the insert, so the plan records the repair's statements alone.
  auto seen = std::make_shared<reliability::FaultPlan>();
  store.Db().Hooks(seen);
  EXPECT_EQ(RepairParentAfterSave(store.Db(), Calc(), "4222", r, true, versions.steps), "");
  store.Db().Hooks(nullptr);
  // Reads are allowed, but a write would mean the repair had touched a parent that a first-level
  // account doesn't have. True is passed above, so even the form that copies settings must write
  // nothing.
  for (const std::string& sql : seen->Statements()) EXPECT_TRUE(sql.starts_with("select")) << sql;
}

// Runs the TEST_P cases once per store case; the AccountSaveSql tests need no store and run once.
INSTANTIATE_TEST_SUITE_P(Stores, AccountSaveStoreTest, testsupport::EveryStore(),
                         testsupport::StoreCaseName);

}  // namespace
