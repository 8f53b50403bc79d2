// The code rule the host works with: the one the open store keeps (apps/chart/
// store_settings.h), read without changing the store, and what the host tells the user
// about it.
#pragma once

#include <string>

namespace host {
class Database;
}

namespace kjkm_host {

struct HostRule {
  std::string rule;     // the store's rule, or the rule of stores made before it kept one
  bool legacy = false;  // the store keeps no rule yet: it is written at the first write
  bool no_log = false;  // the store has no operation log yet: it is made at the first write
  std::string warning;  // "" or the warning that codes of the store fit no level of rule
  std::string error;    // "" or why the rule cannot be read (then rule is "")
};

// Reads the rule and checks the stored codes against it; the first five codes that fit no
// level are named in the warning.
HostRule ReadHostRule(host::Database& db);

// Reads the rule and whether the store keeps it, as ReadHostRule does, without reading the
// stored codes (warning stays ""): for what only needs to know whether the rule is still to
// be written.
HostRule ReadStoredRule(host::Database& db);

// For a store that keeps no rule or has no operation log yet (rule.legacy, rule.no_log): the
// first write's upgrade (QVN_J_RWT::MakeStoreCurrent) in a transaction of its own; clears
// both. Answers "" when written or when nothing was to be written,
// else the store's error text (the store is then as it was).
std::string WriteRuleOnFirstWrite(host::Database& db, HostRule& rule);

// The note the host shows once the rule has been written so.
std::string FirstWriteNote();

}  // namespace kjkm_host
