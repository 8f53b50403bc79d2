// Starting a program on a file: command-line splitting, where the file goes, the starters.
#include "platform/program.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace platform {
namespace {

using testing::ElementsAre;
using Args = std::vector<std::string>;

// A command line is split into arguments, the file is put in, and the list goes to the installed
// starter, which reports success or an error text. The tests take these stages in order:
// splitting, placing the file, passing through a recording starter, and running a real process.
// The file name stays one argument throughout, whatever characters it holds.
TEST(SplitCommandLine, FollowsTheWindowsRuntimeRules) {
  // Backslashes matter only before a quote. In a\\"b c" the pair gives one backslash and the quote
  // opens a quoted part, so the result is a\b c. In a\\\"b the pair gives one backslash and the
  // third makes the quote literal. A doubled quote inside quotes gives one quote, while "" alone
  // is an empty argument.
  struct Case {
    const char* line;
    Args args;
  } cases[] = {
      {"", {}},
      {"  \t ", {}},
      {"notepad", {"notepad"}},
      {"  winword.exe   /n  ", {"winword.exe", "/n"}},
      {R"("C:\Program Files\Office\WINWORD.EXE" /Automation)",
       {R"(C:\Program Files\Office\WINWORD.EXE)", "/Automation"}},
      {R"(C:\Office\WINWORD.EXE /x)", {R"(C:\Office\WINWORD.EXE)", "/x"}},
      {R"(p "a b" c)", {"p", "a b", "c"}},
      {R"(p a"b c"d)", {"p", "ab cd"}},
      {R"(p "")", {"p", ""}},
      {R"(p "say ""hi""")", {"p", R"(say "hi")"}},
      {R"(p a\\b)", {"p", R"(a\\b)"}},
      {R"(p a\"b)", {"p", R"(a"b)"}},
      {R"(p a\\"b c")", {"p", R"(a\b c)"}},
      {R"(p a\\\"b)", {"p", R"(a\"b)"}},
      {R"(p "C:\dir\\")", {"p", R"(C:\dir\)"}},
      {"p\ta\tb", {"p", "a", "b"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitCommandLine(c.line), c.args) << c.line;
  }
}

TEST(ArgumentsForFile, AppendsTheFileAsOneArgument) {
  // Spaces, quotes, the semicolon and $HOME would each change the meaning if the name were joined
  // to the line and split or expanded again.
  const std::string hostile = R"(C:\报表 "x"; rm -rf $HOME.rtf)";
  EXPECT_THAT(ArgumentsForFile(R"("C:\Office\WINWORD.EXE" /Automation)", hostile),
              ElementsAre(R"(C:\Office\WINWORD.EXE)", "/Automation", hostile));
  // An empty name still takes its place as an argument.
  EXPECT_THAT(ArgumentsForFile("winword", ""), ElementsAre("winword", ""));
}

// A placeholder replaces the appending: the file stands before /q and is not added again at the
// end. It may be part of an argument and may occur more than once.
TEST(ArgumentsForFile, PutsTheFileWhereThePlaceholderStands) {
  EXPECT_THAT(ArgumentsForFile(R"(winword.exe "%1" /q)", "a b.rtf"),
              ElementsAre("winword.exe", "a b.rtf", "/q"));
  EXPECT_THAT(ArgumentsForFile(R"(viewer /open=%1 /also=%1)", "r.rtf"),
              ElementsAre("viewer", "/open=r.rtf", "/also=r.rtf"));
  // A file name that itself holds "%1" is not replaced again.
  EXPECT_THAT(ArgumentsForFile("viewer %1", "100%1.rtf"), ElementsAre("viewer", "100%1.rtf"));
  // The program's own name is never a placeholder.
  EXPECT_THAT(ArgumentsForFile("%1", "f"), ElementsAre("%1", "f"));
}

TEST(StartProgramOnFile, GoesThroughTheInstalledStarterAndRestores) {
  // Shared ownership lets the test read the recorded calls after the guard has gone.
  auto recorder = std::make_shared<RecordingStarter>();
  {
    ScopedProgramStarter guard(recorder);
    EXPECT_TRUE(StartProgramOnFile("\"C:\\W\\WINWORD.EXE\" /Automation", "C:\\out\\a.rtf",
                                   WindowShow::Maximized));
    // The recorder answers with this result from now on; the refused start is still recorded as
    // the second call.
    recorder->result = {false, "refused"};
    const StartResult refused = StartProgramOnFile("viewer", "b.rtf");
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error, "refused");
  }
  ASSERT_EQ(recorder->calls.size(), 2u);
  EXPECT_THAT(recorder->calls[0].arguments,
              ElementsAre("C:\\W\\WINWORD.EXE", "/Automation", "C:\\out\\a.rtf"));
  EXPECT_EQ(recorder->calls[0].show, WindowShow::Maximized);
  EXPECT_THAT(recorder->calls[1].arguments, ElementsAre("viewer", "b.rtf"));
  EXPECT_EQ(recorder->calls[1].show, WindowShow::Normal);
  // Leaving the block must bring back the default starter, which really starts processes.
  EXPECT_NE(dynamic_cast<SpawningStarter*>(CurrentProgramStarter().get()), nullptr);
}

// Failures come back as a false result, not as exceptions. An empty argument list has no program
// to start, and a blank command line fails even though a file is given.
TEST(SpawningStarter, ReportsWhatCannotBeStarted) {
  SpawningStarter starter;
  const StartResult missing = starter.Start({"/nonexistent/winword"}, WindowShow::Normal);
  EXPECT_FALSE(missing);
  EXPECT_THAT(missing.error, testing::HasSubstr("cannot start \"/nonexistent/winword\""));
  EXPECT_FALSE(starter.Start({}, WindowShow::Normal));
  EXPECT_FALSE(StartProgramOnFile("   ", "a.rtf"));
}

TEST(SpawningStarter, PassesTheFileNameUntouchedWithoutAShell) {
  // The started program writes its last argument into a FIFO; opening the FIFO for reading
  // waits until the program has opened it for writing, so no timing is involved.
  testing_support::TempDir dir;
  const std::string fifo = dir.File("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string marker = dir.File("started-a-shell");
  // If a shell ever parsed this name, either touch command would create the marker file.
  const std::string file = "a b \"c\" $(touch " + marker + "); `touch " + marker + "` 报表.rtf";
  // After splitting, sh gets -c, the script and the FIFO path, and the file is appended last. For
  // sh -c the first argument after the script is $0 and the next is $1, so the script prints the
  // file name into the FIFO.
  const std::string line =
      R"(/bin/sh -c "printf '[%s]' \"$1\" > \"$0\"" )" + std::string("\"") + fifo + "\"";
  const StartResult started =
      SpawningStarter().Start(ArgumentsForFile(line, file), WindowShow::Maximized);
  // This must be fatal: without a writer, the open below would wait forever.
  ASSERT_TRUE(started) << started.error;
  const int fd = ::open(fifo.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  std::string got;
  char buf[256];
  // The program's text may come in pieces; read returns 0 once the writer has closed its end.
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) got.append(buf, static_cast<size_t>(n));
  ::close(fd);
  EXPECT_EQ(got, "[" + file + "]");
  EXPECT_FALSE(std::filesystem::exists(marker));
}

}  // namespace
}  // namespace platform
