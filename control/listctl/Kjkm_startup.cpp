// Kjkm: start-up and release (Init, Clear) and the formatting of the five grids.
#include <array>
#include <exception>

#include "control/account/mEmVswz.h"
#include "control/account/thread_objects.h"
#include "control/listctl/Kjkm.h"
#include "host/CodeRuleCalc.h"
#include "host/GridNavigator.h"
#include "host/IdAllocator.h"
#include "host/KeyHandler.h"
#include "host/SystemObject.h"
#include "host/ValueConverter.h"

namespace QVN_J_RWT {

namespace {

// Captions of row 0, one per column of mEmVswz.
constexpr std::array<const char*, FieldCount> kCaptions = {
    "科目编码",
    "科目名称",
    "助忆词",
    "方向",
    "科目类别",
    "核算外币",
    "币种ID",
    "币种",
    "明细",
    "是否使用",
    "级次",
    "是否系统科目",
    "取消使用",
    "是否期末调汇",
    "核算项目类别",
    "数量金额辅助核算",
    "数量单位ID",
    "数量单位",
    "往来业务核算",
    "是否存货科目",
    "是否结算科目",
    "是否出日记帐",
    "是否现金科目",
    "是否多核算",
    "是否核算往来单位",
    "是否核算部门",
    "是否核算职员",
    "是否出银行帐",
    "是否核算客户",
    "是否核算供应商",
    "是否核算项目",
    "科目基本类别",
    "科目ID",
    "科目类别",
    "核算外币",
};

// The width of a visible column; 0 for a hidden one.
int VisibleWidth(int col) {
  // A column not listed here gets 0, and SetFormatString then hides it; a new column stays out of
  // sight until it has a case.
  switch (col) {
    case SubjectCode:
      return 2000;
    case SubjectName:
      return 3500;
    case ShortSubject:
      return 800;
    case Direction:
      return 450;
    case SubjectSortName:
      return 1300;
    case exoCoinName:
      return 1500;
    default:
      return 0;
  }
}

// The high bit marks an index into the Windows system colours rather than an RGB value, so the
// grids follow the user's colour scheme.
constexpr platform::Color kSystemWindow = 0x80000005;
constexpr platform::Color kSystemTooltipBack = 0x80000018;
constexpr platform::Color kSystemHighlight = 0x8000000D;

}  // namespace

// Fills the shared objects of Thread() before anything that relies on them. pcSystem must not be
// null, since its database and a parameter are read here; it is moved from at once, so later lines
// go through t.System.
bool Kjkm::Init(std::shared_ptr<host::SystemObject> pcSystem, int32_t, int32_t) {
  ThreadObjects& t = Thread();
  t.System = std::move(pcSystem);
  t.CodeRuleCalc = std::make_shared<host::CodeRuleCalc>();
  t.KeyHandler = std::make_shared<host::KeyHandler>();
  t.GridNavigator = std::make_shared<host::GridNavigator>();
  t.ValueConverter = std::make_shared<host::ValueConverter>();
  t.IdAllocator = std::make_shared<host::IdAllocator>();
  t.IdAllocator->Database(t.System->Database());
  for (int i = 0; i < XTab.Tabs(); ++i) {
    // A grid that fails has already raised its error; Init stops there, with no edit form created
    // and msCodeRule not yet read.
    if (!InitVsControl(VS(i))) return false;
  }
  XTab.CurrTab(0);
  mFrmBmAdd = CreateEditForm();
  // Deleting, disabling and building the tree all use this rule to work out levels and
  // sub-accounts, so it must be set before the first Refresh.
  msCodeRule = t.System->GetParameter(12, 15).Value().ToText();
  return true;
}

bool Kjkm::Clear() {
  mFrmBmAdd.reset();
  // Drops the references held here; objects shared elsewhere live on. Afterwards System is null,
  // which StatusFilePath answers with an empty path, and Init must run again before accounts are
  // loaded.
  Thread() = ThreadObjects{};
  return false;
}

bool Kjkm::InitVsControl(platform::VSFlexGrid& grid) {
  try {
    grid.Rows(1);
    grid.Cols(FieldCount);
    grid.FixedCols(0);
    grid.RowHeightMin(250);
    grid.BackColor(kSystemWindow);
    grid.BackColorBkg(kSystemWindow);
    grid.SheetBorder(kSystemWindow);
    grid.BackColorSel(kSystemTooltipBack);
    grid.ForeColorSel(kSystemHighlight);
    grid.AllowUserResizing(3);
    grid.SelectionMode(1);
    // The tree is drawn in column 0, the account code.
    grid.OutlineCol(0);
    grid.OutlineBar(5);
    grid.AllowSelection(false);
    grid.GridLines(0);
    SetFormatString(grid);
    return true;
  } catch (const std::exception& e) {
    RaiseErr(std::string("InitVsControl->") + e.what(), 8);
    return false;
  }
}

void Kjkm::SetFormatString(platform::VSFlexGrid& grid) {
  try {
    // Captions are matched to columns by position, so a new column needs its caption at the same
    // place in kCaptions. A missing one at the end would still compile and leave a null pointer
    // here.
    for (int c = 0; c < FieldCount; ++c) grid.TextMatrix(0, c, kCaptions[c]);
    for (int c = 0; c < grid.Cols(); ++c) {
      if (const int width = VisibleWidth(c); width > 0) {
        grid.ColAlignment(c, 1);
        grid.ColWidth(c, width);
      } else {
        // Hidden columns still hold data: IsUse and IsSystemSubject have no width, yet row colours
        // and the menu are decided from them.
        grid.ColHidden(c, true);
      }
    }
    grid.CellAlignment(0, 0, 0, grid.Cols() - 1, 4);
  } catch (const std::exception& e) {
    RaiseErr(std::string("SetFormatString->") + e.what(), 8);
  }
}

}  // namespace QVN_J_RWT
