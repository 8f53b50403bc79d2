// The host's command line (the usage text, Usage(), lists every form):
//   kjkm-host [STORE] [--code-rule RULE]
//   kjkm-host --report FILE [--store STORE] [--code-rule RULE] [--open]
//   kjkm-host --new-store PATH --template NAME [--code-rule RULE] [--company NAME]
//             [--start YYYY-MM]
//   kjkm-host --export FILE [--store STORE]
//   kjkm-host --import FILE --store STORE [--update] [--dry-run]
//   kjkm-host --change-rule RULE --store STORE [--dry-run] [--map FILE]
//   kjkm-host --verify-log --store STORE
//   kjkm-host --grant ROLE --as viewer|editor|admin --store STORE
//   kjkm-host --log --store STORE [--operator NAME] [--from DATE] [--to DATE] [--code PREFIX]
//             [--action ACTION] [--export FILE]
//   kjkm-host --help
// STORE defaults to kDefaultStore (store.h), created as the demo store on first start; a
// store that is named must exist. The code rule is the store's own; RULE is only a choice
// for a new store (default: the demo store's rule).
//
// The parser is strict: an unknown option, an option given twice, an empty value, a
// second store argument, two actions at once or an option without the one it needs is an
// error. Options are rows of one table (kOptions in command_line.cpp): a new option is a
// field of Options and a row there, with its value name, the option it needs and whether
// it is an action of its own.
#pragma once

#include <string>
#include <vector>

namespace kjkm_host {

// Exit codes of kjkm-host (also listed in the usage text).
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;      // the store cannot be used, no display, or else
inline constexpr int kExitUsage = 2;       // the command line is wrong (the usage follows)
inline constexpr int kExitRejected = 2;    // --import rejected rows (and wrote nothing)
inline constexpr int kExitNotWritten = 3;  // the report file could not be written
inline constexpr int kExitNotOpened = 4;   // written, but the word processor did not start

struct Options {
  std::string store = {};      // STORE or --store; "" when none is named
  std::string code_rule = {};  // --code-rule; "" when not given
  std::string report = {};     // --report FILE; "" : start the window
  bool open_report = false;
  std::string new_store = {};      // --new-store PATH
  std::string template_name = {};  // --template NAME
  std::string company = {};        // --company NAME: the new store's firm name
  std::string start_period = {};   // --start YYYY-MM: the new store's first period
  std::string export_file = {};    // --export FILE
  std::string import_file = {};    // --import FILE
  bool update = false;             // --update: imported rows replace stored accounts
  bool dry_run = false;            // --dry-run: check the import or rule change, write nothing
  std::string change_rule = {};    // --change-rule RULE: the store's new code rule
  std::string map_file = {};       // --map FILE: old → new codes of --change-rule
  std::string operator_name = {};  // --operator NAME: the clerk (with --log: a filter)
  bool verify_log = false;         // --verify-log: check the operation log's chain
  bool log = false;                // --log: the operation log's entries
  std::string log_from = {};       // --from DATE
  std::string log_to = {};         // --to DATE
  std::string log_code = {};       // --code PREFIX
  std::string log_action = {};     // --action ACTION
  std::string grant_role = {};     // --grant ROLE: a server role given rights on the store
  std::string grant_level = {};    // --as viewer|editor|admin
  bool help = false;
};

struct ParsedCommandLine {
  Options options;
  std::string error;  // "" when the arguments were understood
};

// Reads the arguments after the program name. An option's value is the next argument, or
// follows "=" in the same one (--report=FILE); a value may not be empty or begin with "--".
// --help (or -h) anywhere asks for the usage and nothing else is checked.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The store to open: the named one, else kDefaultStore.
std::string StoreToOpen(const Options& options);
// The code rule of a new store: --code-rule, else the demo store's rule.
std::string CodeRuleToUse(const Options& options);

// The usage text: the forms, every option and the exit codes; ends with a line break.
std::string Usage();

}  // namespace kjkm_host
