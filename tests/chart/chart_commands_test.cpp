// The host's chart commands as the command line runs them: their output and exit status.
#include "apps/kjkm-host/chart_commands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "apps/chart/store_firm.h"
#include "chart_fixture.h"
#include "platform/files.h"
#include "support/pg_server.h"
#include "support/read_only_folder.h"
#include "support/store_cases.h"
#include "support/temp_dir.h"
#include "support/test_store.h"

namespace chart_test {
namespace {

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
  std::ostringstream out, err;
  const std::string path = dir.Write("in.csv", c.file);
  EXPECT_EQ(kjkm_host::ImportCommand(db, path, false, c.dry_run, out, err), c.status) << err.str();
  EXPECT_NE(out.str().find(c.out_part), std::string::npos) << out.str();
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

// A store the command may read but not write: an SQLite file on a read-only medium, or a
// server database reached as a role that may only read its tables. The import says so, and
// the dry run too, after its check (it would otherwise answer that every row can be
// imported).
class ReadOnlyStoreImport : public testing::TestWithParam<testsupport::StoreCase> {
 protected:
  void TearDown() override {
    db.reset();
    if (role.empty()) return;
    testsupport::PgExecute(store.Target(), "drop owned by " + role);
    testsupport::PgExecute(testsupport::PgTestUri(), "drop role " + role);
  }
  testsupport::TestStore store{GetParam().engine, testsupport::TestStore::Place::File};
  std::shared_ptr<host::Database> db = std::make_shared<host::Database>();
  std::string role;
};

TEST_P(ReadOnlyStoreImport, TheImportAndItsDryRunSayTheStoreCannotBeWritten) {
  std::unique_ptr<testing_support::ReadOnlyFolder> folder;
  if (GetParam().engine == testsupport::Engine::SQLite) {
    folder = std::make_unique<testing_support::ReadOnlyFolder>([](const std::string& f) {
      ASSERT_EQ(demostore::WriteDemoStoreFile(f + "/store.db"), "");
    });
    if (!folder->error().empty()) GTEST_SKIP() << folder->error();
    ASSERT_TRUE(db->Open(folder->File("store.db"))) << db->LastError().Description();
  } else {
    store.FillWithDemoStore();
    role = store.Open("sqlserver")
               ->CreateCommand("select current_database()")
               .ExecuteScalar()
               .ToText() +
           "_reader";
    ASSERT_EQ(testsupport::PgExecute(testsupport::PgTestUri(), "create role " + role + " login"),
              "");
    ASSERT_EQ(testsupport::PgExecute(store.Target(),
                                     "grant select on all tables in schema public to " + role),
              "");
    ASSERT_TRUE(db->Open(testsupport::WithUser(store.Target(), role)))
        << db->LastError().Description();
  }
  ASSERT_TRUE(db->IsReadOnly());
  const int64_t before = AccountCount(*db);
  testing_support::TempDir dir;
  const std::string path =
      dir.Write("in.csv", "科目编码,科目名称,科目类别\n1999,新科目,流动资产\n");
  struct Case {
    bool dry_run;
    const char* out;
  };
  const Case cases[] = {
      {true, "共 1 行，全部通过检查（新增 1，更新 0）；未写入\n"},
      {false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dry_run);
    std::ostringstream out, err;
    EXPECT_EQ(kjkm_host::ImportCommand(db, path, false, c.dry_run, out, err), 1);
    EXPECT_EQ(err.str(), "kjkm-host: 账套 " + db->DisplayName() + " 是只读的，无法导入\n");
    EXPECT_EQ(out.str(), c.out);
  }
  EXPECT_EQ(AccountCount(*db), before);
}

INSTANTIATE_TEST_SUITE_P(Stores, ReadOnlyStoreImport, testsupport::EveryEngine(),
                         testsupport::StoreCaseName);

TEST(ImportCommand, AMissingFileIsAFailure) {
  auto db = TemplateStore("empty", "4222");
  std::ostringstream out, err;
  EXPECT_EQ(kjkm_host::ImportCommand(db, "/nonexistent/in.csv", false, false, out, err), 1);
  EXPECT_NE(err.str().find("/nonexistent/in.csv"), std::string::npos);
}

TEST(NewStoreAndExportCommands, AnswerZeroOnSuccessAndOneOnRefusal) {
  testing_support::TempDir dir;
  std::ostringstream out, err;
  const std::string store = dir.File("s.db");
  EXPECT_EQ(kjkm_host::NewStoreCommand(store, "enterprise-2006", "4222", out, err), 0);
  EXPECT_EQ(out.str(), "已建立账套 " + store + "（模板 enterprise-2006，编码规则 4222）\n");
  EXPECT_EQ(kjkm_host::NewStoreCommand(dir.File("t.db"), "enterprise-2006", "3222", out, err), 1);
  EXPECT_EQ(err.str(),
            "kjkm-host: 模板 enterprise-2006 不适用于编码规则 3222：第 8 行 1001 编码长度不对\n");
  host::Database db;
  ASSERT_TRUE(db.Open(store));
  out.str("");
  err.str("");
  EXPECT_EQ(kjkm_host::ExportCommand(db, dir.File("c.xlsx"), out, err), 0);
  EXPECT_EQ(out.str(), "已导出会计科目到 " + dir.File("c.xlsx") + "\n");
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(kjkm_host::ExportCommand(db, dir.File("c.txt"), out, err), 1);
  EXPECT_EQ(out.str(), "已导出会计科目到 " + dir.File("c.xlsx") + "\n");  // nothing more
}

TEST(ChartCommandLine, TheChartFormsAreReadAndWhatTheyNeedIsChecked) {
  using kjkm_host::ParseCommandLine;
  const auto n =
      ParseCommandLine({"--new-store", "n.db", "--template", "empty", "--code-rule", "42"});
  EXPECT_EQ(n.error, "");
  EXPECT_EQ(n.options.new_store, "n.db");
  EXPECT_EQ(n.options.template_name, "empty");
  const auto i =
      ParseCommandLine({"--import", "c.csv", "--store", "s.db", "--update", "--dry-run"});
  EXPECT_EQ(i.error, "");
  EXPECT_TRUE(i.options.update && i.options.dry_run);
  EXPECT_EQ(ParseCommandLine({"--export", "c.xlsx"}).error, "");
  const std::pair<std::vector<std::string>, std::string> refused[] = {
      {{"--import", "c.csv"}, "--import needs --store"},
      {{"--import", "c.csv", "s.db"}, "--import needs --store"},
      {{"--update", "--export", "c.csv"}, "--update needs --import"},
      {{"--new-store", "n.db"}, "--new-store needs --template"},
      {{"--template", "empty"}, "--template needs --new-store"},
      {{"--export", "c.csv", "--report", "r.rtf"}, "--report and --export cannot be used together"},
      {{"--company", "某某公司"}, "--company needs --new-store"},
      {{"--report", "r.rtf", "--start", "2027-01"}, "--start needs --new-store"},
      {{"--new-store", "n.db", "--template", "empty", "--start", "2027-13"},
       "启用期间“2027-13”不可用：应为年-月，如 2027-01"},
      {{"--new-store", "n.db", "--template", "empty", "--company", "某\t公司"},
       "单位名称中不能有控制字符"},
  };
  for (const auto& [args, error] : refused) EXPECT_EQ(ParseCommandLine(args).error, error);
}

// --company and --start give the new store its firm, which the report then shows.
TEST(ChartCommandLine, ANewStoreKeepsTheFirmOfTheCommandLine) {
  testing_support::TempDir dir;
  const auto parsed =
      kjkm_host::ParseCommandLine({"--new-store", dir.File("f.db"), "--template", "empty",
                                   "--company", "某某有限公司", "--start=2027-01"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.company, "某某有限公司");
  EXPECT_EQ(parsed.options.start_period, "2027-01");
  std::ostringstream out, err;
  ASSERT_EQ(kjkm_host::RunChartCommand(parsed.options, out, err), 0) << err.str();
  EXPECT_EQ(out.str(), "已建立账套 " + dir.File("f.db") +
                           "（模板 empty，编码规则 4222，单位名称 某某有限公司，启用期间 "
                           "2027-01）\n");
  host::Database db;
  ASSERT_TRUE(db.Open(dir.File("f.db")));
  const chart::StoreFirmRead r = chart::ReadStoreFirm(db);
  EXPECT_EQ(r.firm.name, "某某有限公司");
  EXPECT_EQ(r.firm.start, "2027-01");
}

TEST(ChartCommandLine, RunChartCommandRunsTheOneAsked) {
  testing_support::TempDir dir;
  std::ostringstream out, err;
  kjkm_host::Options o;
  o.new_store = dir.File("s.db");
  o.template_name = "small-enterprise-2013";
  ASSERT_EQ(kjkm_host::RunChartCommand(o, out, err), 0) << err.str();
  o = {};
  o.store = dir.File("s.db");
  o.export_file = dir.File("c.csv");
  ASSERT_EQ(kjkm_host::RunChartCommand(o, out, err), 0) << err.str();
  o = {};
  o.store = dir.File("s.db");
  o.import_file = dir.File("c.csv");
  o.dry_run = true;  // every code is stored already
  EXPECT_EQ(kjkm_host::RunChartCommand(o, out, err), 2);
  EXPECT_NE(out.str().find(":科目编码: 1001: 编码重复!\n"), std::string::npos) << out.str();
  o.store = dir.File("missing.db");
  EXPECT_EQ(kjkm_host::RunChartCommand(o, out, err), 1);
}

}  // namespace
}  // namespace chart_test
