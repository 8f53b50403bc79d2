// Roles of a store on the PostgreSQL server: each role may do what it is granted and is
// refused the rest before anything is sent; grants come from the server's privileges only.
// On SQLite there are no roles to grant.
#include "host/store_roles.h"

#include <gtest/gtest.h>

#include "apps/chart/chart_import.h"
#include "apps/chart/new_store.h"
#include "apps/chart/rule_change.h"
#include "apps/chart/store_settings.h"
#include "control/account/schema.h"
#include "control/account/store_log.h"
#include "control/account/store_query.h"
#include "host/Database.h"
#include "host/operation_log.h"
#include "support/older_log.h"
#include "support/pg_server.h"
#include "support/reliability_faults.h"
#include "support/store_cases.h"
#include "support/test_store.h"

namespace chart_test {
namespace {

using testsupport::StoreCase;
using testsupport::TestStore;

// One table list goes to both GrantStoreRole and RightsOf, so the rights granted and the rights
// read back are judged over the same set of tables.
const host::StoreTables& Tables() { return QVN_J_RWT::StoreRoleTables(); }

// The store belongs to the test, but the login roles made by Role() belong to the whole server and
// would outlive it. That is why their names are kept in roles_ and removed in the destructor.
// owner_ does the granting; the connections from OpenAs() show what a role can then do.
class StoreRoles : public testing::TestWithParam<StoreCase> {
 protected:
  // EXPECT is used because GoogleTest's ASSERT macros return from the function, which a
  // constructor does not allow. The store must be created before owner_ can open it.
  StoreRoles() : store_(GetParam().engine, TestStore::Place::File) {
    EXPECT_EQ(chart::CreateStoreFromTemplate(store_.Target(), "small-enterprise-2013", "4222"), "");
    owner_ = store_.Open("sqlserver");
  }
  // PostgreSQL refuses to drop a role that still holds privileges, so "drop owned by" first clears
  // them inside the store's database, and the role is then dropped over the server's test
  // connection. store_ is destroyed after this body, so its target can still be used here.
  ~StoreRoles() override {
    owner_.reset();
    for (const std::string& role : roles_) {
      testsupport::PgExecute(store_.Target(), "drop owned by " + role);
      testsupport::PgExecute(testsupport::PgTestUri(), "drop role " + role);
    }
  }
  // A login role of the server for this test, granted level on the store by its owner.
  std::string Role(const std::string& suffix, host::StoreRole level) {
    // Role names are shared by the whole server, so the store's database name is put in front:
    // suffix "e" in a database "x" gives the role "x_e". Two stores with different database names
    // can then use the same suffix.
    const std::string role =
        QVN_J_RWT::QueryScalar(*owner_, "select current_database()").ToText() + "_" + suffix;
    EXPECT_EQ(testsupport::PgExecute(testsupport::PgTestUri(), "create role " + role + " login"),
              "");
    // The destructor drops just the roles listed here, so a role created any other way would stay
    // on the server.
    roles_.push_back(role);
    EXPECT_EQ(host::GrantStoreRole(*owner_, Tables(), role, level), "");
    return role;
  }
  // Connects to the same store with the user replaced by the role, so the server applies that
  // role's privileges. A new connection is made at each call, which lets a test see rights as they
  // stand after a later grant.
  std::shared_ptr<host::Database> OpenAs(const std::string& role) {
    auto db = std::make_shared<host::Database>();
    EXPECT_TRUE(db->Open(testsupport::WithUser(store_.Target(), role)))
        << db->LastError().Description();
    db->Settings().Item("driver").Value("sqlserver");
    return db;
  }
  // Shows that a role can read the accounts and, taken before and after, that a refused write
  // added no row.
  double Accounts(host::Database& db) {
    return QVN_J_RWT::QueryScalar(db, "select count(*) from qvnkjkm").ToNumber();
  }

  TestStore store_;
  std::shared_ptr<host::Database> owner_;
  std::vector<std::string> roles_;
};

// A suite name of its own lets these tests be instantiated with the PostgreSQL cases alone.
class StoreRolesOnServer : public StoreRoles {};

TEST_P(StoreRolesOnServer, EachRoleHasItsRightsAndTheLogNamesTheServersRole) {
  const std::string viewer = Role("v", host::StoreRole::Viewer);
  const std::string editor = Role("e", host::StoreRole::Editor);
  const std::string admin = Role("a", host::StoreRole::Admin);
  struct Want {
    std::string role;
    // The level expected back from RightsOf, which must match the one passed to Role(). The three
    // flags below widen with it: Viewer has none, Editor gains accounts, and Admin also gains
    // settings and grant.
    host::StoreRole level;
    bool accounts, settings, grant;
  } wants[] = {{viewer, host::StoreRole::Viewer, false, false, false},
               {editor, host::StoreRole::Editor, true, false, false},
               {admin, host::StoreRole::Admin, true, true, true}};
  for (const Want& w : wants) {
    SCOPED_TRACE(w.role);
    auto db = OpenAs(w.role);
    const host::StoreRights r = host::RightsOf(*db, Tables());
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.server);
    EXPECT_EQ(r.who, w.role);
    EXPECT_EQ(r.role, w.level);
    EXPECT_EQ(r.accounts, w.accounts);
    EXPECT_EQ(r.settings, w.settings);
    EXPECT_EQ(r.grant, w.grant);
    // Read-only follows the accounts right, so of the three roles just the viewer's connection
    // opens read-only.
    EXPECT_EQ(db->IsReadOnly(), !w.accounts);
    EXPECT_GT(Accounts(*db), 0);  // every role reads
  }
  // The editor changes an account; its entry is the server's role's, sealed and whole.
  auto db = OpenAs(editor);
  ASSERT_EQ(QVN_J_RWT::RunStatement(*db, "update qvnkjkm set 助忆词='xj' where 科目编码='1001'"),
            "");
  std::vector<host::LogEntry> entries;
  std::string error;
  // The log is read through owner_, a different connection from the one that made the change, so
  // the entry has to be committed to be found. The prefix narrows the result to codes starting
  // with 1001, and the last entry returned is the one compared.
  ASSERT_TRUE(host::QueryOperationLog(*owner_, {.code_prefix = "1001"}, entries, error)) << error;
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.back().account, editor);
  EXPECT_TRUE(host::VerifyOperationLog(*owner_).intact);
}

TEST_P(StoreRolesOnServer, WhatARoleMayNotDoIsRefusedBeforeAnythingIsSent) {
  const std::string viewer = Role("v", host::StoreRole::Viewer);
  const std::string editor = Role("e", host::StoreRole::Editor);
  const double before = Accounts(*owner_);
  {
    auto db = OpenAs(editor);
    // Given no fault point, the plan serves here as a recorder of the statements that the
    // connection sends.
    auto plan = std::make_shared<reliability::FaultPlan>();
    db->Hooks(plan);
    const chart::RuleChangeResult r = chart::ChangeCodeRule(*db, "4322");
    // RightsOf runs while the plan is still attached, so the empty statement list checked next
    // covers both the refused rule change and this reading of the rights. The grant attempt comes
    // after that check and is judged by its message.
    EXPECT_EQ(r.error, chart::SettingsRefusal(host::RightsOf(*db, Tables())));
    EXPECT_TRUE(plan->Statements().empty());
    EXPECT_NE(host::GrantStoreRole(*db, Tables(), viewer, host::StoreRole::Admin)
                  .find("不能授予账套的权限"),
              std::string::npos);
  }
  {
    auto db = OpenAs(viewer);
    const chart::ImportResult imported =
        chart::ImportChartText(db, "科目编码,科目名称,科目类别\n9001,新,流动资产\n", {});
    EXPECT_FALSE(imported.written);
    EXPECT_NE(imported.error, "");
    EXPECT_NE(chart::ChangeCodeRule(*db, "4322").error, "");
  }
  // Checked through the owner: had the viewer's import of 9001 gone in, the count would be before
  // + 1, and a rule change that got through would read 4322.
  EXPECT_EQ(Accounts(*owner_), before);
  EXPECT_EQ(chart::ReadStoreCodeRule(*owner_).rule, "4222");
  EXPECT_TRUE(host::RightsOf(*OpenAs(viewer), Tables()).who == viewer);
}

TEST_P(StoreRolesOnServer, AnAdminChangesTheRuleAndGrantsAndALowerGrantTakesRightsAway) {
  const std::string admin = Role("a", host::StoreRole::Admin);
  const std::string clerk = Role("c", host::StoreRole::Editor);
  const std::string reader = Role("r", host::StoreRole::Viewer);
  {
    // The admin role is not the store's owner, so both calls succeed on granted rights alone. The
    // second raises the reader from Viewer to Editor, which the new connection opened below
    // confirms.
    auto db = OpenAs(admin);
    EXPECT_EQ(chart::ChangeCodeRule(*db, "4322").error, "");
    EXPECT_EQ(host::GrantStoreRole(*db, Tables(), reader, host::StoreRole::Editor), "");
  }
  EXPECT_EQ(chart::ReadStoreCodeRule(*owner_).rule, "4322");
  EXPECT_TRUE(host::RightsOf(*OpenAs(reader), Tables()).accounts);
  // The server takes away only what the one who revokes granted: the owner lowers the clerk.
  EXPECT_EQ(host::GrantStoreRole(*owner_, Tables(), clerk, host::StoreRole::Viewer), "");
  EXPECT_FALSE(host::RightsOf(*OpenAs(clerk), Tables()).accounts);
  EXPECT_EQ(host::GrantStoreRole(*owner_, Tables(), "no_such_role_kjkm", host::StoreRole::Viewer),
            "服务器上没有角色“no_such_role_kjkm”");
}

// A log of the layout before the seal table, with an editor granted as the older program
// granted (the hash of an entry): the editor's commits are sealed in that layout, which it
// may not upgrade, and after the owner's upgrade in the seal table, which it may now add to.
TEST_P(StoreRolesOnServer, AnEditorOfAnOlderLogSealsBeforeAndAfterTheOwnersUpgrade) {
  const std::string editor = Role("e", host::StoreRole::Editor);
  // The log must be in the older layout before the grant, because the grant names a column of that
  // layout. It covers updates of this single column.
  ASSERT_EQ(testsupport::MakeLogOlder(store_), "");
  ASSERT_EQ(testsupport::PgExecute(store_.Target(), "grant update (哈希) on qvnczrz to " + editor),
            "");
  // This connection stays open across the owner's upgrade, so the second update comes from a
  // session that has already sealed an entry in the older layout and must now seal in the new one.
  auto as_editor = OpenAs(editor);
  ASSERT_EQ(
      QVN_J_RWT::RunStatement(*as_editor, "update qvnkjkm set 助忆词='甲' where 科目编码='1001'"),
      "");
  EXPECT_FALSE(host::OperationLogIsCurrent(*owner_));
  EXPECT_TRUE(host::OperationLogIsCurrent(*as_editor));  // nothing it may change
  // The caller opens and commits the transaction around MakeStoreCurrent. It must be committed
  // before the editor's next update, which runs on another connection.
  ASSERT_TRUE(owner_->BeginTrans());
  bool upgraded = false;
  ASSERT_EQ(QVN_J_RWT::MakeStoreCurrent(*owner_, &upgraded), "");
  ASSERT_TRUE(owner_->CommitTrans()) << owner_->LastError().Description();
  EXPECT_TRUE(host::OperationLogIsCurrent(*owner_));
  ASSERT_EQ(
      QVN_J_RWT::RunStatement(*as_editor, "update qvnkjkm set 助忆词='乙' where 科目编码='1001'"),
      "");
  const host::LogCheck check = host::VerifyOperationLog(*owner_);
  EXPECT_TRUE(check.intact) << check.problem << check.error;
  // The seal table must hold as many rows as the check counted entries, including those written
  // before the upgrade. An entry left without a seal row would break the equality even if the
  // later ones were sealed.
  EXPECT_EQ(QVN_J_RWT::QueryScalar(*owner_, "select count(*) from qvnczfc").ToNumber(),
            static_cast<double>(check.entries));
}

INSTANTIATE_TEST_SUITE_P(Engines, StoreRolesOnServer, testing::ValuesIn(testsupport::PgCases()),
                         testsupport::StoreCaseName);
// GoogleTest reports a parameterized suite without instances as a failure. This permits that
// state, as when PgCases() returns no case.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(StoreRolesOnServer);

TEST(StoreRolesOnSQLite, TheFilesPermissionsDecideAndThereIsNothingToGrant) {
  TestStore s(testsupport::Engine::SQLite, TestStore::Place::File);
  ASSERT_EQ(chart::CreateStoreFromTemplate(s.Target(), "empty", "4222"), "");
  auto db = s.Open("jet");
  const host::StoreRights r = host::RightsOf(*db, Tables());
  EXPECT_FALSE(r.server);
  EXPECT_TRUE(r.accounts && r.settings);
  // rfind with position 0 can match only at the start, so a result of 0 means the message begins
  // with this text.
  EXPECT_EQ(host::GrantStoreRole(*db, Tables(), "clerk", host::StoreRole::Editor)
                .rfind("SQLite 账套没有角色", 0),
            0u);
}

}  // namespace
}  // namespace chart_test
