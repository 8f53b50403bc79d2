/*
 * Prepares the store, the system object and the control that a parameterised test works on, and
 * gives it short ways to act on both sides: SQL goes to the store through db, clicks and lookups
 * go through ctl. SetUp has to succeed first, since the helpers use store, db and ctl without
 * checking them. What the control reports collects in messages and errors.
 */
#include "support/listctl_fixture.h"

#include "apps/demostore/demo_store.h"
#include "control/account/load_query.h"
#include "control/account/sql_literal.h"

namespace testsupport {

void KjkmFixture::SetUp() {
  store = std::make_unique<TestStore>(GetParam().engine, StorePlace());
  // The demo data goes in on either side of Open: a file store is filled before db connects, an
  // in-memory one through db itself, since such an SQLite database normally exists only for the
  // connection that made it.
  if (StorePlace() == TestStore::Place::File) store->FillWithDemoStore();
  db = store->Open(GetParam().driver);
  if (StorePlace() == TestStore::Place::Memory) {
    ASSERT_EQ(demostore::CreateDemoStore(*db), "");
  }
  system = std::make_shared<host::SystemObject>(db);
  system->GetParameter(12, 15).Value(demostore::kDemoCodeRule);
  system->Environment().Path(home.path().string());
  ctl = std::make_unique<QVN_J_RWT::Kjkm>();
  // Connected before a test can call Init, so messages raised during Init are recorded too.
  ctl->Message.Connect([this](const std::string& m) { messages.push_back(m); });
  ctl->ErrMessage.Connect([this](const std::string& m, int32_t level, const std::string& title) {
    errors.push_back({m, level, title});
  });
}

void KjkmFixture::TearDown() {
  // ctl is still null when SetUp stopped at its assertion, as googletest runs TearDown even then.
  if (ctl) ctl->Clear();
}

void KjkmFixture::InitAndRefresh() {
  ASSERT_TRUE(ctl->Init(system, 0));
  ASSERT_TRUE(ctl->Refresh());
}

void KjkmFixture::Exec(const std::string& sql) {
  db->CreateCommand(sql, 1).Execute();
  // A fatal assertion leaves only this function; the calling test goes on unless it checks for the
  // failure.
  ASSERT_EQ(db->LastError().Description(), "") << sql;
}

platform::Value KjkmFixture::Scalar(const std::string& sql) {
  platform::Value v = db->CreateCommand(sql, 1).ExecuteScalar();
  // EXPECT, because the ASSERT macros cannot be used in a function that returns a value.
  EXPECT_EQ(db->LastError().Description(), "") << sql;
  return v;
}

int KjkmFixture::StoredAccounts(const std::string& base_category, bool only_in_use) {
  const std::string load = QVN_J_RWT::BuildLoadQuery(std::stoi(base_category), only_in_use);
  return Scalar("select count(*) from (" + load + ") as loaded").ToInt();
}

void KjkmFixture::RefuseOnStore(const std::string& name, const std::string& event,
                                const std::string& message) {
  if (store->engine() == Engine::SQLite) {
    Exec("create trigger " + name + " before " + event + " on qvnkjkm begin select raise(abort, " +
         QVN_J_RWT::SqlText(message) + "); end");
    return;
  }
  // One function serves every such trigger: the message comes in as the trigger's argument, so
  // replacing the function does not change what other triggers say.
  Exec(
      "create or replace function kjkm_refuse() returns trigger language plpgsql as "
      "$$ begin raise exception '%', tg_argv[0]; end $$");
  // A row trigger fires per affected row, so a statement that matches no row is not refused.
  Exec("create trigger " + name + " before " + event +
       " on qvnkjkm for each row execute function kjkm_refuse(" + QVN_J_RWT::SqlText(message) +
       ")");
}

void KjkmFixture::AllowAgain(const std::string& name) {
  // PostgreSQL trigger names belong to their table, so the table must be named; SQLite's drop
  // takes the name alone.
  Exec("drop trigger " + name + (store->engine() == Engine::SQLite ? "" : " on qvnkjkm"));
}

int KjkmFixture::RowOf(const std::string& code, int tab) {
  return ctl->VS(tab).FindRow(platform::Value(code), -1, QVN_J_RWT::SubjectCode);
}

int KjkmFixture::Select(const std::string& code) {
  platform::VSFlexGrid& grid = ctl->VS(ctl->XTab.CurrTab());
  ctl->LocateCode(code, grid);
  // A missing account fails the test without ending it, and nothing is clicked; the caller still
  // gets the row number.
  const int row = grid.FindRow(platform::Value(code), -1, QVN_J_RWT::SubjectCode);
  EXPECT_GT(row, 0) << code << " is not shown";
  if (row > 0) grid.UserClick(row, QVN_J_RWT::SubjectCode);
  return row;
}

void KjkmFixture::ChooseTab(int i) { ctl->XTab.UserClickTab(i); }

}  // namespace testsupport
