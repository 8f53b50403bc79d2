/*
 * Reads the store's code rule into a HostRule and later brings an older store up to date.
 * ReadStoredRule sets the rule and the two flags, ReadHostRule adds the check of the stored codes,
 * and WriteRuleOnFirstWrite uses the flags to decide whether an upgrade is due.
 */
#include "apps/kjkm-host/store_rule.h"

#include "apps/chart/store_settings.h"
#include "control/account/schema.h"
#include "control/account/store_query.h"
#include "host/operation_log.h"

namespace kjkm_host {

HostRule ReadStoredRule(host::Database& db) {
  HostRule h;
  const chart::StoreCodeRule r = chart::ReadStoreCodeRule(db);
  if (!r.error.empty()) {
    h.error = r.error;
    return h;
  }
  h.rule = r.rule;
  h.legacy = !r.stored;
  h.no_log = !QVN_J_RWT::StoreShapeIsCurrent(db);
  return h;
}

HostRule ReadHostRule(host::Database& db) {
  HostRule h = ReadStoredRule(db);
  if (!h.error.empty()) return h;
  try {
    h.warning = chart::OffRuleWarning(h.rule, chart::CodesOffRule(db, h.rule, 5));
  } catch (const QVN_J_RWT::StoreError& e) {
    h.error = e.what();
    // Keeps the rule empty whenever error is set, even though it was read successfully before the
    // codes failed.
    h.rule.clear();
  }
  return h;
}

std::string WriteRuleOnFirstWrite(host::Database& db, HostRule& rule) {
  if (!rule.legacy && !rule.no_log) return {};
  if (std::string e = chart::UpgradeLegacyStore(db); !e.empty()) return e;
  // The flags are cleared only after success, so a failed upgrade is tried again at the next
  // write.
  rule.legacy = false;
  rule.no_log = false;
  return {};
}

std::string FirstWriteNote() { return chart::UpgradeNote(); }

}  // namespace kjkm_host
