#include "apps/kjkm-host/command_line.h"

#include "apps/demostore/demo_store.h"
#include "apps/kjkm-host/store.h"

namespace kjkm_host {

Options ParseCommandLine(const std::vector<std::string>& args) {
  Options o;
  o.code_rule = demostore::kDemoCodeRule;
  bool positional_store = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool has_value = i + 1 < args.size();
    if (a == "--report" || a == "--store" || a == "--code-rule") {
      if (!has_value) {
        o.error = a + " needs a value";
        return o;
      }
      std::string& target = a == "--report" ? o.report : a == "--store" ? o.store : o.code_rule;
      target = args[++i];
    } else if (a == "--open") {
      o.open_report = true;
    } else if (!a.empty() && a[0] != '-' && !positional_store) {
      o.store = a;
      positional_store = true;
    } else {
      o.error = "unknown argument " + a;
      return o;
    }
  }
  if (o.store.empty()) o.store = kDefaultStore;
  if (o.open_report && o.report.empty()) o.error = "--open needs --report";
  return o;
}

const char* Usage() {
  return "usage: kjkm-host [STORE] [--code-rule RULE]\n"
         "       kjkm-host --report FILE [--store STORE] [--code-rule RULE] [--open]\n";
}

}  // namespace kjkm_host
