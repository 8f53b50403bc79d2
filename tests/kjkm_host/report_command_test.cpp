// The report command: writing and opening fail separately, each with its own message on
// the standard error and its own exit code; a written report is said so on the output.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "apps/demostore/demo_store.h"
#include "apps/kjkm-host/startup.h"
#include "control/account/store_query.h"
#include "host/Database.h"
#include "support/fake_word_processor.h"
#include "support/read_only_folder.h"
#include "support/temp_dir.h"

namespace kjkm_host {
namespace {

using testing::HasSubstr;
namespace fs = std::filesystem;

// A demo store in a fresh folder and a word processor that is registered or not.
class ReportCommand : public ::testing::Test {
 protected:
  // Uses EXPECT because the ASSERT macros return from the function, which a constructor does not
  // allow.
  ReportCommand() {
    store_ = dir_.File("store.db");
    EXPECT_EQ(demostore::WriteDemoStoreFile(store_), "");
  }
  // Passes no PDF writer, so only RTF reports can be made through it. The output is added to out_
  // and err_, and a test that runs the command more than once has to clear both in between.
  int Run(const std::string& report, bool open) {
    return RunReportCommand({.store = store_, .report = report, .open_report = open}, out_, err_);
  }

  testing_support::TempDir dir_;
  std::string store_;
  // Starts out with no word processor registered; a test that wants one calls Register() first.
  testing_support::FakeWordProcessor word_;
  std::ostringstream out_, err_;
};

TEST_F(ReportCommand, WrittenAndOpenedExitsZero) {
  word_.Register();
  const std::string file = dir_.File("科目表.rtf");
  EXPECT_EQ(Run(file, true), kExitOk);
  EXPECT_EQ(out_.str(), "Wrote the chart-of-accounts report " + file + "\n");
  EXPECT_EQ(err_.str(), "");
  // Has to stop the test when it fails, because the next line reads the first call.
  ASSERT_EQ(word_.starter->calls.size(), 1u);
  EXPECT_EQ(word_.starter->calls[0].arguments.back(), file);
}

TEST_F(ReportCommand, AFileThatCannotBeWrittenExitsThreeWithTheReason) {
  // A plain open of a pipe for writing waits until somebody reads from it, so a command that did
  // not look at the kind of file first could hang here.
  ASSERT_EQ(::mkfifo(dir_.File("pipe").c_str(), 0600), 0);
  // An ordinary file used as a folder in the second case, which gives "Not a directory" where the
  // first case's absent folder gives "No such file or directory".
  const std::string plain = dir_.Write("plain", "x");
  struct Case {
    std::string file;
    std::string reason;
  } cases[] = {
      {dir_.File("no/r.rtf"),
       "cannot create file \"" + dir_.File("no/r.rtf") + "\": No such file or directory"},
      {plain + "/r.rtf", "cannot create file \"" + plain + "/r.rtf\": Not a directory"},
      {dir_.File("pipe"), "cannot write file \"" + dir_.File("pipe") +
                              "\": it is a named pipe (FIFO), not a regular file, and is left "
                              "as it is"},
  };
  // Registered, and opening is asked for in each case, so the empty call list at the end shows
  // that a failed write stops the command before the opening step.
  word_.Register();
  for (const Case& c : cases) {
    out_.str("");
    err_.str("");
    EXPECT_EQ(Run(c.file, true), kExitNotWritten);
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(err_.str(), "kjkm-host: 无法写入报表文件：" + c.reason + "\n");
  }
  EXPECT_TRUE(word_.starter->calls.empty());  // nothing written, nothing opened
  // The pipe was not replaced by a regular file either.
  EXPECT_TRUE(fs::is_fifo(dir_.File("pipe")));
}

TEST_F(ReportCommand, WrittenButNoWordProcessorExitsFourAndKeepsTheFile) {
  const std::string file = dir_.File("r.rtf");
  // Nothing was registered, so the write succeeds and only the opening fails. The success line
  // still goes to the output, and a script can tell from exit code 4 that the file is there.
  EXPECT_EQ(Run(file, true), kExitNotOpened);
  EXPECT_EQ(out_.str(), "Wrote the chart-of-accounts report " + file + "\n");
  EXPECT_EQ(err_.str(),
            "kjkm-host: 报表已写入 " + file + "，但系统中没有登记字处理程序，无法打开它\n");
  EXPECT_GT(fs::file_size(file), 0u);
}

TEST_F(ReportCommand, WrittenButTheWordProcessorDoesNotStartExitsFour) {
  word_.Register();
  // Makes the fake starter report a failure with this text, which has to reach the user in the
  // message.
  word_.starter->result = {false, "No such file or directory"};
  const std::string file = dir_.File("r.rtf");
  EXPECT_EQ(Run(file, true), kExitNotOpened);
  EXPECT_EQ(out_.str(), "Wrote the chart-of-accounts report " + file + "\n");
  EXPECT_THAT(err_.str(), HasSubstr("kjkm-host: 报表已写入 " + file + "，但无法启动字处理程序："));
  EXPECT_THAT(err_.str(), HasSubstr("No such file or directory"));
  EXPECT_GT(fs::file_size(file), 0u);
}

TEST_F(ReportCommand, AStoreThatCannotBeUsedExitsOneAndWritesNothing) {
  const std::string file = dir_.File("r.rtf");
  // Calls the command directly because Run would name the fixture's store.
  const int code = RunReportCommand({.store = dir_.File("missing.db"), .report = file}, out_, err_);
  EXPECT_EQ(code, kExitFailed);
  EXPECT_THAT(err_.str(), HasSubstr("there is no store"));
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(ReportCommand, AStoreWhoseRuleCannotBeUsedExitsOneNamingTheRule) {
  {
    // The inner block ends this connection before the command opens the same store itself.
    host::Database db;
    ASSERT_TRUE(db.Open(store_));
    // Written straight into the settings table, so the bad rule is first met when the command
    // reads the store.
    ASSERT_EQ(
        QVN_J_RWT::RunStatement(db, "update qvnxtsz set 设置值='4a2' where 设置项='编码规则'"), "");
  }
  const std::string file = dir_.File("r.rtf");
  EXPECT_EQ(Run(file, false), kExitFailed);
  EXPECT_THAT(err_.str(), HasSubstr("编码规则“4a2”不可用"));
  EXPECT_FALSE(fs::exists(file));
}

// The file's extension chooses the writer: a PDF name (in any case) the PDF writer the
// program gives, any other the RTF one; a PDF is never opened in the word processor.
TEST_F(ReportCommand, APdfNameGoesToThePdfWriterAndIsNeverOpenedInTheWordProcessor) {
  word_.Register();
  std::vector<std::string> to_pdf;
  // Stands in for the PDF writer: it records the file name and creates no file. The empty string
  // it returns means success.
  const ReportWriter pdf = [&](const ReportChart& chart, const ReportFrame& frame,
                               const std::string& file) {
    // The chart arrives as a function that walks the accounts and calls this visitor; counting the
    // categories proves that the writer was given the store's real contents.
    struct Categories final : ChartVisitor {
      void Category(const std::string&, const std::string&) override { ++count; }
      void Account(const ReportAccount&) override {}
      int count = 0;
    } categories;
    chart(categories);
    EXPECT_EQ(categories.count, 5);
    EXPECT_EQ(frame.code_rule, "4222");
    to_pdf.push_back(file);
    return std::string();
  };
  // Only the last extension counts: "r.pdf.rtf" is written as RTF, and "rpdf" has no extension at
  // all. The last row asks to open a PDF, which is refused as a usage error before either writer
  // runs.
  const struct {
    std::string name;
    bool open;
    int exit;
    bool pdf;  // written by the PDF writer (else as RTF, or not at all)
  } cases[] = {
      {"r.pdf", false, kExitOk, true}, {"R.PDF", false, kExitOk, true},
      {"r.Pdf", false, kExitOk, true}, {"r.pdf.rtf", false, kExitOk, false},
      {"rpdf", false, kExitOk, false}, {"r.pdf", true, kExitUsage, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + (c.open ? " --open" : ""));
    to_pdf.clear();
    out_.str("");
    err_.str("");
    const std::string file = dir_.File(c.name);
    // All cases share one folder and "r.pdf" occurs twice, so a leftover file could mislead the
    // check below. Removing a file that does not exist is no error.
    fs::remove(file);
    EXPECT_EQ(
        RunReportCommand({.store = store_, .report = file, .open_report = c.open}, out_, err_, pdf),
        c.exit);
    EXPECT_EQ(to_pdf, c.pdf ? std::vector<std::string>{file} : std::vector<std::string>{});
    // The fake PDF writer creates nothing, so a file on the disk can only come from the RTF
    // writer.
    const bool rtf = c.exit == kExitOk && !c.pdf;
    EXPECT_EQ(fs::exists(file), rtf);
    if (c.exit == kExitUsage) {
      EXPECT_EQ(err_.str(),
                "kjkm-host: --open opens an RTF report in the word processor, not a PDF one\n");
    }
  }
  EXPECT_TRUE(word_.starter->calls.empty());
  // Without a PDF writer (a program built without Qt) a PDF is refused.
  const std::string file = dir_.File("none.pdf");
  // Drops the usage message left by the last case, which would otherwise stand in front of the one
  // expected here.
  err_.str("");
  EXPECT_EQ(RunReportCommand({.store = store_, .report = file}, out_, err_), kExitFailed);
  EXPECT_EQ(err_.str(), "kjkm-host: this program cannot write PDF; name an .rtf file\n");
  EXPECT_FALSE(fs::exists(file));
}

TEST(ReportCommandOnAReadOnlyStore, IsWrittenAndTheStoreIsLeftAsItWas) {
  // The ASSERT inside the lambda leaves only the lambda, not the test.
  testing_support::ReadOnlyFolder folder(
      [](const std::string& f) { ASSERT_EQ(demostore::WriteDemoStoreFile(f + "/store.db"), ""); });
  // Where such a folder cannot be set up, the test is skipped and gives the reason.
  if (!folder.error().empty()) GTEST_SKIP() << folder.error();
  testing_support::TempDir out_dir;
  const std::string file = out_dir.File("r.rtf");
  std::ostringstream out, err;
  const Options o{.store = folder.File("store.db"), .report = file};
  // Confirms that the store really opens read-only, without which the rest would prove nothing.
  EXPECT_TRUE(OpenStoreFor(o).read_only);
  EXPECT_EQ(RunReportCommand(o, out, err), kExitOk) << err.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_GT(fs::file_size(file), 0u);
  // One entry means that store.db is still alone: no SQLite journal or other side file was left
  // beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace kjkm_host
