// The host's chart commands as the command line runs them: their output and exit status.
#include "apps/kjkm-host/chart_commands.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "chart_fixture.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace chart_test {
namespace {

// A stream whose text can be read back.
class Captured {
 public:
  Captured() : f_(std::tmpfile()) {}
  ~Captured() { std::fclose(f_); }
  Captured(const Captured&) = delete;
  Captured& operator=(const Captured&) = delete;
  std::FILE* get() { return f_; }
  std::string Text() {
    std::fflush(f_);
    std::rewind(f_);
    std::string s;
    for (int c; (c = std::fgetc(f_)) != EOF;) s += static_cast<char>(c);
    return s;
  }

 private:
  std::FILE* f_;
};

struct ImportCase {
  const char* file;
  bool dry_run;
  int status;
  const char* out_part;
  int64_t accounts_after;
};

class ImportCommand : public testing::TestWithParam<ImportCase> {};

TEST_P(ImportCommand, PrintsEachRejectedRowAndAnswersTheStatus) {
  const ImportCase& c = GetParam();
  testing_support::TempDir dir;
  auto db = TemplateStore("empty", "4222");
  Captured out, err;
  const std::string path = dir.Write("in.csv", c.file);
  EXPECT_EQ(kjkm_host::ImportCommand(db, path, false, c.dry_run, out.get(), err.get()), c.status)
      << err.Text();
  EXPECT_NE(out.Text().find(c.out_part), std::string::npos) << out.Text();
  EXPECT_EQ(AccountCount(*db), c.accounts_after);
}

INSTANTIATE_TEST_SUITE_P(
    All, ImportCommand,
    testing::Values(ImportCase{"科目编码,科目名称,科目类别\n1001,现金,流动资产\n", false, 0,
                               "已导入（新增 1", 1},
                    ImportCase{"科目编码,科目名称,科目类别\n1001,现金,流动资产\n", true, 0,
                               "未写入", 0},
                    ImportCase{"科目编码,科目名称,科目类别\n1001,现金,流动资产\n100,x,流动资产\n",
                               false, 2, "3:科目编码: 100: 编码长度不对\n", 0},
                    ImportCase{"科目编码,科目名称\n1001,现金\n", false, 1, "", 0}));

TEST(ImportCommand, AMissingFileIsAFailure) {
  auto db = TemplateStore("empty", "4222");
  Captured out, err;
  EXPECT_EQ(kjkm_host::ImportCommand(db, "/nonexistent/in.csv", false, false, out.get(), err.get()),
            1);
  EXPECT_NE(err.Text().find("/nonexistent/in.csv"), std::string::npos);
}

TEST(NewStoreAndExportCommands, AnswerZeroOnSuccessAndOneOnRefusal) {
  testing_support::TempDir dir;
  Captured out, err;
  const std::string store = dir.File("s.db");
  EXPECT_EQ(kjkm_host::NewStoreCommand(store, "enterprise-2006", "4222", out.get(), err.get()), 0);
  EXPECT_EQ(
      kjkm_host::NewStoreCommand(dir.File("t.db"), "enterprise-2006", "3222", out.get(), err.get()),
      1);
  EXPECT_NE(err.Text().find("编码长度不对"), std::string::npos);
  host::Database db;
  ASSERT_TRUE(db.Open(store));
  EXPECT_EQ(kjkm_host::ExportCommand(db, dir.File("c.xlsx"), out.get(), err.get()), 0);
  EXPECT_EQ(kjkm_host::ExportCommand(db, dir.File("c.txt"), out.get(), err.get()), 1);
}

}  // namespace
}  // namespace chart_test
