// The host's --change-rule command: the store's code rule changed, every account re-coded
// (apps/chart/rule_change.h), with an optional map of old to new codes.
#pragma once

#include <ostream>
#include <string>

namespace host {
class Database;
}

namespace kjkm_host {

// Tells out the change (or what it would be: dry_run writes nothing but the map), the first
// changed codes and where the map went; err what failed. Answers kExitOk when the store keeps
// the new rule (or already kept it), kExitRejected when the chart's codes cannot take it
// (nothing changed), kExitFailed when the store or the map file could not be written (the
// store as it was).
int ChangeRuleCommand(host::Database& db, const std::string& rule, bool dry_run,
                      const std::string& map_file, std::ostream& out, std::ostream& err);

}  // namespace kjkm_host
