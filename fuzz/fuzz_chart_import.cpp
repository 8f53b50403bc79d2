// A chart file's reading and checking on arbitrary bytes, against a small store (a few
// accounts and reference names, made in memory without a database) under the rule 4222: reading
// never fails other than with a message; every row read is either taken or rejected once, a
// rejection names a line of the file; every account taken fits the rule at its 级次, is new, and
// has its parent stored or taken before it.
#include <cstdint>
#include <set>
#include <string>

#include "apps/chart/csv_read.h"
#include "apps/chart/import_plan.h"
#include "apps/chart/store_snapshot.h"
#include "apps/chart/text_decode.h"
#include "control/account/account_record.h"
#include "control/account/code_rule.h"
#include "fuzz_check.h"
#include "host/CodeRuleCalc.h"

namespace {

using fuzz::Check;

constexpr const char* kRule = "4222";

QVN_J_RWT::AccountRecord Stored(const char* code, int32_t category, int32_t level, int32_t detail) {
  QVN_J_RWT::AccountRecord r;
  r.科目编码 = code;
  r.科目名称 = code;
  r.科目类别ID = category;
  r.级次 = level;
  r.是否明细 = detail;
  return r;
}

const chart::StoreSnapshot& SmallStore() {
  static const chart::StoreSnapshot snapshot = [] {
    chart::StoreSnapshot s;
    for (auto r : {Stored("1001", 1, 1, 0), Stored("100101", 1, 2, 1), Stored("2001", 3, 1, 1)})
      s.accounts.emplace(r.科目编码, r);
    s.categories = {{"流动资产", {1, 100, "借"}}, {"流动负债", {3, 200, "贷"}}};
    s.category_base = {{1, 100}, {3, 200}};
    s.currency_kinds = {{"不核算外币", 0}, {"核算单一外币", 1}};
    s.currencies = {{"美元", 1}};
    s.items = {{"客户", 1}};
    s.units = {{"个", 1}};
    return s;
  }();
  return snapshot;
}

void CheckTaken(const chart::ImportPlan& plan, const chart::StoreSnapshot& store) {
  host::CodeRuleCalc calc;
  std::set<std::string> taken;
  for (const auto& r : plan.inserts) {
    const int level = QVN_J_RWT::CheckCodeLevel(r.科目编码, kRule).level;
    Check(level > 0 && level == r.级次, "a new account's level is its code's");
    Check(!store.accounts.contains(r.科目编码), "a new account's code is not stored");
    Check(taken.insert(r.科目编码).second, "a code is taken once");
    const std::string parent = calc.ParentCode(r.科目编码, kRule);
    Check(parent.empty() || store.accounts.contains(parent) || taken.contains(parent),
          "a new account's parent is stored or taken before it");
  }
  Check(plan.updates.empty(), "without update no stored account changes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text =
      chart::DecodeChartText(std::string_view(reinterpret_cast<const char*>(data), size));
  Check(chart::IsValidUtf8(text), "the decoded text is UTF-8");
  chart::ChartTable table;
  std::string error;
  if (!chart::ReadChartCsv(text, table, error)) {
    Check(!error.empty(), "a refused file says why");
    return 0;
  }
  if (!chart::HeaderProblem(table).empty()) return 0;
  const chart::StoreSnapshot& store = SmallStore();
  const chart::ImportPlan plan = chart::PlanImport(table, store, kRule, false);
  Check(plan.inserts.size() + plan.rejections.size() == plan.rows,
        "every row is taken or rejected once");
  int last_line = 1;  // LF, CR LF and a lone CR each end a line
  for (std::size_t i = 0; i < text.size(); ++i)
    last_line +=
        text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
  for (const auto& r : plan.rejections)
    Check(r.line >= 2 && r.line <= last_line && !r.reason.empty(),
          "a rejection names a data line and a reason");
  CheckTaken(plan, store);
  return 0;
}
