// The operation log on every engine: a new store's creation, every kind of change with its
// entry (and none for a change that changes nothing or is rolled back), entries the store
// refuses to change, the chain check that finds what bypassed that, and the queries.
#include "host/operation_log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "apps/chart/new_store.h"
#include "control/account/schema.h"
#include "control/account/store_query.h"
#include "host/Database.h"
#include "support/older_log.h"
#include "support/pg_server.h"
#include "support/store_cases.h"
#include "support/test_store.h"

namespace chart_test {
namespace {

using testsupport::Engine;
using testsupport::StoreCase;
using testsupport::TestStore;

std::vector<host::LogEntry> EntriesOf(host::Database& db, const host::LogFilter& filter = {}) {
  std::vector<host::LogEntry> out;
  std::string error;
  EXPECT_TRUE(host::QueryOperationLog(db, filter, out, error)) << error;
  return out;
}

// A statement by another program: straight to the store, without the database object.
void Outside(const TestStore& store, const std::string& sql) {
  if (store.engine() == Engine::PostgreSQL) {
    ASSERT_EQ(testsupport::PgExecute(store.Target(), sql), "") << sql;
    return;
  }
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(store.Target().c_str(), &raw), SQLITE_OK);
  char* message = nullptr;
  const int rc = sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, &message);
  const std::string text = message ? message : "";
  sqlite3_free(message);
  sqlite3_close(raw);
  ASSERT_EQ(rc, SQLITE_OK) << sql << ": " << text;
}

// Changes the log behind its triggers' back, as only a tamperer with the store's own rights
// can.
void Tamper(const TestStore& store, const std::string& sql) {
  if (store.engine() == Engine::PostgreSQL)
    Outside(store, "ALTER TABLE qvnczrz DISABLE TRIGGER USER; " + sql +
                       "; ALTER TABLE qvnczrz ENABLE TRIGGER USER");
  else
    Outside(store, "DROP TRIGGER qvnczrz_不改; DROP TRIGGER qvnczrz_不删; " + sql);
}

class OperationLog : public testing::TestWithParam<StoreCase> {
 protected:
  OperationLog() : store_(GetParam().engine, TestStore::Place::File) {
    EXPECT_EQ(chart::CreateStoreFromTemplate(store_.Target(), "small-enterprise-2013", "4222"), "");
    db_ = store_.Open(GetParam().driver);
  }

  std::vector<host::LogEntry> Entries(const host::LogFilter& filter = {}) {
    return EntriesOf(*db_, filter);
  }

  // Statements in one transaction of the database object.
  void InTransaction(const std::vector<std::string>& statements) {
    ASSERT_TRUE(db_->BeginTrans()) << db_->LastError().Description();
    for (const std::string& s : statements) ASSERT_EQ(QVN_J_RWT::RunStatement(*db_, s), "") << s;
    ASSERT_TRUE(db_->CommitTrans()) << db_->LastError().Description();
  }

  TestStore store_;
  std::shared_ptr<host::Database> db_;
};

TEST_P(OperationLog, ANewStoreLogsItsRuleAndEveryAccountOfItsTemplateUnderOneOperation) {
  const std::vector<host::LogEntry> all = Entries();
  const double accounts = QVN_J_RWT::QueryScalar(*db_, "select count(*) from qvnkjkm").ToNumber();
  ASSERT_EQ(static_cast<double>(all.size()), accounts + 1);
  EXPECT_EQ(all[0].object, "设置");
  EXPECT_EQ(all[0].code, "编码规则");
  EXPECT_EQ(all[0].action, "新增");
  for (const host::LogEntry& e : all) {
    EXPECT_EQ(e.operation, "建账（模板 small-enterprise-2013，编码规则 4222）");
    EXPECT_EQ(e.operation_id, all[0].operation_id);
    EXPECT_EQ(e.program.rfind("kjkm ", 0), 0u) << e.program;
    EXPECT_EQ(e.hash.size(), 64u);
    EXPECT_FALSE(e.account.empty());
  }
  const host::LogCheck check = host::VerifyOperationLog(*db_);
  EXPECT_TRUE(check.intact) << check.problem << check.error;
  EXPECT_EQ(check.entries, static_cast<int64_t>(all.size()));
  EXPECT_EQ(check.last_hash, all.back().hash);
}

TEST_P(OperationLog, EveryKindOfChangeGetsOneEntryWithWhatChanged) {
  const std::size_t before = Entries().size();
  db_->OperatorName("王会计");
  InTransaction(
      {"update qvnkjkm set 科目名称='库存现金（总）', 余额方向='贷' where 科目编码='1001'",
       "update qvnkjkm set 科目编码='1009' where 科目编码='1012'",
       "update qvnkjkm set 是否使用=0 where 科目编码='1101'",
       "update qvnkjkm set 是否使用=1 where 科目编码='1101'",
       "delete from qvnkjkm where 科目编码='1121'",
       "update qvnkjkm set 科目名称=科目名称 where 科目编码='1122'"});
  const std::vector<host::LogEntry> all = Entries();
  ASSERT_EQ(all.size(), before + 5);
  struct Want {
    const char* action;
    const char* code;
    const char* change;
  } want[] = {
      {"修改", "1001", "科目名称: 库存现金 → 库存现金（总）；余额方向: 借 → 贷"},
      {"改编码", "1009", "科目编码: 1012 → 1009"},
      {"停用", "1101", "是否使用: 1 → 0"},
      {"启用", "1101", "是否使用: 0 → 1"},
      {"删除", "1121", ""},
  };
  for (std::size_t i = 0; i < 5; ++i) {
    const host::LogEntry& e = all[before + i];
    SCOPED_TRACE(i);
    EXPECT_EQ(e.action, want[i].action);
    EXPECT_EQ(e.code, want[i].code);
    EXPECT_EQ(e.change, want[i].change);
    EXPECT_EQ(e.clerk, "王会计");
    EXPECT_EQ(e.operation, "");
    EXPECT_EQ(e.operation_id, all[before].operation_id);
  }
  EXPECT_NE(all[before].operation_id, all[0].operation_id);
  EXPECT_TRUE(host::VerifyOperationLog(*db_).intact);
}

// One statement changing many rows, each differently and some not at all: every entry holds
// its own row's before and after, and the unchanged rows have none.
TEST_P(OperationLog, AStatementOverManyRowsLogsEachRowsOwnBeforeAndAfter) {
  std::map<std::string, std::pair<std::string, std::string>> rows;  // 科目ID: code, name
  std::set<std::string> credit;  // the codes of the 贷 accounts, which the second statement changes
  const platform::ValueArray read = QVN_J_RWT::QueryRows(
      *db_, "select 科目ID, 科目编码, 科目名称, 余额方向 from qvnkjkm order by 科目编码 desc");
  for (int r = 0; r < read.Rows(); ++r) {
    rows[read.At(0, r).ToText()] = {read.At(1, r).ToText(), read.At(2, r).ToText()};
    if (read.At(3, r).ToText() == "贷") credit.insert(read.At(1, r).ToText());
  }
  ASSERT_GT(credit.size(), 10u);
  ASSERT_LT(credit.size(), rows.size());
  const std::size_t before = Entries().size();
  InTransaction(
      {"update qvnkjkm set 科目名称=科目名称||'·'||科目编码", "update qvnkjkm set 余额方向='借'"});
  const std::vector<host::LogEntry> all = Entries();
  ASSERT_EQ(all.size(), before + rows.size() + credit.size());
  std::set<std::string> renamed, turned;
  for (std::size_t i = before; i < all.size(); ++i) {
    const host::LogEntry& e = all[i];
    SCOPED_TRACE(e.object_id);
    ASSERT_EQ(rows.count(e.object_id), 1u);
    const auto& [code, name] = rows[e.object_id];
    EXPECT_EQ(e.code, code);
    EXPECT_EQ(e.name, name + "·" + code);  // the name after the change
    if (i < before + rows.size()) {
      EXPECT_EQ(e.change, "科目名称: " + name + " → " + name + "·" + code);
      renamed.insert(code);
    } else {
      EXPECT_EQ(e.change, "余额方向: 贷 → 借");
      turned.insert(code);
    }
  }
  EXPECT_EQ(renamed.size(), rows.size());
  EXPECT_EQ(turned, credit);
  EXPECT_TRUE(host::VerifyOperationLog(*db_).intact);
}

// A transaction of more entries than the sealing reads at a time (it seals big ones a block
// at a time, so its memory stays bounded): every one is sealed, the chain whole.
TEST_P(OperationLog, ATransactionOfManyBlocksOfEntriesIsSealedWhole) {
  const std::size_t before = Entries().size();
  constexpr int kRows = 45001;
  InTransaction(
      {"insert into qvnkjkm (科目ID, 科目编码, 科目名称, 级次) with recursive "
       "n(i) as (select 1 union all select i + 1 from n where i < " +
       std::to_string(kRows) + ") select 900000 + i, '9' || (100000 + i), '批量' || i, 2 from n"});
  const std::vector<host::LogEntry> all = Entries();
  ASSERT_EQ(all.size(), before + kRows);
  EXPECT_EQ(all.back().code, "9" + std::to_string(100000 + kRows));
  const host::LogCheck check = host::VerifyOperationLog(*db_);
  EXPECT_TRUE(check.intact) << check.problem << check.error;
  EXPECT_EQ(check.entries, static_cast<int64_t>(all.size()));
  EXPECT_EQ(check.last_hash, all.back().hash);
}

TEST_P(OperationLog, AnOperationNamedForATransactionMarksItsEntriesOnly) {
  db_->NextOperation("导入", "chart.csv");
  InTransaction({"update qvnkjkm set 助忆词='xj' where 科目编码='1001'"});
  InTransaction({"update qvnkjkm set 助忆词='yh' where 科目编码='1002'"});
  const std::vector<host::LogEntry> all = Entries({.code_prefix = "100"});
  ASSERT_GE(all.size(), 2u);
  const host::LogEntry& imported = all[all.size() - 2];
  EXPECT_EQ(imported.operation, "导入");
  EXPECT_EQ(imported.file, "chart.csv");
  EXPECT_EQ(all.back().operation, "");
  EXPECT_EQ(all.back().file, "");
}

TEST_P(OperationLog, ARolledBackChangeLeavesNoEntryAndAWriteOutsideATransactionIsLogged) {
  const std::size_t before = Entries().size();
  ASSERT_TRUE(db_->BeginTrans());
  ASSERT_EQ(QVN_J_RWT::RunStatement(*db_, "delete from qvnkjkm where 科目编码='1001'"), "");
  ASSERT_TRUE(db_->RollbackTrans());
  EXPECT_EQ(Entries().size(), before);
  ASSERT_EQ(QVN_J_RWT::RunStatement(*db_, "update qvnkjkm set 助忆词='x' where 科目编码='1001'"),
            "");
  const std::vector<host::LogEntry> all = Entries();
  ASSERT_EQ(all.size(), before + 1);
  EXPECT_NE(all.back().program, "程序外");
  EXPECT_TRUE(host::VerifyOperationLog(*db_).intact);
}

TEST_P(OperationLog, TheStoreRefusesToChangeOrDeleteAnEntry) {
  const std::size_t before = Entries().size();
  EXPECT_NE(QVN_J_RWT::RunStatement(*db_, "update qvnczrz set 名称='假' where 编码='1001'")
                .find("操作日志的条目不能修改"),
            std::string::npos);
  EXPECT_NE(QVN_J_RWT::RunStatement(*db_, "update qvnczrz set 哈希='00' where 编码='1001'")
                .find("操作日志的条目不能修改"),
            std::string::npos);
  EXPECT_NE(QVN_J_RWT::RunStatement(*db_, "delete from qvnczrz where 编码='1001'")
                .find("操作日志的条目不能删除"),
            std::string::npos);
  // Nor an entry's seal.
  EXPECT_NE(
      QVN_J_RWT::RunStatement(*db_, "update qvnczfc set 哈希='00'").find("操作日志的条目不能修改"),
      std::string::npos);
  EXPECT_NE(QVN_J_RWT::RunStatement(*db_, "delete from qvnczfc").find("操作日志的条目不能删除"),
            std::string::npos);
  EXPECT_EQ(Entries().size(), before);
  EXPECT_TRUE(host::VerifyOperationLog(*db_).intact);
}

// A store made before the seal table keeps each entry's hash in the entry: it is read,
// checked and written as it is, and its first write's upgrade moves the hashes to the seal
// table, every entry and hash kept, the new entries chained on.
TEST_P(OperationLog, ALogOfTheOlderLayoutWorksAndTheFirstWritesUpgradeMovesItsHashes) {
  ASSERT_EQ(testsupport::MakeLogOlder(store_), "");
  const auto hashes = [this] {
    std::vector<std::string> out;
    for (const host::LogEntry& e : Entries()) out.push_back(e.hash);
    return out;
  };
  const std::vector<std::string> before = hashes();
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(before.back().size(), 64u);
  EXPECT_FALSE(host::OperationLogIsCurrent(*db_));
  EXPECT_TRUE(host::VerifyOperationLog(*db_).intact);
  InTransaction({"update qvnkjkm set 助忆词='旧' where 科目编码='1001'"});
  const std::vector<std::string> written = hashes();
  ASSERT_EQ(written.size(), before.size() + 1);
  EXPECT_EQ(written.back().size(), 64u);
  EXPECT_TRUE(host::VerifyOperationLog(*db_).intact);

  ASSERT_TRUE(db_->BeginTrans());
  bool upgraded = false;
  ASSERT_EQ(QVN_J_RWT::MakeStoreCurrent(*db_, &upgraded), "");
  ASSERT_TRUE(db_->CommitTrans()) << db_->LastError().Description();
  EXPECT_TRUE(host::OperationLogIsCurrent(*db_));
  EXPECT_EQ(hashes(), written);
  InTransaction({"update qvnkjkm set 助忆词='新' where 科目编码='1001'"});
  const host::LogCheck check = host::VerifyOperationLog(*db_);
  EXPECT_TRUE(check.intact) << check.problem;
  EXPECT_EQ(check.entries, static_cast<int64_t>(written.size()) + 1);
  EXPECT_EQ(QVN_J_RWT::QueryScalar(*db_, "select count(*) from qvnczfc").ToNumber(),
            static_cast<double>(written.size()) + 1);
}

TEST_P(OperationLog, TheCheckNamesTheFirstEntryChangedRemovedMovedOrWrittenOutside) {
  // Each case on a store of its own: what a tamperer does, the entry the check must name
  // (its position among the entries before the tampering) and the words of the problem.
  struct Case {
    const char* what;
    std::size_t nth;  // the entry named, by its place before the tampering
    const char* words;
  } cases[] = {
      {"change", 3, "与哈希链不符"},
      {"remove", 3, "与哈希链不符"},
      {"swap", 2, "与哈希链不符"},
      {"outside", 0, "程序外"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestStore s(GetParam().engine, TestStore::Place::File);
    ASSERT_EQ(chart::CreateStoreFromTemplate(s.Target(), "small-enterprise-2013", "4222"), "");
    auto db = s.Open(GetParam().driver);
    const std::vector<host::LogEntry> all = EntriesOf(*db);
    const std::string what = c.what;
    const std::string id2 = std::to_string(all[2].id), id3 = std::to_string(all[3].id);
    int64_t named = all[c.nth].id;
    if (what == "change") {
      Tamper(s, "update qvnczrz set 名称='改过' where 日志ID=" + id3);
    } else if (what == "remove") {
      Tamper(s, "delete from qvnczrz where 日志ID=" + id2);
    } else if (what == "swap") {
      Tamper(s, "update qvnczrz set 编码 = case 日志ID when " + id2 + " then '" + all[3].code +
                    "' else '" + all[2].code + "' end where 日志ID in (" + id2 + "," + id3 + ")");
    } else {
      Outside(s, "update qvnkjkm set 助忆词='外' where 科目编码='1001'");
      named = EntriesOf(*db).back().id;
    }
    const host::LogCheck check = host::VerifyOperationLog(*db);
    EXPECT_FALSE(check.intact);
    EXPECT_EQ(check.first_bad, named);
    EXPECT_NE(check.problem.find(c.words), std::string::npos) << check.problem;
    EXPECT_NE(check.problem.find("日志ID " + std::to_string(named)), std::string::npos)
        << check.problem;
  }
}

TEST_P(OperationLog, QueriesFilterByClerkTimeCodeActionAndText) {
  db_->OperatorName("李出纳");
  InTransaction({"update qvnkjkm set 是否使用=0 where 科目编码='1002'",
                 "update qvnkjkm set 科目名称='银行存款（基本户）' where 科目编码='1002'"});
  const auto codes = [](const std::vector<host::LogEntry>& v) {
    std::vector<std::string> out;
    for (const auto& e : v) out.push_back(e.action + " " + e.code);
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(codes(Entries({.clerk = "李出纳"})), (V{"停用 1002", "修改 1002"}));
  EXPECT_EQ(codes(Entries({.clerk = "李出纳", .action = "停用"})), (V{"停用 1002"}));
  EXPECT_EQ(codes(Entries({.clerk = "李出纳", .text = "基本户"})), (V{"修改 1002"}));
  EXPECT_EQ(codes(Entries({.code_prefix = "1002", .action = "停用"})), (V{"停用 1002"}));
  EXPECT_EQ(codes(Entries({.code_prefix = "%", .action = "停用"})), V{});  // literal, no pattern
  const std::string today = Entries().back().time.substr(0, 10);
  EXPECT_EQ(Entries({.from = today, .to = today}).size(), Entries().size());
  EXPECT_EQ(Entries({.to = "2000-01-01"}).size(), 0u);
  EXPECT_EQ(codes(Entries({.limit = 1})), (V{"修改 1002"}));
}

// Polls db for another client's change for up to 2 s (a notification takes a moment).
bool HearsAChange(host::Database& db) {
  for (int i = 0; i < 200; ++i) {
    if (db.StoreChanged()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST_P(OperationLog, AClientHearsTheOthersCommitsNotItsOwnAndReadsTheEntriesAfterTheLastSeen) {
  auto other = store_.Open(GetParam().driver);
  EXPECT_FALSE(db_->StoreChanged());  // starts watching
  const int64_t seen = Entries({.limit = 1}).back().id;
  // Its own commit, and another client's rolled-back transaction: nothing to hear.
  InTransaction({"update qvnkjkm set 助忆词='a' where 科目编码='1001'"});
  ASSERT_TRUE(other->BeginTrans());
  ASSERT_EQ(QVN_J_RWT::RunStatement(*other, "update qvnkjkm set 助忆词='b' where 科目编码='1002'"),
            "");
  ASSERT_TRUE(other->RollbackTrans());
  EXPECT_FALSE(HearsAChange(*db_));
  // The other client's commit, then another program's.
  ASSERT_EQ(QVN_J_RWT::RunStatement(*other, "update qvnkjkm set 助忆词='c' where 科目编码='1002'"),
            "");
  EXPECT_TRUE(HearsAChange(*db_));
  EXPECT_FALSE(db_->StoreChanged());  // heard once
  Outside(store_, "update qvnkjkm set 助忆词='d' where 科目编码='1012'");
  EXPECT_TRUE(HearsAChange(*db_));
  const std::vector<host::LogEntry> after = Entries({.after_id = seen});
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0].code, "1001");
  EXPECT_EQ(after[1].code, "1002");
  EXPECT_EQ(after[2].code, "1012");
  EXPECT_TRUE(db_->MadeOperation(after[0].operation_id));
  EXPECT_FALSE(db_->MadeOperation(after[1].operation_id));
  EXPECT_TRUE(other->MadeOperation(after[1].operation_id));
  EXPECT_FALSE(db_->MadeOperation(after[2].operation_id));  // "": none of its own
  EXPECT_EQ(Entries({.after_id = after.back().id}).size(), 0u);
}

// A lost server session missed what was committed meanwhile: the first look after the
// reconnection says so, and the new session is heard again.
class OperationLogOnServer : public OperationLog {};

TEST_P(OperationLogOnServer, AfterALostSessionTheNextLookSaysTheStoreMayHaveChanged) {
  EXPECT_FALSE(db_->StoreChanged());
  const platform::Value pid = db_->CreateCommand("select pg_backend_pid()").ExecuteScalar();
  ASSERT_EQ(
      testsupport::PgExecute(store_.Target(), "select pg_terminate_backend(" + pid.ToText() + ")"),
      "");
  EXPECT_TRUE(HearsAChange(*db_));
  EXPECT_FALSE(db_->StoreChanged());
  Outside(store_, "update qvnkjkm set 助忆词='e' where 科目编码='1001'");
  EXPECT_TRUE(HearsAChange(*db_));
}

INSTANTIATE_TEST_SUITE_P(Engines, OperationLog, testsupport::EveryEngine(),
                         testsupport::StoreCaseName);
INSTANTIATE_TEST_SUITE_P(Engines, OperationLogOnServer, ::testing::ValuesIn(testsupport::PgCases()),
                         testsupport::StoreCaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(OperationLogOnServer);

}  // namespace
}  // namespace chart_test
