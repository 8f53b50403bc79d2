/*
 * Gives a new store its tables and indexes, and brings an older one up to date inside the caller's
 * transaction. EnsureRowVersion probes for the version column and the log and hands over to
 * MakeStoreCurrent when one is missing; that function runs its steps in a fixed order and stops at
 * the first failure. Errors are not thrown here: they are read from the database's LastError and
 * returned as text, where an empty text means success.
 */
#include "control/account/schema.h"

#include "control/account/sql_literal.h"
#include "control/account/store_log.h"
#include "control/account/store_query.h"
#include "host/Database.h"
#include "host/operation_log.h"

namespace QVN_J_RWT {

std::string_view SettingsTableStatement() {
  return "CREATE TABLE IF NOT EXISTS qvnxtsz (设置项 TEXT NOT NULL PRIMARY KEY, 设置值 TEXT NOT "
         "NULL)";
}

namespace {

// Adds the row version to an account table made before it; its triggers come with the log.
std::string AddRowVersionWhereMissing(host::Database& db) {
  if (StoreHasRowVersion(db)) return "";
  // A false above means either a missing column or an unreadable table; the error text tells them
  // apart, so ALTER TABLE is not tried after a failed read.
  if (std::string e = db.LastError().Description(); !e.empty()) return e;
  // The default lets a NOT NULL column join a table that already has rows: existing accounts start
  // at version 0.
  return RunStatement(db, "ALTER TABLE qvnkjkm ADD COLUMN " + std::string(kRowVersionColumn) +
                              " BIGINT NOT NULL DEFAULT 0");
}

}  // namespace

bool StoreHasRowVersion(host::Database& db) {
  // The condition is never true, so no account is read, yet the recordset still carries the column
  // names.
  host::Recordset rs = db.CreateCommand("select * from qvnkjkm where 1=0").OpenRecordset();
  if (!db.LastError().Description().empty()) return false;
  for (int32_t i = 0; i < rs.FieldCount(); ++i)
    if (rs.FieldName(i) == kRowVersionColumn) return true;
  return false;
}

std::string EnsureRowVersion(host::Database& db) {
  // Without the column, && skips the log check, so LastError below still belongs to the column
  // probe.
  if (StoreHasRowVersion(db) && host::OperationLogIsCurrent(db)) return "";
  if (std::string e = db.LastError().Description(); !e.empty()) return e;  // not read at all
  bool upgraded = false;
  return MakeStoreCurrent(db, &upgraded);
}

bool StoreShapeIsCurrent(host::Database& db) {
  return host::OperationLogIsCurrent(db) && StoreHasRowVersion(db);
}

std::string MakeStoreCurrent(host::Database& db, bool* upgraded) {
  *upgraded = false;
  for (std::string_view create :
       {SettingsTableStatement(), CategoryCodeIndexStatement(), CategoryOrderIndexStatement()})
    if (std::string e = RunStatement(db, std::string(create)); !e.empty()) return e;
  // The column goes in before the log, since LoggedTables names it as the version of qvnkjkm; the
  // rule goes in after the log, so that its insertion is recorded.
  if (std::string e = AddRowVersionWhereMissing(db); !e.empty()) return e;
  if (std::string e = CreateStoreLog(db); !e.empty()) return e;
  const std::string key = SqlText(kCodeRuleSetting);
  // Inserts one row or none: with a rule already stored the count is 0 and *upgraded stays false,
  // whatever that rule's text is.
  const int64_t stored =
      db.CreateCommand("insert into qvnxtsz (设置项,设置值) select " + key + "," +
                       SqlText(kLegacyCodeRule) +
                       " where not exists (select 1 from qvnxtsz where 设置项=" + key + ")")
          .Execute();
  if (std::string e = db.LastError().Description(); !e.empty()) return e;
  *upgraded = stored > 0;
  return "";
}

std::string_view CategoryCodeIndexStatement() {
  // With category and length fixed, the entries stand in code order, so the highest code is the
  // last of its range.
  return "CREATE INDEX IF NOT EXISTS qvnkjkm_类别编码长度 ON qvnkjkm (科目类别ID, "
         "length(科目编码), "
         "科目编码)";
}

std::string_view CategoryOrderIndexStatement() {
  return "CREATE INDEX IF NOT EXISTS qvnkjkm_类别编码 ON qvnkjkm (科目类别ID, 科目编码)";
}

const std::vector<std::string>& SchemaStatements() {
  // Built once, on the first call. Each table comes before its indexes, and 版本 stands last, where
  // ADD COLUMN also puts it in an upgraded store.
  static const std::vector<std::string> kStatements = {
      "CREATE TABLE qvnkjkm ("
      "科目ID INTEGER NOT NULL PRIMARY KEY, 科目编码 TEXT COLLATE BINARY NOT NULL,"
      " 科目名称 TEXT NOT NULL,"
      " 助忆词 TEXT NOT NULL DEFAULT '', 余额方向 TEXT NOT NULL DEFAULT '借',"
      " 科目类别ID INTEGER NOT NULL DEFAULT -1, 核算币别种类ID INTEGER NOT NULL DEFAULT 0,"
      " 币种ID INTEGER NOT NULL DEFAULT -1, 是否明细 INTEGER NOT NULL DEFAULT 1,"
      " 是否使用 INTEGER NOT NULL DEFAULT 1, 级次 INTEGER NOT NULL DEFAULT 1,"
      " 是否系统科目 INTEGER NOT NULL DEFAULT 0, 是否期末调汇 INTEGER NOT NULL DEFAULT 0,"
      " 核算项目ID INTEGER NOT NULL DEFAULT -1,"
      " 是否数量金额辅助核算 INTEGER NOT NULL DEFAULT 0, 数量单位ID INTEGER NOT NULL DEFAULT -1,"
      " 是否往来核算 INTEGER NOT NULL DEFAULT 0, 是否存货科目 INTEGER NOT NULL DEFAULT 0,"
      " 是否结算科目 INTEGER NOT NULL DEFAULT 0, 是否出日记帐 INTEGER NOT NULL DEFAULT 0,"
      " 是否现金科目 INTEGER NOT NULL DEFAULT 0, 是否多核算 INTEGER NOT NULL DEFAULT 0,"
      " 是否核算往来单位 INTEGER NOT NULL DEFAULT 0, 是否核算部门 INTEGER NOT NULL DEFAULT 0,"
      " 是否核算职员 INTEGER NOT NULL DEFAULT 0, 是否出银行帐 INTEGER NOT NULL DEFAULT 0,"
      " 是否核算客户 INTEGER NOT NULL DEFAULT 0, 是否核算供应商 INTEGER NOT NULL DEFAULT 0,"
      " 是否核算项目 INTEGER NOT NULL DEFAULT 0, 科目性质 TEXT NOT NULL DEFAULT '',"
      " 帐页格式 TEXT NOT NULL DEFAULT '', 项目类别编码 TEXT NOT NULL DEFAULT '',"
      " 是否项目核算 INTEGER NOT NULL DEFAULT 0, 版本 BIGINT NOT NULL DEFAULT 0)",
      "CREATE UNIQUE INDEX qvnkjkm_科目编码 ON qvnkjkm (科目编码)",
      "CREATE INDEX qvnkjkm_编码长度 ON qvnkjkm (length(科目编码), 科目编码)",
      std::string(CategoryCodeIndexStatement()),
      std::string(CategoryOrderIndexStatement()),
      "CREATE TABLE qvnbz (币种ID INTEGER NOT NULL PRIMARY KEY, 外币名称 TEXT NOT NULL,"
      " 外币代号 TEXT NOT NULL)",
      "CREATE TABLE qvnjldw (单位ID INTEGER NOT NULL PRIMARY KEY, 名称 TEXT NOT NULL,"
      " 代码 TEXT NOT NULL)",
      "CREATE TABLE qvnkmlb (类别编号 INTEGER NOT NULL PRIMARY KEY, 科目类别 TEXT NOT NULL,"
      " 基类编号 INTEGER NOT NULL, 记帐方向 TEXT NOT NULL, 是否现金存在 INTEGER NOT NULL DEFAULT "
      "0)",
      "CREATE INDEX qvnkmlb_基类编号 ON qvnkmlb (基类编号)",
      "CREATE TABLE qvnhsbbzl (编号 INTEGER NOT NULL PRIMARY KEY, 币别种类 TEXT NOT NULL)",
      "CREATE TABLE qvnhshm (项目ID INTEGER NOT NULL PRIMARY KEY, 核算项目 TEXT NOT NULL,"
      " 编号 TEXT NOT NULL)",
      std::string(SettingsTableStatement()),
  };
  return kStatements;
}

}  // namespace QVN_J_RWT
