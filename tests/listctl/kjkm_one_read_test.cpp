// The control's reads of several statements see one commit of the store: Refresh's five
// trees, and a new code with its parent's settings. Another client commits between two of
// their statements; none of it shows until the next read.
#include <memory>

#include "control/QVN_J_RWT.h"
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

// The code the form proposes for a new sub-account and the settings it takes from the
// parent come from one commit: another client's commit between the two reads (it takes the
// code and turns the parent's direction) shows in neither.
TEST_P(KjkmOneRead, ANewCodeAndItsParentsSettingsComeFromOneCommit) {
  InitAndRefresh();
  Select("1002");
  auto other = store->Open(GetParam().driver);
  auto hook = std::make_shared<testsupport::WriteBetweenStatements>(
      1,
      [&] {
        other->BeginTrans();
        other->CreateCommand("update qvnkjkm set 余额方向='贷' where 科目编码='1002'").Execute();
        other
            ->CreateCommand(
                "insert into qvnkjkm (科目ID, 科目编码, 科目名称, 级次) select max(科目ID) + 1, "
                "'100203', '先到', 2 from qvnkjkm")
            .Execute();
        ASSERT_TRUE(other->CommitTrans()) << other->LastError().Description();
      },
      "where 科目编码='1002'");
  db->Hooks(hook);
  bool shown = false;
  ui.modal.Then([&](platform::Form& form) {
    auto& f = static_cast<QVN_J_RWT::FmBkmAdd&>(form);
    shown = true;
    EXPECT_EQ(f.Txt(0).Text(), "100203");
    EXPECT_TRUE(f.opt(0).Value()) << "the parent's direction after the other commit";
    f.Cmd(6).UserClick();
  });
  ctl->FileNewNext();
  ASSERT_TRUE(shown);
  ASSERT_TRUE(hook->Wrote());
  EXPECT_FALSE(db->InTransaction());
}

INSTANTIATE_TEST_SUITE_P(Stores, KjkmOneRead, testsupport::EveryStore(),
                         testsupport::StoreCaseName);

}  // namespace
