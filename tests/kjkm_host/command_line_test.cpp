// The host's command line: what each form gives, and every way it is refused.
#include "apps/kjkm-host/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kjkm_host {
namespace {

using testing::HasSubstr;

// One accepted command line and what it should leave in the options. A string the arguments don't
// set is expected to be empty: the parser fills in no defaults.
struct Accepted {
  std::vector<std::string> args;
  std::string store, code_rule, report;
  bool open;
};

TEST(HostCommandLine, AcceptedFormsGiveTheirOptions) {
  // The rows set the two value forms apart. After a space, a value may begin with one dash
  // ("-r.rtf"), while one that begins with two can only be given with "=", as in
  // "--report=--odd.rtf"; "--report --open" is refused further down. A bare argument and --store
  // fill the same field, but the path of --new-store does not: that row expects an empty store.
  const Accepted cases[] = {
      {{}, "", "", "", false},
      {{"my.db"}, "my.db", "", "", false},
      {{"--store", "my.db"}, "my.db", "", "", false},
      {{"--store=my.db"}, "my.db", "", "", false},
      {{"--new-store", "n.db", "--template", "empty", "--code-rule", "4322"},
       "",
       "4322",
       "",
       false},
      {{"--report", "r.rtf"}, "", "", "r.rtf", false},
      {{"--report=r.rtf", "--open"}, "", "", "r.rtf", true},
      {{"--open", "--report", "r.rtf", "--store", "s.db"}, "s.db", "", "r.rtf", true},
      {{"s.db", "--report", "-r.rtf"}, "s.db", "", "-r.rtf", false},
      {{"--report=--odd.rtf"}, "", "", "--odd.rtf", false},
  };
  for (const Accepted& c : cases) {
    const ParsedCommandLine p = ParseCommandLine(c.args);
    // Prints the arguments with a failure, since all rows share the same expectations below.
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(p.error, "");
    EXPECT_EQ(p.options.store, c.store);
    EXPECT_EQ(p.options.code_rule, c.code_rule);
    EXPECT_EQ(p.options.report, c.report);
    EXPECT_EQ(p.options.open_report, c.open);
    EXPECT_FALSE(p.options.help);
  }
}

// The parser leaves an unnamed store or rule empty, and these two functions put the default in its
// place. Code that reads options.store directly therefore sees "" and not "demo-store.db".
TEST(HostCommandLine, DefaultsApplyOnlyWhenNothingIsNamed) {
  EXPECT_EQ(StoreToOpen(ParseCommandLine({}).options), "demo-store.db");
  EXPECT_EQ(StoreToOpen(ParseCommandLine({"a.db"}).options), "a.db");
  EXPECT_EQ(CodeRuleToUse(ParseCommandLine({}).options), "4222");
  // Without --new-store this line is also an error ("--code-rule needs --new-store"), but only the
  // options are read here: the parser keeps the value "32" in them beside the error.
  EXPECT_EQ(CodeRuleToUse(ParseCommandLine({"--code-rule", "32"}).options), "32");
}

// One refused command line and its exact message, without the program's name in front.
struct Refused {
  std::vector<std::string> args;
  std::string error;
};

TEST(HostCommandLine, WrongCommandLinesAreRefusedWithTheirReason) {
  // Messages name the two stores in the order they were typed, so swapping the arguments swaps the
  // names. Repeating an option is refused even with an equal value, as with "a.db" twice. A
  // missing value and an empty one differ: "--report" alone ends at "(FILE)", while "--report="
  // adds what was found, not "". An unknown option is reported without its "=value" part, and
  // "--store-file" is not taken for "--store".
  const Refused cases[] = {
      {{"a.db", "b.db"}, "a second store argument: b.db"},
      {{"a.db", "--store", "b.db"}, "the store is named twice: a.db and b.db"},
      {{"--store", "b.db", "a.db"}, "the store is named twice: b.db and a.db"},
      {{"--store", "a.db", "--store", "a.db"}, "--store is given twice"},
      {{"--report", "a.rtf", "--report", "b.rtf"}, "--report is given twice"},
      {{"--open", "--open", "--report", "r"}, "--open is given twice"},
      {{""}, "the store argument is empty"},
      {{"--report", ""}, "--report needs a value (FILE), not \"\""},
      {{"--report="}, "--report needs a value (FILE), not \"\""},
      {{"--store", ""}, "--store needs a value (STORE), not \"\""},
      {{"--report"}, "--report needs a value (FILE)"},
      {{"--report", "--open"}, "--report needs a value (FILE)"},
      {{"--code-rule"}, "--code-rule needs a value (RULE)"},
      {{"my.db", "--code-rule", "4322"}, "--code-rule needs --new-store"},
      {{"--open"}, "--open needs --report"},
      {{"--open=yes", "--report", "r"}, "--open takes no value"},
      {{"--reprot", "r.rtf"}, "unknown option --reprot"},
      {{"-x"}, "unknown option -x"},
      {{"--store-file=a"}, "unknown option --store-file"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    // The whole text is compared, so any change of wording in the parser has to be made here too.
    EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
  }
}

TEST(HostCommandLine, AnUnusableCodeRuleIsRefusedNamingIt) {
  // Each rule breaks the form of one to five digits from 1 to 9: "abc" and "42a2" hold letters,
  // "0", "000", "0422", "4022" and "40222" hold a zero, and "422222" has six levels.
  for (const char* rule : {"0", "abc", "42a2", "000", "0422", "4022", "40222", "422222"}) {
    const std::string error =
        ParseCommandLine({"--new-store", "n.db", "--template", "empty", "--code-rule", rule}).error;
    // The quotation marks are part of the match: without them the rule "0" would be found in any
    // message that holds a zero somewhere.
    EXPECT_THAT(error, HasSubstr(std::string("“") + rule + "”")) << rule;
  }
  // Five levels is the longest rule allowed. The other arguments are the same as in the loop, so
  // the refusals above come from the rule alone.
  EXPECT_EQ(ParseCommandLine({"--new-store", "n.db", "--template", "empty", "--code-rule", "23222"})
                .error,
            "");
}

TEST(HostCommandLine, HelpAnywhereAsksForTheUsageOnly) {
  // The last two rows would be errors without the help option: a second store, and an unknown
  // option. Help wins even when it comes after the mistake, so the parser must not settle on an
  // error before it has looked at the remaining arguments.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--help"}, {"-h"}, {"a.db", "b.db", "--help"}, {"--bogus", "-h"}}) {
    const ParsedCommandLine p = ParseCommandLine(args);
    EXPECT_TRUE(p.options.help);
    EXPECT_EQ(p.error, "");
  }
}

TEST(HostCommandLine, UsageListsTheFormsEveryOptionAndTheExitCodes) {
  const std::string usage = Usage();
  // rfind with position 0 can match only at the start, so this checks how the text begins.
  EXPECT_EQ(usage.rfind("usage: kjkm-host [STORE]", 0), 0u);
  // Fragments only, so the descriptions around them may be reworded; the test below pins the
  // option lines exactly.
  for (const char* part : {"--report FILE", "--store STORE", "--code-rule RULE", "--open", "--help",
                           "0 done", "1 the store", "2 the command line is wrong",
                           "3 the report could not be written", "4 the report was written but"})
    EXPECT_THAT(usage, HasSubstr(part));
  EXPECT_EQ(usage.back(), '\n');
}

// Every option with its value's name and its line, and the templates by name and title.
TEST(HostCommandLine, UsageOptionsAndTemplatesLineByLine) {
  const std::string usage = Usage();
  // Cuts out the part from the options heading up to the paragraph on the default store, so the
  // text before and after it can change without touching this test.
  const std::size_t from = usage.find("options:\n");
  const std::size_t to = usage.find("STORE, when none is named");
  // These must stop the test: substr throws when its start is npos, and a missing end would make
  // the length meaningless.
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  // Order, column spacing and wording all count. A new option or template, or a renamed one, needs
  // its line here as well.
  EXPECT_EQ(
      usage.substr(from, to - from),
      "options:\n"
      "  --store STORE       the store file (also the first argument that is no option)\n"
      "  --code-rule RULE    the new store's account code rule: 1 to 5 digits 1-9, one per level "
      "(default: the demo store's)\n"
      "  --report FILE       write the chart-of-accounts report to FILE (RTF; PDF when FILE ends "
      "in .pdf) instead of starting the window\n"
      "  --open              open the written RTF report in the word processor\n"
      "  --new-store PATH    make a new store at PATH from a chart template\n"
      "  --template NAME     the new store's chart template, by its name (templates: below)\n"
      "  --company NAME      the new store's firm (单位名称)\n"
      "  --start YYYY-MM     the new store's first accounting year and month (启用期间)\n"
      "  --export FILE       export the store's chart to FILE (.csv or .xlsx)\n"
      "  --import FILE       import the chart in FILE (CSV or XLSX) into the store\n"
      "  --update            imported rows also replace the stored accounts of their codes\n"
      "  --dry-run           check the import or the rule change and report; write nothing but "
      "--map's file\n"
      "  --change-rule RULE  change the store's code rule to RULE, re-coding every account\n"
      "  --map FILE          write the old and the new code of every account to FILE (CSV)\n"
      "  --operator NAME     the clerk's name the operation log gives this run's changes (with "
      "--log: a filter)\n"
      "  --verify-log        check the store's operation log: exit 0 when whole, 3 naming the "
      "first broken entry\n"
      "  --log               list the store's operation log (or, with --export, write it to "
      "FILE: .csv, .xlsx, .pdf)\n"
      "  --grant ROLE        give a server role the rights of --as on the store (run by its owner "
      "or an admin)\n"
      "  --as LEVEL          viewer (reads), editor (also changes accounts), admin (also the "
      "settings, may grant)\n"
      "  --from DATE         entries from this day on (YYYY-MM-DD)\n"
      "  --to DATE           entries up to this day\n"
      "  --code PREFIX       entries of the codes that begin with PREFIX\n"
      "  --action ACTION     entries of one action: 新增, 修改, 改编码, 删除, 停用, 启用\n"
      "  --help, -h          this text\n"
      "templates (NAME, and the title the window shows):\n"
      "  enterprise-2006        企业会计准则（2006）\n"
      "  small-enterprise-2013  小企业会计准则（2013）\n"
      "  empty                  空白账套\n");
}

}  // namespace
}  // namespace kjkm_host
