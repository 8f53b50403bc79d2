#include "apps/chart/rule_change.h"

#include <algorithm>
#include <array>

#include "apps/chart/import_write.h"
#include "apps/chart/store_settings.h"
#include "control/account/code_rule.h"
#include "control/account/schema.h"
#include "control/account/store_log.h"
#include "control/account/store_query.h"
#include "host/Database.h"
#include "host/operation_log.h"
#include "platform/files.h"
#include "platform/text.h"

namespace chart {
namespace {

using QVN_J_RWT::kMaxCodeLevels;

// The code lengths of a rule's levels 1..5, as the level algorithm sums them (a non-digit and
// a level beyond the rule add nothing).
std::array<int, kMaxCodeLevels + 1> LevelLengths(std::string_view rule) {
  std::array<int, kMaxCodeLevels + 1> s{};
  for (int i = 1; i <= kMaxCodeLevels; ++i) {
    const std::size_t at = static_cast<std::size_t>(i - 1);
    const char c = at < rule.size() ? rule[at] : '0';
    s[i] = s[i - 1] + (c >= '0' && c <= '9' ? c - '0' : 0);
  }
  return s;
}

// The level of a code of n characters: the first level with that length, 0 for none.
int LevelOfLength(const std::array<int, kMaxCodeLevels + 1>& s, int n) {
  for (int i = 1; i <= kMaxCodeLevels; ++i) {
    if (n == s[i]) return i;
    if (n < s[i]) return 0;
  }
  return 0;
}

int Levels(std::string_view rule) { return static_cast<int>(rule.size()); }

// Why codes cannot be re-coded: the first ones and their count.
struct Offenders {
  std::vector<std::string> first;
  std::size_t total = 0;
  void Add(const std::string& code) {
    if (first.size() < kRuleChangeListed) first.push_back(code);
    ++total;
  }
  std::string List() const {
    std::string s;
    for (const std::string& c : first) s += (s.empty() ? "" : "、") + platform::ShownText(c);
    if (total > first.size()) s += " 等";
    return s + "（共 " + std::to_string(total) + " 个）";
  }
};

// The new-code expression of the codes of one level, as SQL over 科目编码.
std::string LevelExpression(int level, const std::array<int, kMaxCodeLevels + 1>& from,
                            const std::array<int, kMaxCodeLevels + 1>& to) {
  std::string e;
  for (int i = 1; i <= level; ++i) {
    const int w = from[i] - from[i - 1];
    const int nw = to[i] - to[i - 1];
    std::string part;
    if (nw >= w) {
      if (nw > w) part = "'" + std::string(static_cast<std::size_t>(nw - w), '0') + "'";
      if (w > 0) {
        part += (part.empty() ? "" : " || ");
        part +=
            "substr(科目编码, " + std::to_string(from[i - 1] + 1) + ", " + std::to_string(w) + ")";
      }
    } else {
      part = "substr(科目编码, " + std::to_string(from[i - 1] + 1 + w - nw) + ", " +
             std::to_string(nw) + ")";
    }
    e += (e.empty() ? "" : " || ") + part;
  }
  return e;
}

// Whether every level of to is at least as wide as the same level of from (a widening), or
// none is wider (a narrowing).
bool Widens(const std::string& from, const std::string& to) {
  for (std::size_t i = 0; i < to.size() && i < from.size(); ++i)
    if (to[i] < from[i]) return false;
  return true;
}
bool Narrows(const std::string& from, const std::string& to) {
  for (std::size_t i = 0; i < to.size() && i < from.size(); ++i)
    if (to[i] > from[i]) return false;
  return true;
}

// The statements that re-code the store from one rule to another that widens or narrows it:
// one UPDATE per level whose codes change, each code written once. A widening goes from the
// deepest level up and a narrowing from the first level down, so a new code is never the
// code of a row still to be changed: the unique index on the code meets no duplicate on the
// way, and the operation log gets one 改编码 per account.
std::vector<std::string> MonotoneRecodeStatements(const std::string& from_rule,
                                                  const std::string& to_rule) {
  const auto from = LevelLengths(from_rule);
  const auto to = LevelLengths(to_rule);
  std::vector<std::string> out;
  for (int level = 1; level <= std::min(kMaxCodeLevels, Levels(to_rule)); ++level) {
    if (level > 1 && from[level] == from[level - 1]) continue;  // no code has this level
    if (LevelOfLength(from, from[level]) != level) continue;
    const std::string e = LevelExpression(level, from, to);
    if (e == "substr(科目编码, 1, " + std::to_string(from[level]) + ")") continue;  // unchanged
    out.push_back("UPDATE qvnkjkm SET 科目编码 = " + e +
                  " WHERE length(科目编码) = " + std::to_string(from[level]));
  }
  if (Widens(from_rule, to_rule)) std::reverse(out.begin(), out.end());
  return out;
}

// A change that widens some levels and narrows others goes through the rule of the wider
// width of each level: a widening, then a narrowing.
std::vector<std::string> RecodeStatements(const RuleChangePlan& plan) {
  const std::string& from = plan.from_rule;
  const std::string& to = plan.to_rule;
  if (Widens(from, to) || Narrows(from, to)) return MonotoneRecodeStatements(from, to);
  std::string wide = to;
  for (std::size_t i = 0; i < wide.size() && i < from.size(); ++i)
    wide[i] = std::max(wide[i], from[i]);
  std::vector<std::string> out = MonotoneRecodeStatements(from, wide);
  for (std::string& s : MonotoneRecodeStatements(wide, to)) out.push_back(std::move(s));
  return out;
}

std::string ApplyPlan(host::Database& db, const RuleChangePlan& plan) {
  if (plan.changed > 0) {
    for (const std::string& sql : RecodeStatements(plan))
      if (std::string e = QVN_J_RWT::RunStatement(db, sql); !e.empty()) return e;
  }
  return WriteStoreCodeRule(db, plan.to_rule);
}

}  // namespace

std::optional<std::string> RecodeAccountCode(std::string_view code, std::string_view from_rule,
                                             std::string_view to_rule) {
  if (!platform::IsAllDigits(code)) return std::nullopt;
  const auto from = LevelLengths(from_rule);
  const auto to = LevelLengths(to_rule);
  const int level = LevelOfLength(from, static_cast<int>(code.size()));
  if (level == 0 || level > Levels(to_rule)) return std::nullopt;
  std::string out;
  for (int i = 1; i <= level; ++i) {
    std::string_view seg = code.substr(static_cast<std::size_t>(from[i - 1]),
                                       static_cast<std::size_t>(from[i] - from[i - 1]));
    while (!seg.empty() && seg.front() == '0') seg.remove_prefix(1);
    const auto width = static_cast<std::size_t>(to[i] - to[i - 1]);
    if (seg.size() > width) return std::nullopt;
    out.append(width - seg.size(), '0');
    out += seg;
  }
  return out;
}

RuleChangePlan PlanRuleChange(host::Database& db, std::string_view to_rule) {
  RuleChangePlan plan;
  plan.to_rule = std::string(to_rule);
  if (plan.error = QVN_J_RWT::NewStoreCodeRuleProblem(to_rule); !plan.error.empty()) return plan;
  const StoreCodeRule current = ReadStoreCodeRule(db);
  if (!current.error.empty()) {
    plan.error = current.error;
    return plan;
  }
  plan.from_rule = current.rule;
  if (plan.from_rule == plan.to_rule) {
    plan.nothing_to_do = true;
    return plan;
  }
  const platform::ValueArray rows =
      QVN_J_RWT::QueryRows(db, "select 科目编码 from qvnkjkm order by 科目编码");
  const auto from = LevelLengths(plan.from_rule);
  Offenders off_rule, too_deep, too_wide;
  plan.codes.reserve(static_cast<std::size_t>(rows.Rows()));
  for (int r = 0; r < rows.Rows(); ++r) {
    std::string code = rows.At(0, r).ToText();
    const int level =
        platform::IsAllDigits(code) ? LevelOfLength(from, static_cast<int>(code.size())) : 0;
    std::optional<std::string> to = RecodeAccountCode(code, plan.from_rule, to_rule);
    if (level == 0)
      off_rule.Add(code);
    else if (level > Levels(to_rule))
      too_deep.Add(code);
    else if (!to)
      too_wide.Add(code);
    else {
      plan.changed += *to != code;
      plan.codes.push_back({std::move(code), std::move(*to)});
    }
  }
  const std::string head = "编码规则不能由“" + plan.from_rule + "”改为“" + plan.to_rule + "”：";
  if (off_rule.total)
    plan.error = head + "以下科目编码不符合现有编码规则：" + off_rule.List();
  else if (too_deep.total)
    plan.error = head + "新编码规则只有 " + std::to_string(Levels(to_rule)) +
                 " 级，以下科目编码的级次更多：" + too_deep.List();
  else if (too_wide.total)
    plan.error = head + "以下科目编码的某一级在新编码规则下位数不够：" + too_wide.List();
  if (!plan.error.empty()) plan.codes.clear();
  return plan;
}

std::string WriteCodeMap(const RuleChangePlan& plan, const std::string& path) {
  std::string out = "\xEF\xBB\xBF原科目编码,新科目编码\r\n";
  for (const CodeMapping& m : plan.codes) out += m.old_code + "," + m.new_code + "\r\n";
  try {
    platform::WriteFileReplacing(path, out);
  } catch (const std::exception& e) {
    return "对照表写入失败：" + std::string(e.what());
  }
  return {};
}

RuleChangeResult ChangeCodeRule(host::Database& db, std::string_view to_rule,
                                const BeforeRuleCommit& before_commit) {
  RuleChangeResult r;
  if (db.IsReadOnly()) {
    r.plan.to_rule = std::string(to_rule);
    r.error = "账套“" + db.DisplayName() + "”只能读取，不能修改编码规则";
    return r;
  }
  const host::StoreRights rights = host::RightsOf(db, QVN_J_RWT::StoreRoleTables());
  if (!rights.settings) {
    r.plan.to_rule = std::string(to_rule);
    r.error = rights.error.empty() ? SettingsRefusal(rights) : rights.error;
    return r;
  }
  db.NextOperation("修改编码规则为 " + std::string(to_rule));
  r.error = InTransaction(db, [&]() -> std::string {
    try {
      r.plan = PlanRuleChange(db, to_rule);
    } catch (const QVN_J_RWT::StoreError& e) {
      return e.what();
    }
    if (!r.plan.error.empty() || r.plan.nothing_to_do) return r.plan.error;
    // An older store gets its settings table and operation log first, so the log holds the
    // re-coding too (a current one is left alone: a role that may change the settings need
    // not be one that may change the store's shape).
    bool upgraded = false;
    if (!ReadStoreCodeRule(db).stored || !QVN_J_RWT::StoreShapeIsCurrent(db))
      if (std::string e = QVN_J_RWT::MakeStoreCurrent(db, &upgraded); !e.empty()) return e;
    if (std::string e = ApplyPlan(db, r.plan); !e.empty()) return e;
    return before_commit ? before_commit(r.plan) : std::string();
  });
  return r;
}

std::string SettingsRefusal(const host::StoreRights& rights) {
  return "角色“" + rights.who + "”不能修改账套的设置（编码规则、单位信息）：需要管理（admin）权限";
}

std::string RuleChangeSummary(const RuleChangePlan& plan) {
  if (plan.nothing_to_do) return "编码规则已是“" + plan.to_rule + "”，无需修改";
  return "编码规则“" + plan.from_rule + "”→“" + plan.to_rule + "”：" +
         std::to_string(plan.changed) + " 个科目编码改变（共 " + std::to_string(plan.codes.size()) +
         " 个科目）";
}

}  // namespace chart
