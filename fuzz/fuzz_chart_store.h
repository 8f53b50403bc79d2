// The small store the chart import targets check against (a few accounts and reference
// names, made in memory without a database, under the rule 4222), and the properties every
// plan of an import must have, whichever reader read the file. Header-only.
#pragma once

#include <set>
#include <string>
#include <utility>

#include "apps/chart/import_plan.h"
#include "apps/chart/store_snapshot.h"
#include "apps/chart/text_decode.h"
#include "control/account/account_record.h"
#include "control/account/code_rule.h"
#include "fuzz_check.h"
#include "host/CodeRuleCalc.h"

namespace fuzz {

inline constexpr const char* kRule = "4222";

inline QVN_J_RWT::AccountRecord Stored(const char* code, int32_t category, int32_t level,
                                       int32_t detail) {
  QVN_J_RWT::AccountRecord r;
  r.科目编码 = code;
  r.科目名称 = code;
  r.科目类别ID = category;
  r.级次 = level;
  r.是否明细 = detail;
  return r;
}

inline const chart::StoreSnapshot& SmallStore() {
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

// Valid UTF-8 holding no control character but tab and line breaks, and no U+FFFD.
inline bool IsCleanText(const std::string& s) {
  if (!chart::IsValidUtf8(s) || s.find("\xEF\xBF\xBD") != std::string::npos) return false;
  for (const char c : s) {
    const auto b = static_cast<unsigned char>(c);
    if ((b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b == 0x7F) return false;
  }
  return true;
}

inline void CheckTaken(const chart::ImportPlan& plan, const chart::StoreSnapshot& store) {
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
    Check(IsCleanText(r.科目名称) && IsCleanText(r.助忆词), "a new account's texts are clean");
  }
  Check(plan.updates.empty(), "without update no stored account changes");
}

// Every row is taken or rejected, once: no row is both, and none is rejected twice (the
// rejections of a workbook are told apart by their sheet).
inline void CheckCounts(const chart::ImportPlan& plan) {
  Check(plan.inserts.size() + plan.rejections.size() == plan.rows,
        "every row is taken or rejected once");
  std::set<std::pair<std::string, int>> lines;
  for (const auto& r : plan.rejections)
    Check(lines.emplace(r.sheet, r.line).second, "a row is rejected once");
}

}  // namespace fuzz
