/*
 * Plans or carries out a change of the code rule and reports it on two streams. A dry run builds
 * the plan itself, while a real run leaves planning and writing to ChangeCodeRule; both fill one
 * RuleChangeResult. The error and exit code, or the summary, are then worked out from that result
 * in one place.
 */
#include "apps/kjkm-host/rule_command.h"

#include <algorithm>

#include "apps/chart/rule_change.h"
#include "apps/kjkm-host/command_line.h"
#include "control/account/store_query.h"

namespace kjkm_host {
namespace {

// How many changed codes the command shows before the count.
constexpr std::size_t kShownChanges = 10;

void ShowFirstChanges(const chart::RuleChangePlan& plan, std::ostream& out) {
  std::size_t shown = 0;
  for (const chart::CodeMapping& m : plan.codes) {
    if (m.old_code == m.new_code) continue;
    // The eleventh changed code ends the loop unprinted; unchanged codes are skipped before they
    // count.
    if (shown++ == kShownChanges) break;
    out << "  " << m.old_code << " → " << m.new_code << "\n";
  }
}

}  // namespace

int ChangeRuleCommand(host::Database& db, const std::string& rule, bool dry_run,
                      const std::string& map_file, std::ostream& out, std::ostream& err) {
  const auto write_map = [&](const chart::RuleChangePlan& plan) {
    return map_file.empty() ? std::string() : chart::WriteCodeMap(plan, map_file);
  };
  chart::RuleChangeResult r;
  if (dry_run) {
    try {
      r.plan = chart::PlanRuleChange(db, rule);
    } catch (const QVN_J_RWT::StoreError& e) {
      r.error = e.what();
    }
    // A refused plan counts as an error here, so that no map is written for it.
    if (r.error.empty()) r.error = r.plan.error;
    if (r.error.empty() && !r.plan.nothing_to_do) r.error = write_map(r.plan);
  } else {
    r = chart::ChangeCodeRule(db, rule, write_map);
  }
  // Tested before r.error because a dry run's refusal stands in both; the other order would answer
  // kExitFailed.
  if (!r.plan.error.empty()) {
    err << "kjkm-host: " << r.plan.error << "\n";
    return kExitRejected;
  }
  if (!r.error.empty()) {
    err << "kjkm-host: 编码规则未修改：" << r.error << "\n";
    return kExitFailed;
  }
  out << chart::RuleChangeSummary(r.plan) << (dry_run ? "（试运行，未写入）" : "") << "\n";
  ShowFirstChanges(r.plan, out);
  if (!map_file.empty() && !r.plan.nothing_to_do) out << "已写出编码对照表 " << map_file << "\n";
  return kExitOk;
}

}  // namespace kjkm_host
