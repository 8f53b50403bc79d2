// Changing a store's code rule: every account re-coded at once. Each segment of a code (the
// characters one level adds) keeps its number and is written at the new rule's width of that
// level with leading zeros (4222 → 4322: 100201 → 1002001), so the tree, the levels, the
// identifiers and everything but the codes stay; a narrower level is allowed only where every
// stored segment fits it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/store_roles.h"

namespace host {
class Database;
}

namespace chart {

// How many offending codes a refusal names before it gives only their count.
inline constexpr std::size_t kRuleChangeListed = 5;

// The code under to_rule of a code that is valid under from_rule (its level the first whose
// length it has), or nothing when it cannot be re-coded: a character other than 0-9, a length
// that is no level's of from_rule, more levels than to_rule has, or a segment whose number
// does not fit to_rule's width of its level. Pure: no store involved.
std::optional<std::string> RecodeAccountCode(std::string_view code, std::string_view from_rule,
                                             std::string_view to_rule);

struct CodeMapping {
  std::string old_code;
  std::string new_code;
};

// What changing the rule of a store would do.
struct RuleChangePlan {
  std::string from_rule;           // the store's rule now
  std::string to_rule;             // the rule asked for
  std::vector<CodeMapping> codes;  // every account, in the order of its old code
  std::size_t changed = 0;         // how many codes differ from their old form
  bool nothing_to_do = false;      // to_rule is the store's rule already
  bool settings_table = false;     // the store has its settings table (else it is made)
  std::string error;               // "" when the change can be made, else why not
};

// Reads every code of the store and works out its code under to_rule. A rule that a new store
// could not take, a code that fits no level of the current rule, more levels than to_rule has
// or a segment that does not fit give error, naming the rule and the first codes with their
// count. Reads only; to be run inside the caller's transaction when it is to be applied.
RuleChangePlan PlanRuleChange(host::Database& db, std::string_view to_rule);

// Writes every mapping of the plan as CSV (UTF-8 with a byte-order mark, CR LF lines): the
// header "原科目编码,新科目编码", then one line per account in old code order. The old file is
// kept when the write fails. Answers "" or the error text.
std::string WriteCodeMap(const RuleChangePlan& plan, const std::string& path);

struct RuleChangeResult {
  RuleChangePlan plan;
  std::string error;  // "" when the store now keeps the new rule and codes (or nothing was to do)
};

// Changes the store's rule in one transaction of its own, which holds the write lock from the
// reading of the codes to the commit: the plan (as PlanRuleChange), the codes, the settings
// table's rule. Nothing is written when the plan is refused, when the store is read-only or
// busy past its timeout, when the session's role may not change the settings (SettingsRefusal,
// checked before anything is sent), or when any statement fails (the store is then as it was).
// before_commit, when given, runs with the plan after the last statement and before the
// commit (the map of old to new codes is written there, so a change never lands without it);
// its error text rolls the change back.
using BeforeRuleCommit = std::function<std::string(const RuleChangePlan& plan)>;
RuleChangeResult ChangeCodeRule(host::Database& db, std::string_view to_rule,
                                const BeforeRuleCommit& before_commit = {});

// The refusal of a change of the store's settings to a session whose role may not make one.
std::string SettingsRefusal(const host::StoreRights& rights);

// The line that tells what a change did or would do: "编码规则 4222 → 4322：N 个科目编码改变".
std::string RuleChangeSummary(const RuleChangePlan& plan);

}  // namespace chart
