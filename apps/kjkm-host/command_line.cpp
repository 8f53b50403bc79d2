#include "apps/kjkm-host/command_line.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "apps/chart/store_firm.h"
#include "apps/demostore/demo_store.h"
#include "apps/kjkm-host/store.h"
#include "control/account/code_rule.h"

namespace kjkm_host {
namespace {

// One option: its name, its value's name ("" for a flag), where it is kept, the option it
// cannot go without ("" for none), whether it is an action of its own, and its help line.
struct OptionRow {
  std::string_view name;
  std::string_view value;
  std::string Options::*text;  // where a value goes; null for a flag
  bool Options::*flag;         // where a flag goes; null for a value
  std::string_view needs;
  bool action;
  std::string_view help;
};

constexpr OptionRow kOptions[] = {
    {"--store", "STORE", &Options::store, nullptr, "", false,
     "the store file (also the first argument that is no option)"},
    {"--code-rule", "RULE", &Options::code_rule, nullptr, "--new-store", false,
     "the new store's account code rule, digits, one per level (default: the demo store's)"},
    {"--report", "FILE", &Options::report, nullptr, "", true,
     "write the chart-of-accounts report to FILE (RTF; PDF when FILE ends in .pdf) instead of "
     "starting the window"},
    {"--open", "", nullptr, &Options::open_report, "--report", false,
     "open the written RTF report in the word processor"},
    {"--new-store", "PATH", &Options::new_store, nullptr, "--template", true,
     "make a new store at PATH from a chart template"},
    {"--template", "NAME", &Options::template_name, nullptr, "--new-store", false,
     "the template: enterprise-2006, small-enterprise-2013 or empty"},
    {"--company", "NAME", &Options::company, nullptr, "--new-store", false,
     "the new store's firm (单位名称)"},
    {"--start", "YYYY-MM", &Options::start_period, nullptr, "--new-store", false,
     "the new store's first accounting year and month (启用期间)"},
    {"--export", "FILE", &Options::export_file, nullptr, "", true,
     "export the store's chart to FILE (.csv or .xlsx)"},
    {"--import", "FILE", &Options::import_file, nullptr, "--store", true,
     "import the chart in FILE (CSV) into the store"},
    {"--update", "", nullptr, &Options::update, "--import", false,
     "imported rows also replace the stored accounts of their codes"},
    {"--dry-run", "", nullptr, &Options::dry_run, "--import", false,
     "check the import and report, write nothing"},
};

// The forms of the command line, for the usage text.
constexpr std::string_view kForms[] = {
    "kjkm-host [STORE]",
    "kjkm-host --report FILE [--store STORE] [--open]",
    "kjkm-host --new-store PATH --template NAME [--code-rule RULE] [--company NAME] "
    "[--start YYYY-MM]",
    "kjkm-host --export FILE [--store STORE]",
    "kjkm-host --import FILE --store STORE [--update] [--dry-run]",
    "kjkm-host --help",
};

const OptionRow* FindOption(std::string_view name) {
  for (const OptionRow& row : kOptions)
    if (row.name == name) return &row;
  return nullptr;
}

bool IsHelp(const std::string& a) { return a == "--help" || a == "-h"; }
bool LooksLikeOption(std::string_view a) { return a.size() > 1 && a[0] == '-'; }

// Reads the arguments one by one; the first fault ends the reading.
class Reader {
 public:
  explicit Reader(const std::vector<std::string>& args) : args_(args) {}

  ParsedCommandLine Read() {
    for (next_ = 0; next_ < args_.size() && result_.error.empty();) {
      const std::string& a = args_[next_++];
      if (LooksLikeOption(a)) {
        ReadOption(a);
      } else {
        ReadStoreArgument(a);
      }
    }
    if (result_.error.empty()) CheckTogether();
    return std::move(result_);
  }

 private:
  void Fail(std::string text) {
    if (result_.error.empty()) result_.error = std::move(text);
  }

  void ReadOption(const std::string& a) {
    const std::size_t eq = a.rfind("--", 0) == 0 ? a.find('=') : std::string::npos;
    const std::string name = a.substr(0, eq);
    const OptionRow* row = FindOption(name);
    if (!row) return Fail("unknown option " + name);
    if (row->name != "--store") result_.names_command = true;
    if (!seen_.insert(row->name).second) return Fail(name + " is given twice");
    if (row->value.empty()) {
      if (eq != std::string::npos) return Fail(name + " takes no value");
      result_.options.*(row->flag) = true;
      return;
    }
    std::string value;
    if (eq != std::string::npos) {
      value = a.substr(eq + 1);
    } else if (next_ < args_.size() && args_[next_].rfind("--", 0) != 0) {
      value = args_[next_++];
    } else {
      return Fail(name + " needs a value (" + std::string(row->value) + ")");
    }
    if (value.empty())
      return Fail(name + " needs a value (" + std::string(row->value) + "), not \"\"");
    if (row->name == "--store" && !positional_store_.empty())
      return Fail("the store is named twice: " + positional_store_ + " and " + value);
    result_.options.*(row->text) = std::move(value);
  }

  void ReadStoreArgument(const std::string& a) {
    if (a.empty()) return Fail("the store argument is empty");
    if (!positional_store_.empty()) return Fail("a second store argument: " + a);
    if (!result_.options.store.empty())
      return Fail("the store is named twice: " + result_.options.store + " and " + a);
    positional_store_ = a;
    result_.options.store = a;
  }

  // What the options ask of each other, and the code rule.
  void CheckTogether() {
    const OptionRow* action = nullptr;
    for (const OptionRow& row : kOptions) {
      if (!seen_.count(row.name)) continue;
      if (!row.needs.empty() && !seen_.count(row.needs))
        return Fail(std::string(row.name) + " needs " + std::string(row.needs));
      if (row.action && action)
        return Fail(std::string(action->name) + " and " + std::string(row.name) +
                    " cannot be used together");
      if (row.action) action = &row;
    }
    const std::string& rule = result_.options.code_rule;
    if (!rule.empty()) Fail(QVN_J_RWT::CodeRuleProblem(rule));
    Fail(chart::FirmNameProblem(result_.options.company));
    Fail(chart::StartPeriodProblem(result_.options.start_period));
  }

  const std::vector<std::string>& args_;
  std::size_t next_ = 0;
  ParsedCommandLine result_;
  std::set<std::string_view> seen_;
  std::string positional_store_;
};

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  if (std::any_of(args.begin(), args.end(), IsHelp)) {
    ParsedCommandLine help;
    help.options.help = true;
    return help;
  }
  return Reader(args).Read();
}

std::string StoreToOpen(const Options& options) {
  return options.store.empty() ? kDefaultStore : options.store;
}

std::string CodeRuleToUse(const Options& options) {
  return options.code_rule.empty() ? demostore::kDemoCodeRule : options.code_rule;
}

std::string Usage() {
  std::string text;
  for (std::string_view form : kForms)
    text += (text.empty() ? "usage: " : "       ") + std::string(form) + "\n";
  text += "options:\n";
  for (const OptionRow& row : kOptions) {
    std::string head = "  " + std::string(row.name);
    if (!row.value.empty()) head += " " + std::string(row.value);
    head.resize(std::max<std::size_t>(head.size() + 2, 22), ' ');
    text += head + std::string(row.help) + "\n";
  }
  text += "  --help, -h          this text\n";
  text += "STORE, when none is named: " + std::string(kDefaultStore) +
          " in the working folder, created as the demo\n"
          "store on first start; a store that is named must exist.\n"
          "exit codes: 0 done; 1 the store cannot be used, there is no display, or a\n"
          "  new store, an export or an import failed;\n"
          "  2 the command line is wrong, or --import rejected rows (each on a line\n"
          "  LINE:COLUMN: VALUE: REASON; nothing written); 3 the report could not be written;\n"
          "  4 the report was written but the word processor could not be started.\n";
  return text;
}

}  // namespace kjkm_host
