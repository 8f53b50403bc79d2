// The code rule a store keeps in its settings table (qvnxtsz, see control/account/schema.h),
// and what the host does with a store made before that table existed.
//
// Reading never changes the store. Writing runs inside the caller's transaction when one is
// open; the functions that need a transaction of their own say so.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "control/account/schema.h"

namespace host {
class Database;
}

namespace chart {

// The rule of a store that keeps none (the rule every such store was made with).
using QVN_J_RWT::kLegacyCodeRule;

struct StoreCodeRule {
  std::string rule;        // the stored rule, or kLegacyCodeRule when none is stored
  bool stored = false;     // the settings table holds the rule
  bool has_table = false;  // the settings table exists (it may still lack the rule)
  std::string error;       // "" on success; else the store's text, and rule is ""
};

// Reads the store's code rule. A store whose settings table is missing, or holds no rule,
// answers kLegacyCodeRule with stored false. A stored rule that cannot be used (not digits
// with a non-zero one, QVN_J_RWT::CodeRuleProblem) answers that message, naming the rule,
// with rule "". A store whose account table cannot be read answers the store's error text.
StoreCodeRule ReadStoreCodeRule(host::Database& db);

// Writes rule as the store's code rule into its settings table. Runs in the caller's
// transaction (REQUIRES: one is open). Answers "" or the store's error text.
std::string WriteStoreCodeRule(host::Database& db, std::string_view rule);

// For a store without a stored rule: the first write's upgrade (QVN_J_RWT::MakeStoreCurrent)
// in a transaction of its own. Answers "" when the store is current (by this call or by
// another client's before it), or the store's error text (the store is then as it was).
std::string UpgradeLegacyStore(host::Database& db);

// The note the host shows when the first write has stored the rule (UpgradeLegacyStore, or
// an import into such a store).
std::string UpgradeNote();

// The codes of a store that fit no level of its rule (a length that is no level's).
struct OffRuleCodes {
  std::vector<std::string> first;  // the first few, in code order
  std::size_t total = 0;           // how many in all
};

// Finds the codes that fit no level of rule, keeping the first `limit`. Throws
// QVN_J_RWT::StoreError when the accounts cannot be read.
OffRuleCodes CodesOffRule(host::Database& db, std::string_view rule, std::size_t limit);

// The warning for a store whose codes do not fit its rule, listing the first ones and the
// count; "" when there are none.
std::string OffRuleWarning(std::string_view rule, const OffRuleCodes& codes);

}  // namespace chart
