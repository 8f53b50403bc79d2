/*
 * Keeps a store's code rule as one row of the settings table and copes with stores that have none.
 * Reading tries that row first and falls back to kLegacyCodeRule, with has_table and stored
 * telling the cases apart. WriteStoreCodeRule only runs its statements, so the caller's
 * transaction holds them together, while UpgradeLegacyStore brings its own through InTransaction.
 * CodesOffRule collects the accounts that do not fit a rule, and OffRuleWarning turns its result
 * into text.
 */
#include "apps/chart/store_settings.h"

#include "apps/chart/import_write.h"
#include "control/account/code_rule.h"
#include "control/account/schema.h"
#include "control/account/sql_literal.h"
#include "control/account/store_query.h"
#include "host/Database.h"
#include "platform/Value.h"

namespace chart {
namespace {

using QVN_J_RWT::kCodeRuleSetting;
using QVN_J_RWT::SqlText;

std::string RuleQuery() {
  return "select 设置值 from qvnxtsz where 设置项=" + SqlText(kCodeRuleSetting);
}

}  // namespace

StoreCodeRule ReadStoreCodeRule(host::Database& db) {
  StoreCodeRule r;
  host::Recordset rs = db.CreateCommand(RuleQuery()).OpenRecordset();
  if (db.LastError().Description().empty()) {
    r.has_table = true;
    // No row, or a row with a null value, counts as no stored rule: has_table stays true, stored
    // stays false and the legacy rule is answered below.
    if (!rs.IsEOF() && !rs.Fields(0).Value().IsNull()) {
      r.stored = true;
      // The stored text is outside data: a rule no code can follow is refused, naming it.
      const std::string stored = rs.Fields(0).Value().ToText();
      if (r.error = QVN_J_RWT::CodeRuleProblem(stored); r.error.empty()) r.rule = stored;
      return r;
    }
  } else {
    // No settings table, or no store at all: the account table tells which.
    db.CreateCommand("select count(*) from qvnkjkm where 1=0").OpenRecordset();
    // The query matches no account, so only its failure matters: an error here means the account
    // table cannot be read either, and rule stays "".
    if (std::string e = db.LastError().Description(); !e.empty()) {
      r.error = e;
      return r;
    }
  }
  r.rule = kLegacyCodeRule;
  return r;
}

std::string WriteStoreCodeRule(host::Database& db, std::string_view rule) {
  // The row is changed where it is, so the operation log shows one change of the rule.
  const std::string key = SqlText(kCodeRuleSetting);
  // An update that matches no row is no error; the insert below then adds the row, and adds
  // nothing when the update found one.
  if (std::string e = QVN_J_RWT::RunStatement(
          db, "update qvnxtsz set 设置值=" + SqlText(rule) + " where 设置项=" + key);
      !e.empty())
    return e;
  return QVN_J_RWT::RunStatement(
      db, "insert into qvnxtsz (设置项,设置值) select " + key + "," + SqlText(rule) +
              " where not exists (select 1 from qvnxtsz where 设置项=" + key + ")");
}

std::string UpgradeLegacyStore(host::Database& db) {
  return InTransaction(db, [&] {
    bool upgraded = false;
    return QVN_J_RWT::MakeStoreCurrent(db, &upgraded);
  });
}

std::string UpgradeNote() {
  return "账套中原无编码规则，已记下编码规则 " + std::string(kLegacyCodeRule);
}

OffRuleCodes CodesOffRule(host::Database& db, std::string_view rule, std::size_t limit) {
  OffRuleCodes out;
  const bool read_all = db.ReadRows("select 科目编码 from qvnkjkm order by 科目编码",
                                    [&](const host::StreamedRow& row) {
                                      std::string code = host::CellValue(row.at(0)).ToText();
                                      if (QVN_J_RWT::CheckCodeLevel(code, rule).level != 0) return;
                                      // Codes past the limit are still counted, so total can
                                      // exceed first.size().
                                      if (out.first.size() < limit)
                                        out.first.push_back(std::move(code));
                                      ++out.total;
                                    });
  if (!read_all) throw QVN_J_RWT::StoreError(db.LastError().Description());
  return out;
}

std::string OffRuleWarning(std::string_view rule, const OffRuleCodes& codes) {
  if (codes.total == 0) return {};
  std::string s = "账套中有科目编码不符合编码规则 " + std::string(rule) + "：";
  for (std::size_t i = 0; i < codes.first.size(); ++i) s += (i ? "、" : "") + codes.first[i];
  // With three codes found and a limit of two, the list of two is followed by " 等共 3 个".
  if (codes.total > codes.first.size()) s += " 等共 " + std::to_string(codes.total) + " 个";
  return s + "。账套未作任何修改。";
}

}  // namespace chart
