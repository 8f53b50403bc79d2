// The host's command line:
//   kjkm-host [STORE] [--code-rule RULE]
//   kjkm-host --report FILE [--store STORE] [--code-rule RULE] [--open]
// STORE defaults to kDefaultStore, RULE to the demo store's code rule.
#pragma once

#include <string>
#include <vector>

namespace kjkm_host {

struct Options {
  std::string store;
  std::string code_rule;
  std::string report;  // "" : start the window
  bool open_report = false;
  std::string error;  // "" when the arguments were understood
};

// Reads the arguments after the program name.
Options ParseCommandLine(const std::vector<std::string>& args);

// The usage text for error messages.
const char* Usage();

}  // namespace kjkm_host
