// Kjkm: layout at design size, tab change, resize, the grids' mouse events, the popup
// menu and LocateCode.
#include <exception>

#include "control/account/base_category.h"
#include "control/account/mEmVswz.h"
#include "control/listctl/Kjkm.h"
#include "control/listctl/kjkm_colors.h"
#include "control/listctl/thread_access.h"
#include "host/ValueConverter.h"

namespace QVN_J_RWT {

namespace {

// Puts the controls at their design positions, connects their events to the handlers and keeps
// tabs, grids, colour legend and popup menu in step with the user. ConnectEvents passes each
// grid's index to its handlers, which fetch the grid again through VS. XTab_Click shows one grid
// and records its category in msSubLb, VS_Click sets the menu for the current row, and LocateCode
// selects an account by its code and opens the branches above it.
constexpr int kDesignWidth = 7815;
constexpr int kDesignHeight = 5625;
// Where a tab's grid sits inside the tab control's area.
constexpr int kGridLeft = 90;
constexpr int kGridTopOnTabChange = 390;
constexpr int kGridBottomGap = 100;
constexpr int kLegendGap = 100;

constexpr const char* kMnuDisable = "取消使用";
constexpr const char* kMnuEnable = "允许使用";

}  // namespace

void Kjkm::PlaceControls() {
  Move(0, 0, kDesignWidth, kDesignHeight);
  XTab.Move(60, 60, 7665, 5205);
  XTab.Tabs(kBaseCategoryCount);
  // Captions here and category codes in XTab_Click come from the same table by position, so tab i
  // and category i belong together.
  for (int i = 0; i < kBaseCategoryCount; ++i)
    XTab.TabCaption(i, std::string(kBaseCategories[static_cast<size_t>(i)].caption));
  for (platform::VSFlexGrid& grid : VS) {
    grid.Move(kGridLeft, 405, 7485, 4695);
    grid.Visible(grid.Index() == 0);
  }
  // The legend stands under the tab control, which ends at 60 + 5205 = 5265. Its two colours are
  // the ones MarkAccountRow paints rows with.
  Shp(0).Move(150, 5325, 585, 225);
  Shp(0).FillStyle(platform::vbFSSolid);
  Shp(0).FillColor(kSystemAccountColor);
  Lbl(2).Move(855, 5355, 1080, 180);
  Lbl(2).Caption("表示系统科目");
  Shp(1).Move(2055, 5325, 585, 225);
  Shp(1).FillStyle(platform::vbFSSolid);
  Shp(1).FillColor(kDisabledAccountColor);
  Lbl(0).Move(2745, 5355, 1440, 180);
  Lbl(0).Caption("表示取消使用科目");
  Chk.Move(6000, 5340, 1740, 240);
  Chk.Caption("显示取消使用科目");
  // Starts checked, so the first load includes disabled accounts; DoRefresh and HideDisabledRows
  // leave them out only when the box is unchecked.
  Chk.Value(platform::vbChecked);
  menu.Visible(false);
}

void Kjkm::ConnectEvents() {
  XTab.Click.Connect([this](int) { XTab_Click(); });
  Resize.Connect([this] { UserControl_Resize(); });
  for (platform::VSFlexGrid& grid : VS) {
    const int i = grid.Index();
    grid.Click.Connect([this, i] { VS_Click(i); });
    grid.RowColChange.Connect([this, i] { VS_Click(i); });
    grid.DblClick.Connect([this, i] { VS_DblClick(i); });
    grid.MouseDown.Connect([this, i](int button, int, float x, float y) {
      VS_MouseDown(i, button, static_cast<int>(x), static_cast<int>(y));
    });
    grid.KeyDown.Connect([this, i](int& key, int shift) { VS_KeyDown(i, key, shift); });
    grid.KeyPress.Connect([this, i](int& key) { VS_KeyPress(i, key); });
  }
  mnu.Click.Connect([this] { mnu_Click(); });
  Chk.Click.Connect([this] { Chk_Click(); });
}

void Kjkm::XTab_Click() {
  try {
    const int tab = XTab.CurrTab();
    if (tab >= 0 && tab < kBaseCategoryCount)
      msSubLb = std::string(kBaseCategories[static_cast<size_t>(tab)].code);
    // The grid is fitted each time its tab is chosen, because UserControl_Resize sets only the
    // size of grid 0. At design size this gives 7665 - 180 = 7485 wide and 5205 - 390 - 100 = 4715
    // high.
    VS(tab).Move(kGridLeft, kGridTopOnTabChange, XTab.Width() - 2 * kGridLeft,
                 XTab.Height() - kGridTopOnTabChange - kGridBottomGap);
    for (platform::VSFlexGrid& grid : VS) grid.Visible(false);
    VS(tab).Visible(true);
    VS(tab).SetFocus();  // the keys work on the grid the user now sees
  } catch (const std::exception&) {
    // A tab without a grid: nothing to show.
  }
}

void Kjkm::UserControl_Resize() {
  try {
    XTab.Width(ScaleWidth() - 2 * XTab.Left());
    XTab.Height(ScaleHeight() - 2 * XTab.Top() - Shp(0).Height() - kLegendGap);
    const int legend_top = XTab.Top() + XTab.Height() + kLegendGap;
    Shp(0).Top(legend_top);
    Lbl(2).Top(legend_top);
    Shp(1).Top(legend_top);
    Lbl(0).Top(legend_top);
    Chk.Top(legend_top);
    // The first grid, and the grid of the tab being shown, which otherwise would keep its
    // old size until the next tab change; the others are sized on their tab change.
    for (const int i : {0, XTab.CurrTab()}) {
      platform::VSFlexGrid& grid = VS(i);
      grid.Width(XTab.Width() - 2 * grid.Left());
      grid.Height(XTab.Height() - grid.Top() - kGridBottomGap);
    }
  } catch (const std::exception&) {
    // Sizes the controls refuse leave them as they were.
  }
}

void Kjkm::VS_Click(int index) {
  try {
    platform::VSFlexGrid& grid = VS(index);
    const int row = grid.Row();
    if (row < grid.FixedRows()) return;
    // A system account cannot be disabled from the menu, so the item is greyed and its caption
    // left as it was.
    if (listctl::Converter().IsTrue(grid.Cell(row, IsSystemSubject))) {
      mnu.Enabled(false);
      return;
    }
    mnu.Enabled(true);
    UpdateMenuCaption(grid, row);
  } catch (const std::exception&) {
    // The menu keeps its state.
  }
}

void Kjkm::VS_MouseDown(int, int button, int x, int y) {
  if (button == 2) platform::PopupMenu(menu, x, y);
}

void Kjkm::mnu_Click() {
  platform::VSFlexGrid& grid = CurrentGrid();
  if (grid.Rows() > grid.FixedRows()) FileUse();
}

void Kjkm::LocateCode(const std::string& code, platform::VSFlexGrid& grid) {
  const int found = grid.FindRow(code, -1, SubjectCode);
  if (found < 0) return;
  grid.Row(found);
  if (!grid.RowIsVisible(found)) grid.TopRow(found);
  // Climbs from the found row to the top of the tree, where GetNodeRow gives -1, and opens each
  // ancestor. The found row itself is not expanded.
  for (int r = grid.GetNodeRow(found, platform::VSFlexGrid::NodeParent); r != -1;
       r = grid.GetNodeRow(r, platform::VSFlexGrid::NodeParent)) {
    if (auto node = grid.GetNode(r)) node->Expanded(true);
  }
}

void Kjkm::UpdateMenuCaption(platform::VSFlexGrid& grid, int32_t row) {
  // The caption names what a click will do, not the present state: a row with IsUse 1 offers to
  // disable, as FileUse then sets the flag to 0.
  mnu.Caption(grid.Cell(row, IsUse).ToNumber() == 1 ? kMnuDisable : kMnuEnable);
}

}  // namespace QVN_J_RWT
