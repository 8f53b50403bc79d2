// The text demo's view of a store: the trees under the code rule the store keeps.
#include "apps/chart/store_trees.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "apps/chart/new_store.h"
#include "control/account/store_query.h"
#include "host/Database.h"
#include "support/temp_dir.h"

namespace chart_test {
namespace {

// A store under the rule 32 with a first-level account 100 and its sub-account 10001,
// stored with the given levels (SQL values).
std::string StoreUnderRule32(testing_support::TempDir& dir, const std::string& top_level,
                             const std::string& sub_level) {
  const std::string path = dir.File("rule32.db");
  EXPECT_EQ(chart::CreateStoreFromTemplate(path, "empty", "32"), "");
  host::Database db;
  EXPECT_TRUE(db.Open(path));
  EXPECT_EQ(QVN_J_RWT::RunStatement(
                db,
                "insert into qvnkjkm (科目ID, 科目编码, 科目名称, 级次, 科目类别ID, 是否明细) "
                "values (900001, '100', '现金', " +
                    top_level + ", 1, 0), (900002, '10001', '人民币', " + sub_level + ", 1, 1)"),
            "");
  return path;
}

// Regression: the demo printed every store under the demo store's rule 4222, so the rows of
// a store under another rule that hold a wrong stored level all went to the top.
TEST(PrintStoreTrees, DemoIgnoredTheStoresOwnCodeRule) {
  struct Case {
    const char* top_level;
    const char* sub_level;
    bool named;  // the notice names the accounts with a wrong level
  };
  const Case cases[] = {
      {"1", "2", false},    {"0", "0", true},          {"-1", "-1", true},
      {"1", "'abc'", true}, {"1", "2147483647", true}, {"1", "9.5", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.top_level) + " / " + c.sub_level);
    testing_support::TempDir dir;
    const std::string path = StoreUnderRule32(dir, c.top_level, c.sub_level);
    std::string error;
    std::string notice;
    const std::string text = chart::PrintStoreTrees(path, error, notice);
    EXPECT_EQ(error, "");
    EXPECT_NE(text.find("\n100  现金  借"), std::string::npos) << text;
    EXPECT_NE(text.find("\n  10001  人民币  借"), std::string::npos) << text;
    EXPECT_EQ(notice.find("10001") != std::string::npos, c.named) << notice;
  }
}

TEST(PrintStoreTrees, AFileThatIsNoStoreIsNamedAndLeftAsItIs) {
  struct Case {
    const char* name;
    const char* content;
    const char* error_start;
  };
  const Case cases[] = {
      {"zero.db", "", " is not a chart-of-accounts store: "},
      {"text.db", "plain text that is long enough to be looked at as a database header",
       "cannot open the store "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    const std::string path = dir.File(c.name);
    std::ofstream(path) << c.content;
    std::string error;
    std::string notice;
    EXPECT_EQ(chart::PrintStoreTrees(path, error, notice), "");
    EXPECT_NE(error.find(c.error_start), std::string::npos) << error;
    EXPECT_NE(error.find(path), std::string::npos) << error;
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.content);
  }
}

}  // namespace
}  // namespace chart_test
