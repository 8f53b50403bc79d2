// The plan of the account trees' load (BuildTreeLoadQuery) on each engine: the accounts of
// each category are read through the category-code index, in its order, and SQLite sorts
// nothing. PostgreSQL is asked with sequential and bitmap scans priced out, as the demo
// store is too small for its planner to prefer an index on its own; it does not carry an
// inner index's order through a nested loop, so it still sorts (by category and code: an
// incremental sort of each category's run where it has the statistics for it).
#include <gtest/gtest.h>

#include <string>

#include "control/account/load_query.h"
#include "host/Recordset.h"
#include "support/editform_store.h"

namespace QVN_J_RWT {
namespace {

class TreeLoadPlanTest : public ::testing::TestWithParam<testsupport::StoreCase> {
 protected:
  bool Pg() const { return GetParam().engine == testsupport::Engine::PostgreSQL; }
  // The plan's lines, one a line.
  std::string Plan(const std::string& sql) {
    if (Pg()) {
      store.Exec("set enable_seqscan = off");
      store.Exec("set enable_bitmapscan = off");
    }
    host::Recordset plan = store.Db()
                               .CreateCommand(Pg() ? "explain " + sql : "explain query plan " + sql)
                               .OpenRecordset();
    EXPECT_EQ(store.Db().LastError().Description(), "");
    std::string details;
    for (; !plan.IsEOF(); plan.MoveNext())
      details += plan.Fields(Pg() ? 0 : 3).Value().ToText() + "\n";
    return details;
  }
  testsupport::EditFormStore store{GetParam()};
};

TEST_P(TreeLoadPlanTest, ReadsEachCategoryInCodeOrderThroughItsIndex) {
  for (bool only_in_use : {false, true}) {
    for (bool with_version : {false, true}) {
      const std::string details = Plan(BuildTreeLoadQuery(500, only_in_use, with_version));
      const std::string index =
          Pg() ? "using \"qvnkjkm_类别编码\" on qvnkjkm" : "SEARCH A USING INDEX qvnkjkm_类别编码 ";
      EXPECT_NE(details.find(index), std::string::npos) << details;
      if (!Pg()) {
        EXPECT_EQ(details.find("TEMP B-TREE"), std::string::npos) << details;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, TreeLoadPlanTest, testsupport::EveryStore(),
                         testsupport::StoreCaseName);

}  // namespace
}  // namespace QVN_J_RWT
