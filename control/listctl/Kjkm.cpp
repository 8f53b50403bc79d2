// Kjkm: construction of the child controls and the host-contract members that do little.
#include "control/listctl/Kjkm.h"

#include "control/account/base_category.h"
#include "control/listctl/kjkm_colors.h"

namespace QVN_J_RWT {

namespace {

constexpr int kGridCount = kBaseCategoryCount;

}  // namespace

// The members are references bound in the order the class declares them, so menu has to stay
// declared before mnu, which is added to it.
Kjkm::Kjkm()
    : platform::UserControl("Kjkm", "Kjkm"),
      XTab(Controls().Add<platform::XTab>("XTab")),
      Chk(Controls().Add<platform::CheckBox>("Chk")),
      menu(Controls().Add<platform::Menu>("menu")),
      mnu(menu.AddItem("mnu", "取消使用")) {
  for (int i = 0; i < kGridCount; ++i) VS.Add(Controls().Add<platform::VSFlexGrid>("VS", i));
  // Shapes and labels are created in turn, and the labels carry the indexes 2 and 0; there is no
  // Lbl(1).
  Shp.Add(Controls().Add<platform::Shape>("Shp", 0));
  Lbl.Add(Controls().Add<platform::Label>("Lbl", 2));
  Shp.Add(Controls().Add<platform::Shape>("Shp", 1));
  Lbl.Add(Controls().Add<platform::Label>("Lbl", 0));
  // Both calls come last because they work on child controls that must exist by then.
  PlaceControls();
  ConnectEvents();
}

Kjkm::~Kjkm() = default;

std::string Kjkm::Attributes(int32_t psName) { return psName == 0 ? "True" : ""; }

const platform::ControlCollection& Kjkm::Controls() const {
  return platform::UserControl::Controls();
}

std::shared_ptr<host::ParameterSet> Kjkm::Parameters() { return nullptr; }

void Kjkm::Parameters(std::shared_ptr<host::ParameterSet> pv) {
  // A null set, or one without the key, leaves the colour as it is.
  if (pv && pv->Exists("backcolor")) BackColor(pv->Item("backcolor").Value().ToInt());
}

// The tab number is used directly as the grid index, so tabs and grids must keep the same order.
platform::VSFlexGrid& Kjkm::CurrentGrid() { return VS(XTab.CurrTab()); }

// With one fixed row and five rows in all, rows 1 to 4 qualify; 0, 5 and -1 do not.
bool Kjkm::IsAccountRow(const platform::VSFlexGrid& grid, int32_t row) {
  return row >= grid.FixedRows() && row < grid.Rows();
}

void Kjkm::RaiseErr(const std::string& psMsg, int32_t plLevel) {
  ErrMessage.Raise(psMsg, plLevel, std::string(kTitle));
}

}  // namespace QVN_J_RWT
