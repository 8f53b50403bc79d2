// Between a grid row of the account list and the edit form's fields: the filling of the
// form for an edit and the writing of the saved form back into the row.
#include "control/editform/grid_row_mapping.h"

#include <gtest/gtest.h>

#include "control/account/load_query.h"
#include "control/account/mEmVswz.h"
#include "control/account/store_query.h"
#include "control/account/thread_objects.h"
#include "host/ValueConverter.h"
#include "platform/VSFlexGrid.h"
#include "support/editform_form.h"

namespace {

using namespace QVN_J_RWT;

// Holds a grid filled by the list's own load query next to a loaded form, so that both directions
// of the mapping work on real rows. Fill takes a stored code to its row and that row into the
// form.
class GridRowMappingTest : public testsupport::EditFormFixture {
 protected:
  GridRowMappingTest() {
    // No column is fixed, so all FieldCount columns are open to the loaded fields.
    grid.FixedCols(0);
    grid.Cols(FieldCount);
    grid.Rows(1);
    // The same base type, 100, as the form is loaded with below; the form's category list can then
    // hold the categories of the rows.
    grid.LoadArray(QueryRows(store.Db(), BuildLoadQuery(100, false)));
    form->py_SubLb("100");
  }
  int RowOf(const std::string& code) {
    return grid.FindRow(platform::Value(code), -1, SubjectCode);
  }
  void Fill(const std::string& code) {
    FillFormFromRow(*form, grid, RowOf(code), *Thread().ValueConverter);
  }
  platform::VSFlexGrid grid;
};

TEST_P(GridRowMappingTest, FormShowsTheStoredAccount) {
  Fill("100202");  // one foreign currency (美元), period-end adjustment
  const auto& f = *form;
  EXPECT_EQ(f.Txt(0).Text(), "100202");
  EXPECT_EQ(f.Txt(1).Text(), "建设银行");
  EXPECT_EQ(f.Txt(2).Text(), std::to_string(store.IdOf("100202")));
  EXPECT_EQ(f.Txt(3).Text(), "2");
  EXPECT_TRUE(f.opt(0).Value());
  EXPECT_TRUE(f.opt(3).Value());
  EXPECT_TRUE(f.opt(6).Value());
  EXPECT_EQ(f.Combo(0).Text(), "美元");
  EXPECT_EQ(f.Combo(1).Text(), "流动资产");
  EXPECT_EQ(f.Combo(2).ListIndex(), 0);  // 核算项目ID -1: "<无>"
  EXPECT_EQ(f.Combo(3).ListIndex(), -1);
  EXPECT_EQ(f.Chk(12).Value(), 1);
  EXPECT_EQ(f.Chk(13).Value(), 1);
  EXPECT_EQ(f.Chk(0).Value(), 1);
  EXPECT_EQ(f.Chk(2).Value(), 0);
  // Filled over the account before it, without a new form, so whatever 1403 does not have must be
  // cleared rather than left standing.
  Fill("1403");  // quantity accounting in 千克
  EXPECT_EQ(f.Chk(7).Value(), 1);
  EXPECT_EQ(f.Combo(3).Text(), "千克");
  // The unit list can be used only together with quantity accounting, so the fill must switch it
  // on as well as select the unit.
  EXPECT_TRUE(f.Combo(3).Enabled());
  Fill("1531");  // all currencies
  EXPECT_TRUE(f.opt(4).Value());
  // The 美元 chosen for 100202 must be gone: an account in all currencies names no single one.
  EXPECT_EQ(f.Combo(0).ListIndex(), -1);
}

TEST_P(GridRowMappingTest, SavedFormGoesBackIntoTheRow) {
  Fill("1122");
  // The blanks around the name are there to be trimmed; the row must get the bare text.
  form->Txt(1).Text(" 应收账款 ");
  form->opt(5).Value(true);
  form->Chk(4).Value(1);
  form->opt(3).Value(true);
  form->Combo(0).ListIndex(1);
  // Nothing selected here, not even the "<无>" entry; the row must then get the ID -1.
  form->Combo(2).ListIndex(-1);
  const int row = RowOf("1122");
  WriteFormToRow(*form, grid, row, "100");
  EXPECT_EQ(grid.Cell(row, SubjectName), platform::Value("应收账款"));
  EXPECT_EQ(grid.Cell(row, AutoID), platform::Value(store.IdOf("1122")));
  EXPECT_EQ(grid.Cell(row, SubjectLevel), platform::Value(1));
  // Comes from the last argument of WriteFormToRow, as the form has no field for it.
  EXPECT_EQ(grid.Cell(row, SubjectBaseType), platform::Value("100"));
  EXPECT_EQ(grid.Cell(row, IsDepot), platform::Value(true));
  EXPECT_EQ(grid.Cell(row, IsSystemSubject), platform::Value(false));
  EXPECT_EQ(grid.Cell(row, 是否核算客户), platform::Value(true));
  EXPECT_EQ(grid.Cell(row, Direction), platform::Value("借"));
  EXPECT_EQ(grid.Cell(row, exoCoin), platform::Value(1));
  // The row stores the choice twice, as a number and as the caption of the chosen option button,
  // opt(3).
  EXPECT_EQ(grid.Cell(row, exoCoinName), platform::Value("核算单一外币"));
  EXPECT_EQ(grid.Cell(row, IsMultyAdjust), platform::Value(true));
  // ID and name must come from the same list entry, the one at index 1 chosen above.
  EXPECT_EQ(grid.Cell(row, CoinID), platform::Value(form->Combo(0).ItemData(1)));
  EXPECT_EQ(grid.Cell(row, Coin), platform::Value(form->Combo(0).List(1)));
  EXPECT_EQ(grid.Cell(row, sItem), platform::Value(-1));
  EXPECT_EQ(grid.Cell(row, SubjectSortName), platform::Value("流动资产"));
  // With no unit selected the ID becomes -1 and the name an empty text.
  EXPECT_EQ(grid.Cell(row, AUnitID), platform::Value(-1));
  EXPECT_EQ(grid.Cell(row, AmountUnit), platform::Value(""));
}

TEST_P(GridRowMappingTest, RowOutsideTheGridThrows) {
  // Three rows past the count lies outside the grid however many accounts were loaded.
  EXPECT_THROW(FillFormFromRow(*form, grid, grid.Rows() + 3, *Thread().ValueConverter),
               std::out_of_range);
}

INSTANTIATE_TEST_SUITE_P(Stores, GridRowMappingTest, testsupport::EveryStore(),
                         testsupport::StoreCaseName);

}  // namespace
