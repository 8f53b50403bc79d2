/*
 * Turns the compiled-in seed tables into SQL statements and runs them to make a demo store.
 * DemoStoreStatements puts the schema first, then the lookup rows, the code rule and the accounts,
 * which are parsed, marked and checked for children before they become inserts. CreateDemoStore
 * runs the list through a host::Database in one transaction; WriteDemoStoreFile runs it through a
 * SqliteFile and then opens the result as a host::Database to add the operation log.
 */
#include "apps/demostore/demo_store.h"

#include <filesystem>
#include <map>
#include <set>

#include "apps/demostore/seed_data.h"
#include "apps/demostore/sqlite_file.h"
#include "control/account/schema.h"
#include "control/account/store_log.h"
#include "control/account/sql_literal.h"
#include "host/Database.h"
#include "platform/text.h"

namespace demostore {
namespace {

using QVN_J_RWT::SqlNumber;
using QVN_J_RWT::SqlText;

// An INSERT of one seed row: number columns are those the table declares INTEGER.
std::string InsertRow(const std::string& table, const SeedTable& t,
                      const std::vector<std::string>& row, const std::set<std::string>& texts) {
  // cols and vals grow in step, so each value stands at its column's place. row must have a field
  // for every column of t.
  std::string cols, vals;
  for (std::size_t i = 0; i < t.columns.size(); ++i) {
    if (i) {
      cols += ',';
      vals += ',';
    }
    cols += t.columns[i];
    // A column not listed in texts is written as a whole number; the cast drops any fraction.
    vals += texts.count(t.columns[i])
                ? SqlText(row[i])
                : SqlNumber(static_cast<long long>(platform::NumericValue(row[i])));
  }
  return "INSERT INTO " + table + " (" + cols + ") VALUES (" + vals + ")";
}

struct Account {
  std::string code, name, direction;
  int category = -1;
  int level = 1;
  std::map<std::string, long long> numbers;  // every number column but 科目ID
};

int LevelUnder4222(const std::string& code) {
  // The first level takes four characters and each further level two, so taking 2 off makes every
  // level count as one pair.
  return static_cast<int>((platform::CharLength(code) - 2) / 2);  // 4, 6, 8, 10 -> 1..4
}

std::vector<Account> ChartAccounts(const SeedTable& categories) {
  std::map<std::pair<std::string, std::string>, int> category_id;  // (name, base) -> id
  // The key needs both fields, so categories of the same name under different bases stay apart.
  // The chart's rows are looked up by the same pair, and at() throws for a pair that is not in the
  // table.
  for (const auto& r : categories.rows) category_id[{r[1], r[2]}] = std::stoi(r[0]);
  const SeedTable chart = ParseTable(ChartFile());
  std::vector<Account> out;
  for (const auto& r : chart.rows) {
    Account a{r[0], r[1], r[4], category_id.at({r[3], r[2]}), LevelUnder4222(r[0]), {}};
    // Each letter found gives 1 and each one absent 0, so "JB" sets the first two columns to 1 and
    // the other three to 0.
    const std::string& flags = r[5];
    a.numbers["是否出日记帐"] = flags.find('J') != std::string::npos;
    a.numbers["是否出银行帐"] = flags.find('B') != std::string::npos;
    a.numbers["是否现金科目"] = flags.find('C') != std::string::npos;
    a.numbers["是否结算科目"] = flags.find('S') != std::string::npos;
    a.numbers["是否存货科目"] = flags.find('I') != std::string::npos;
    out.push_back(std::move(a));
  }
  return out;
}

// Applies one row of the marks file: an account code, a one-letter mark and a value that only F
// and Q use. An account may have several rows, whose effects add up. A code that matches no
// account changes nothing.
void ApplyMark(std::vector<Account>& accounts, const std::vector<std::string>& m) {
  const std::string& code = m[0];
  const std::string& mark = m[1];
  const long long value = static_cast<long long>(platform::NumericValue(m[2]));
  for (Account& a : accounts) {
    const bool self = a.code == code;
    // The one mark that reaches below its own account: D on 1001 also sets 是否使用 to 0 for 100101,
    // so it is tested before the accounts with other codes are skipped.
    if (mark == "D" && a.code.starts_with(code)) a.numbers["是否使用"] = 0;
    if (!self) continue;
    if (mark == "S") a.numbers["是否系统科目"] = 1;
    if (mark == "F") a.numbers["核算币别种类ID"] = 1, a.numbers["币种ID"] = value;
    if (mark == "A") a.numbers["核算币别种类ID"] = 111;
    if (mark == "X") a.numbers["是否期末调汇"] = 1;
    if (mark == "Q") a.numbers["是否数量金额辅助核算"] = 1, a.numbers["数量单位ID"] = value;
    if (mark == "C") a.numbers["是否核算客户"] = 1, a.numbers["是否往来核算"] = 1;
    if (mark == "V") a.numbers["是否核算供应商"] = 1, a.numbers["是否往来核算"] = 1;
    if (mark == "P") a.numbers["是否核算部门"] = 1;
    if (mark == "E") a.numbers["是否核算职员"] = 1;
  }
}

// An account is a detail account when no longer code begins with its own: with 1001 and 100101 in
// the list, 1001 gets 0 and 100101 gets 1. The list must be complete before this runs.
void MarkDetailAccounts(std::vector<Account>& accounts) {
  for (Account& a : accounts) {
    bool has_child = false;
    for (const Account& b : accounts)
      has_child = has_child || (b.code.size() > a.code.size() && b.code.starts_with(a.code));
    a.numbers["是否明细"] = has_child ? 0 : 1;
  }
}

std::string InsertAccount(long long id, const Account& a) {
  std::string cols = "科目ID,科目编码,科目名称,助忆词,余额方向,科目类别ID,级次";
  std::string vals = SqlNumber(id) + "," + SqlText(a.code) + "," + SqlText(a.name) + ",''," +
                     SqlText(a.direction) + "," + SqlNumber(a.category) + "," + SqlNumber(a.level);
  // Only columns that were given a number are named; for the others the table's own default
  // applies.
  for (const auto& [col, n] : a.numbers) {
    cols += "," + col;
    vals += "," + SqlNumber(n);
  }
  return "INSERT INTO qvnkjkm (" + cols + ") VALUES (" + vals + ")";
}

// The text columns of each lookup table. A table added to the reference file needs an entry here,
// even an empty one, because LookupTableStatements looks it up with at(), which throws when there
// is none.
const std::map<std::string, std::set<std::string>>& TextColumns() {
  static const std::map<std::string, std::set<std::string>> k = {
      {"qvnkmlb", {"科目类别", "记帐方向"}}, {"qvnbz", {"外币名称", "外币代号"}},
      {"qvnjldw", {"名称", "代码"}},         {"qvnhsbbzl", {"币别种类"}},
      {"qvnhshm", {"核算项目", "编号"}},
  };
  return k;
}

}  // namespace

std::vector<std::string> LookupTableStatements() {
  std::vector<std::string> out;
  for (const auto& [table, t] : ParseSections(ReferenceFile()))
    for (const auto& row : t.rows) out.push_back(InsertRow(table, t, row, TextColumns().at(table)));
  return out;
}

std::vector<std::string> DemoStoreStatements() {
  std::vector<std::string> out = QVN_J_RWT::SchemaStatements();
  for (std::string& s : LookupTableStatements()) out.push_back(std::move(s));
  out.push_back("insert into qvnxtsz (设置项,设置值) values (" +
                SqlText(QVN_J_RWT::kCodeRuleSetting) + "," + SqlText(kDemoCodeRule) + ")");
  std::vector<Account> accounts = ChartAccounts(ParseSections(ReferenceFile()).at("qvnkmlb"));
  // The marks wait until all accounts exist, since D must also find the lower-level ones.
  for (const auto& m : ParseTable(MarksFile()).rows) ApplyMark(accounts, m);
  MarkDetailAccounts(accounts);
  long long id = 0;
  // IDs run from 1 in the order of the chart file, so moving a row there changes the IDs of the
  // accounts after it.
  for (const Account& a : accounts) out.push_back(InsertAccount(++id, a));
  return out;
}

std::string CreateDemoStore(host::Database& db) {
  return RunInOneTransaction(db, DemoStoreStatements());
}

std::string RunInOneTransaction(host::Database& db, const std::vector<std::string>& statements) {
  if (!db.BeginTrans()) return db.LastError().Description();
  for (const std::string& s : statements) {
    db.CreateCommand(s).Execute();
    // Failure is read from LastError after each statement. The text is copied before the rollback,
    // which is itself a call on db and might change it.
    if (std::string e = db.LastError().Description(); !e.empty()) {
      db.RollbackTrans();
      return e;
    }
  }
  // The log is created after the statements have run, so the seed rows do not appear in it.
  if (std::string e = QVN_J_RWT::CreateStoreLog(db); !e.empty()) {
    db.RollbackTrans();
    return e;
  }
  if (!db.CommitTrans()) {
    std::string e = db.LastError().Description();
    db.RollbackTrans();
    return e;
  }
  return {};
}

std::string WriteDemoStoreFile(const std::string& path) {
  std::error_code ec;
  // Asked before SqliteFile opens the path, because afterwards a new file could not be told from
  // one that was already there.
  const bool existed = std::filesystem::exists(path, ec);
  std::string error;
  {
    // The block closes this connection before the store is opened again below.
    SqliteFile db(path);
    error = db.error();
    if (error.empty()) error = db.ExecuteAll(DemoStoreStatements());
    if (error.empty()) error = db.UseWriteAheadLog();
  }
  if (error.empty()) {
    host::Database store;
    // The statements are already in the file, so the empty list leaves only the operation log to
    // be created.
    error = store.Open(path) ? RunInOneTransaction(store, {}) : store.LastError().Description();
  }
  // A store cut short (a full disk) would be taken for a foreign file at the next start.
  if (!error.empty() && !existed) RemoveNewStoreFiles(path);
  return error;
}

}  // namespace demostore
