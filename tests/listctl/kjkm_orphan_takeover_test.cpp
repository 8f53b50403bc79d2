// A first-level account saved at a place above stored sub-accounts whose parent was missing
// (a code that skips a level: 100901 stored without 1009), as a new account or by a change
// of its code. The save copies nothing to those sub-accounts, so the tree after it shows
// every account as a fresh load of the store does: the orphan below 1009 with its own
// settings, not 1009's.
#include <functional>
#include <string>
#include <vector>

#include "control/QVN_J_RWT.h"
#include "control/account/mEmVswz.h"
#include "support/form_typing.h"
#include "support/grid_tree_checker.h"
#include "support/listctl_fixture.h"

namespace {

using QVN_J_RWT::FmBkmAdd;

class KjkmOrphanTakeover : public testsupport::KjkmFixture {
 protected:
  // Every cell of every account row of grid tab but the row of code skip, a line per row in
  // row order. (The saved row holds the form's values, its flags as booleans where a load
  // gives numbers.)
  std::vector<std::string> Shown(int tab, const std::string& skip) {
    platform::VSFlexGrid& g = ctl->VS(tab);
    std::vector<std::string> rows;
    for (int r = g.FixedRows(); r < g.Rows(); ++r) {
      if (g.TextMatrix(r, QVN_J_RWT::SubjectCode) == skip) continue;
      std::string line;
      for (int c = 0; c < g.Cols(); ++c) line += g.TextMatrix(r, c) + "|";
      rows.push_back(line);
    }
    return rows;
  }

  // Stores the orphan 100901, then saves 1009 through the form opened by command on the
  // selected account, and checks the tree against a fresh load.
  void Save1009AboveTheOrphan(const std::string& selected, bool (QVN_J_RWT::Kjkm::*command)()) {
    // The orphan differs from what 1009 will be in every setting a sub-account takes over
    // in the tree: category, direction 贷, journal, settlement, cash and inventory marks.
    Exec(
        "insert into qvnkjkm (科目ID, 科目编码, 科目名称, 余额方向, 科目类别ID, 级次, 是否明细, "
        "是否出日记帐, 是否结算科目, 是否现金科目, 是否存货科目) select max(科目ID) + 1, "
        "'100901', '孤儿', '贷', 2, 2, 1, 1, 1, 1, 1 from qvnkjkm");
    InitAndRefresh();
    Select(selected);
    ui.modal.Then([](platform::Form& form) {
      auto& f = static_cast<FmBkmAdd&>(form);
      testsupport::TypeInto(f.Txt(0), "1009");
      testsupport::TypeInto(f.Txt(1), "新科目");
      f.Combo(1).ListIndex(0);
      f.opt(0).UserClick();
      for (int box : {8, 9, 10, 11})
        if (f.Chk(box).Value() != 0) f.Chk(box).UserClick();
      f.Cmd(5).UserClick();
      f.Cmd(6).UserClick();
    });
    (ctl.get()->*command)();
    ASSERT_TRUE(errors.empty()) << errors.front().msg;
    ASSERT_EQ(Scalar("select count(*) from qvnkjkm where 科目编码='1009'").ToInt(), 1);
    const int orphan = RowOf("100901");
    ASSERT_GT(orphan, 0);
    EXPECT_EQ(ctl->VS(0).GetNodeRow(orphan, platform::VSFlexGrid::NodeParent), RowOf("1009"));
    EXPECT_EQ(ctl->VS(0).TextMatrix(orphan, QVN_J_RWT::Direction), "贷");
    const std::vector<std::string> after_save = Shown(0, "1009");
    ASSERT_TRUE(ctl->Refresh());
    EXPECT_EQ(after_save, Shown(0, "1009"));
    EXPECT_TRUE(testsupport::GridTreeAgrees(ctl->VS(0)));
  }
};

TEST_P(KjkmOrphanTakeover, ANewAccountLeavesTheOrphanAsStored) {
  Save1009AboveTheOrphan("1001", &QVN_J_RWT::Kjkm::FileNew);
}

// 1012 has no sub-accounts: its code may change.
TEST_P(KjkmOrphanTakeover, AnAccountGivenTheCodeAboveTheOrphanLeavesItAsStored) {
  Save1009AboveTheOrphan("1012", &QVN_J_RWT::Kjkm::FileEdit);
}

INSTANTIATE_TEST_SUITE_P(Stores, KjkmOrphanTakeover, testsupport::EveryStore(),
                         testsupport::StoreCaseName);

}  // namespace
