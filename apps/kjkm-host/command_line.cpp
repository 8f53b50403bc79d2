/*
 * Turns the program's arguments into an Options value or one error text, and writes the usage text
 * from the same table. ParseCommandLine first looks for a help request, then hands the arguments
 * to a Reader, which fills result_.options through the member pointers of the matching kOptions
 * row and notes the row's name in seen_. Only when no argument was at fault does CheckTogether
 * run, judging by seen_ which options go together. The first error stays and ends the reading, so
 * options may be half filled when error is not empty.
 */
#include "apps/kjkm-host/command_line.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "apps/chart/store_firm.h"
#include "apps/chart/templates.h"
#include "apps/demostore/demo_store.h"
#include "apps/kjkm-host/store.h"
#include "control/account/code_rule.h"
#include "host/store_roles.h"

namespace kjkm_host {
namespace {

// One option: its name, its value's name ("" for a flag), where it is kept, the option it
// cannot go without ("" for none), whether it is an action of its own, and its help line.
struct OptionRow {
  std::string_view name;
  // ReadOption goes by this field alone when it picks the member pointer to write through: a row
  // with "" here must have flag set and any other row must have text set, or a null member pointer
  // would be used.
  std::string_view value;
  std::string Options::*text;  // where a value goes; null for a flag
  bool Options::*flag;         // where a flag goes; null for a value
  // May list alternatives with "|" between them, of which one is enough: "--import|--change-rule"
  // lets --dry-run go with either. It cannot say that two options are both needed, so --grant's
  // need for --as is checked on its own in CheckTogether.
  std::string_view needs;
  bool action;
  std::string_view help;
};

// The order of the rows counts: Usage() prints them in it and CheckTogether walks them in it.
// --export has to stay above --log, since the pair is recognised only when --export was met first;
// the other way round it would be refused as two actions.
constexpr OptionRow kOptions[] = {
    {"--store", "STORE", &Options::store, nullptr, "", false,
     "the store file (also the first argument that is no option)"},
    {"--code-rule", "RULE", &Options::code_rule, nullptr, "--new-store", false,
     "the new store's account code rule: 1 to 5 digits 1-9, one per level (default: the demo "
     "store's)"},
    {"--report", "FILE", &Options::report, nullptr, "", true,
     "write the chart-of-accounts report to FILE (RTF; PDF when FILE ends in .pdf) instead of "
     "starting the window"},
    {"--open", "", nullptr, &Options::open_report, "--report", false,
     "open the written RTF report in the word processor"},
    {"--new-store", "PATH", &Options::new_store, nullptr, "--template", true,
     "make a new store at PATH from a chart template"},
    {"--template", "NAME", &Options::template_name, nullptr, "--new-store", false,
     "the new store's chart template, by its name (templates: below)"},
    {"--company", "NAME", &Options::company, nullptr, "--new-store", false,
     "the new store's firm (单位名称)"},
    {"--start", "YYYY-MM", &Options::start_period, nullptr, "--new-store", false,
     "the new store's first accounting year and month (启用期间)"},
    {"--export", "FILE", &Options::export_file, nullptr, "", true,
     "export the store's chart to FILE (.csv or .xlsx)"},
    {"--import", "FILE", &Options::import_file, nullptr, "--store", true,
     "import the chart in FILE (CSV or XLSX) into the store"},
    {"--update", "", nullptr, &Options::update, "--import", false,
     "imported rows also replace the stored accounts of their codes"},
    {"--dry-run", "", nullptr, &Options::dry_run, "--import|--change-rule", false,
     "check the import or the rule change and report; write nothing but --map's file"},
    {"--change-rule", "RULE", &Options::change_rule, nullptr, "--store", true,
     "change the store's code rule to RULE, re-coding every account"},
    {"--map", "FILE", &Options::map_file, nullptr, "--change-rule", false,
     "write the old and the new code of every account to FILE (CSV)"},
    {"--operator", "NAME", &Options::operator_name, nullptr, "", false,
     "the clerk's name the operation log gives this run's changes (with --log: a filter)"},
    {"--verify-log", "", nullptr, &Options::verify_log, "--store", true,
     "check the store's operation log: exit 0 when whole, 3 naming the first broken entry"},
    {"--log", "", nullptr, &Options::log, "--store", true,
     "list the store's operation log (or, with --export, write it to FILE: .csv, .xlsx, .pdf)"},
    {"--grant", "ROLE", &Options::grant_role, nullptr, "--store", true,
     "give a server role the rights of --as on the store (run by its owner or an admin)"},
    {"--as", "LEVEL", &Options::grant_level, nullptr, "--grant", false,
     "viewer (reads), editor (also changes accounts), admin (also the settings, may grant)"},
    {"--from", "DATE", &Options::log_from, nullptr, "--log", false,
     "entries from this day on (YYYY-MM-DD)"},
    {"--to", "DATE", &Options::log_to, nullptr, "--log", false, "entries up to this day"},
    {"--code", "PREFIX", &Options::log_code, nullptr, "--log", false,
     "entries of the codes that begin with PREFIX"},
    {"--action", "ACTION", &Options::log_action, nullptr, "--log", false,
     "entries of one action: 新增, 修改, 改编码, 删除, 停用, 启用"},
};

// The forms of the command line, for the usage text.
constexpr std::string_view kForms[] = {
    "kjkm-host [STORE]",
    "kjkm-host --report FILE [--store STORE] [--open]",
    "kjkm-host --new-store PATH --template NAME [--code-rule RULE] [--company NAME] "
    "[--start YYYY-MM]",
    "kjkm-host --export FILE [--store STORE]",
    "kjkm-host --import FILE --store STORE [--update] [--dry-run]",
    "kjkm-host --change-rule RULE --store STORE [--dry-run] [--map FILE]",
    "kjkm-host --verify-log --store STORE",
    "kjkm-host --grant ROLE --as viewer|editor|admin --store STORE",
    "kjkm-host --log --store STORE [--operator NAME] [--from DATE] [--to DATE] [--code PREFIX]\n"
    "                [--action ACTION] [--export FILE]",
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
      // next_ moves on before the option is read, so ReadOption finds it at the argument that may
      // be the value and steps over that one too.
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
  // Keeps the first fault and drops later ones. An empty text leaves error empty, which is why
  // CheckTogether can pass on the answer of a checking function without looking at it.
  void Fail(std::string text) {
    if (result_.error.empty()) result_.error = std::move(text);
  }

  void ReadOption(const std::string& a) {
    // Only a "--" option is split, and at its first "=": "--map=a=b.csv" gives the name "--map"
    // and the value "a=b.csv". Without "=" eq is npos and substr takes the whole argument as the
    // name.
    const std::size_t eq = a.rfind("--", 0) == 0 ? a.find('=') : std::string::npos;
    const std::string name = a.substr(0, eq);
    const OptionRow* row = FindOption(name);
    if (!row) return Fail("unknown option " + name);
    // seen_ holds string_views, so it is given row->name, which lives in the table; a view of the
    // local name would dangle once this method returns.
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
      // Reached when the arguments have run out or the next one begins with "--": in "--report
      // --open" the fault is the missing FILE, and --open is not taken for a file name. A value
      // with a single dash, such as "-x", is accepted.
      return Fail(name + " needs a value (" + std::string(row->value) + ")");
    }
    // Options marks an option that was not given by "", so an empty value would be lost without a
    // word; for --store the default store would be opened instead.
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
    // The name goes into options.store but not into seen_, so it does not meet a need for
    // "--store": "--import a.csv books" ends in "--import needs --store".
    result_.options.store = a;
  }

  // What the options ask of each other, and the code rule.
  void CheckTogether() {
    const OptionRow* action = nullptr;
    // Goes through the table, not the command line, so the message does not depend on the order
    // typed: "--import a.csv --export b.csv --store s" reports "--export and --import cannot be
    // used together".
    for (const OptionRow& row : kOptions) {
      if (!seen_.count(row.name)) continue;
      if (!row.needs.empty() && !SeenAnyOf(row.needs))
        return Fail(std::string(row.name) + " needs " + NeedsText(row.needs));
      // --export with --log writes the log, not the chart.
      const bool log_export = row.name == "--log" && action && action->name == "--export";
      if (row.action && action && !log_export)
        return Fail(std::string(action->name) + " and " + std::string(row.name) +
                    " cannot be used together");
      // For --log after --export the action stays --export, so a third action such as --grant
      // still finds one before it and is refused.
      if (row.action && !log_export) action = &row;
    }
    // The checks from here on run even after one of them has failed. The firm name and the period
    // are passed on even when they were not given, as "".
    const std::string& rule = result_.options.code_rule;
    if (!rule.empty()) Fail(QVN_J_RWT::NewStoreCodeRuleProblem(rule));
    if (seen_.count("--grant") && !seen_.count("--as")) Fail("--grant needs --as");
    if (const std::string& level = result_.options.grant_level;
        !level.empty() && !host::StoreRoleNamed(level))
      Fail("--as takes viewer, editor or admin, not " + level);
    Fail(chart::FirmNameProblem(result_.options.company));
    Fail(chart::StartPeriodProblem(result_.options.start_period));
  }

  // Whether one of the options of needs ("--a|--b") was given.
  bool SeenAnyOf(std::string_view needs) const {
    // Cuts needs at each "|": in "--import|--change-rule" the bar is at 8, giving "--import"; then
    // at is 9 and find gives npos, which min turns into the length 22, giving "--change-rule".
    // Next at is 23 and the loop ends.
    for (std::size_t at = 0; at <= needs.size();) {
      const std::size_t bar = std::min(needs.find('|', at), needs.size());
      if (seen_.count(needs.substr(at, bar - at))) return true;
      at = bar + 1;
    }
    return false;
  }
  static std::string NeedsText(std::string_view needs) {
    std::string text(needs);
    for (std::size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at))
      text.replace(at, 1, " or ");
    return text;
  }

  const std::vector<std::string>& args_;
  std::size_t next_ = 0;
  ParsedCommandLine result_;
  std::set<std::string_view> seen_;
  std::string positional_store_;
};

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  // Looks through the arguments before any is read, so a help request wins over errors elsewhere
  // and even over being another option's value, as in "--company -h".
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
    // Pads the head to 22 bytes, with at least two blanks before the help: "  --store STORE" has
    // 15 and gets 7, "  --change-rule RULE" has 20 and gets 2.
    head.resize(std::max<std::size_t>(head.size() + 2, 22), ' ');
    text += head + std::string(row.help) + "\n";
  }
  text += "  --help, -h          this text\n";
  text += "templates (NAME, and the title the window shows):\n";
  for (const chart::TemplateInfo& t : chart::Templates()) {
    std::string name = "  " + std::string(t.name);
    name.resize(std::max<std::size_t>(name.size() + 2, 25), ' ');
    text += name + std::string(t.title) + "\n";
  }
  text += "STORE, when none is named: " + std::string(kDefaultStore) +
          " in the working folder, created as the demo\n"
          "store on first start; a store that is named must exist.\n"
          "exit codes: 0 done; 1 the store cannot be used, there is no display, or a\n"
          "  new store, an export or an import failed;\n"
          "  2 the command line is wrong, the report or export FILE is a store (or one of\n"
          "  its files) or, with --log, ends in none of .csv, .xlsx, .pdf, --import\n"
          "  rejected rows (each on a line LINE:COLUMN: VALUE: REASON,\n"
          "  SHEET!LINE:… for a workbook; nothing written), or the chart's codes cannot\n"
          "  take the rule of --change-rule (nothing changed);\n"
          "  3 the report could not be written, or --verify-log found the operation log broken;\n"
          "  4 the report was written but the word processor could not be started.\n";
  return text;
}

}  // namespace kjkm_host
