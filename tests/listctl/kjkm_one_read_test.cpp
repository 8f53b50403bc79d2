// Refresh reads the five trees as one commit of the store left them: another client's
// commit between the first tab's query and the second's shows in no tab until the next
// Refresh.
#include <memory>

#include "control/account/mEmVswz.h"
#include "support/listctl_fixture.h"
#include "support/write_between.h"

namespace {

using testsupport::KjkmFixture;

class KjkmOneRead : public KjkmFixture {
 protected:
  testsupport::TestStore::Place StorePlace() const override {
    return testsupport::TestStore::Place::File;
  }
  // How many rows of the five grids have name as 科目名称, and how many rows they have.
  std::pair<int, int> RowsNamed(const std::string& name) {
    int named = 0, rows = 0;
    for (int tab = 0; tab < 5; ++tab) {
      platform::VSFlexGrid& g = ctl->VS(tab);
      for (int r = g.FixedRows(); r < g.Rows(); ++r, ++rows)
        named += g.TextMatrix(r, QVN_J_RWT::SubjectName) == name;
    }
    return {named, rows};
  }
};

TEST_P(KjkmOneRead, ACommitDuringRefreshShowsInNoTabUntilTheNextRefresh) {
  InitAndRefresh();
  const auto [none, rows] = RowsNamed("改名");
  ASSERT_EQ(none, 0);
  auto other = store->Open(GetParam().driver);
  auto hook = std::make_shared<testsupport::WriteBetweenStatements>(2, [&] {
    other->CreateCommand("update qvnkjkm set 科目名称='改名'").Execute();
    ASSERT_EQ(other->LastError().Description(), "");
  });
  db->Hooks(hook);
  ASSERT_TRUE(ctl->Refresh());
  ASSERT_TRUE(hook->Wrote());
  EXPECT_EQ(RowsNamed("改名"), std::make_pair(0, rows));
  db->Hooks(nullptr);
  ASSERT_TRUE(ctl->Refresh());
  EXPECT_EQ(RowsNamed("改名"), std::make_pair(rows, rows));
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(db->InTransaction());
}

INSTANTIATE_TEST_SUITE_P(Stores, KjkmOneRead, testsupport::EveryStore(),
                         testsupport::StoreCaseName);

}  // namespace
