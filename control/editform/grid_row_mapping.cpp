/*
 * Two-way copy between one grid row and the edit form's fields, driven by three tables that pair a
 * control's index with its columns, so one entry serves both the fill and the write-back. The
 * option buttons have no table: their values are turned into cell values and back by hand, and the
 * two functions must stay mirror images. Both work in place, so an exception partway leaves what
 * was already copied.
 */
#include "control/editform/grid_row_mapping.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "control/account/mEmVswz.h"
#include "control/editform/FmBkmAdd.h"
#include "host/ValueConverter.h"
#include "platform/VSFlexGrid.h"
#include "platform/text.h"

namespace QVN_J_RWT {
namespace {

struct Link {
  int control;
  int column;
};

// Text fields: trimmed text, or (numeric) the decimal text of the numeric value.
struct TextLink {
  int control;
  int column;
  bool numeric;
};
// Entries are handled in this order in both directions, so the AutoID field is assigned before the
// code and name fields.
constexpr TextLink kTexts[] = {{2, AutoID, true},
                               {0, SubjectCode, false},
                               {1, SubjectName, false},
                               {4, ShortSubject, false},
                               {3, SubjectLevel, true}};

// Indexes 14 to 16 have no entry: a box with such an index makes CheckOf throw, which ends the
// copy.
constexpr Link kChecks[] = {
    {0, IsMx},         {1, IsUse},         {2, IsSystemSubject}, {3, IsCompany},
    {4, IsDepot},      {5, IsEmploee},     {6, IsWlAdjust},      {7, IsAmountAdjust},
    {8, IsXJ},         {9, IsJs},          {10, IsRJZ},          {11, IsGoods},
    {12, IsAdjustHL},  {13, 是否出银行帐}, {17, 是否核算客户},   {18, 是否核算供应商},
    {19, 是否核算项目}};

// Lists: the id column and the name column (-1: none).
struct ComboLink {
  int control;
  int id_column;
  int name_column;
};
constexpr ComboLink kCombos[] = {
    {0, CoinID, Coin}, {1, SubjectSort, SubjectSortName}, {2, sItem, -1}, {3, AUnitID, AmountUnit}};

const ComboLink& ComboOf(int index) {
  for (const ComboLink& c : kCombos)
    if (c.control == index) return c;
  throw std::out_of_range("no grid column for Combo " + std::to_string(index));
}

const Link& CheckOf(int index) {
  for (const Link& l : kChecks)
    if (l.control == index) return l;
  throw std::out_of_range("no grid column for Chk " + std::to_string(index));
}

int32_t IdOf(const platform::Value& v) { return static_cast<int32_t>(std::lround(v.ToNumber())); }

// The first entry with the id wins. An id the list lacks leaves nothing selected, and
// WriteFormToRow then stores -1 in its place.
void SelectById(platform::ComboBox& list, int index, int32_t id) {
  if (id == -1) {
    list.ListIndex(index == 2 ? 0 : -1);
    return;
  }
  int entry = -1;
  for (int i = 0; i < list.ListCount() && entry < 0; ++i)
    if (list.ItemData(i) == id) entry = i;
  list.ListIndex(entry);
}

}  // namespace

void FillFormFromRow(FmBkmAdd& form, const platform::VSFlexGrid& grid, int row,
                     host::ValueConverter& converter) {
  // Cleared before any field is touched, so a fill that throws cannot leave the previous account's
  // version beside the new values.
  form.ShownVersion(std::nullopt);
  for (const TextLink& t : kTexts) {
    const platform::Value& cell = grid.Cell(row, t.column);
    form.Txt(t.control).Text(t.numeric ? platform::NumberToText(cell.ToNumber())
                                       : platform::Trim(cell.ToText()));
  }
  for (auto& box : form.Chk)
    box.Value(converter.IsTrue(grid.Cell(row, CheckOf(box.Index()).column))
                  ? platform::vbChecked
                  : platform::vbUnchecked);
  // Any text other than 借, an empty cell included, selects option 1 and is written back as 贷.
  form.opt(platform::Trim(grid.TextMatrix(row, Direction)) == "借" ? 0 : 1).Value(true);
  const double kind = grid.Cell(row, exoCoin).ToNumber();
  // Kinds 0 and 1 select options 2 and 3; every other number selects option 4. A cell holding 5
  // therefore comes back from WriteFormToRow as 111.
  form.opt(kind == 0 ? 2 : (kind == 1 ? 3 : 4)).Value(true);
  form.opt(converter.IsTrue(grid.Cell(row, IsMultyAdjust)) ? 5 : 6).Value(true);
  for (auto& list : form.Combo)
    SelectById(list, list.Index(), IdOf(grid.Cell(row, ComboOf(list.Index()).id_column)));
}

void WriteFormToRow(const FmBkmAdd& form, platform::VSFlexGrid& grid, int row,
                    std::string_view base_category) {
  for (const TextLink& t : kTexts) {
    const std::string& text = form.Txt(t.control).Text();
    grid.Cell(row, t.column,
              t.numeric ? platform::Value(platform::NumericValue(text))
                        : platform::Value(platform::Trim(text)));
  }
  // The fill does not read this column; its value comes from the caller, not from a field.
  grid.Cell(row, SubjectBaseType, platform::Value(base_category));
  // Only vbChecked counts as true; any other state of the box is stored as false.
  for (const auto& box : form.Chk)
    grid.Cell(row, CheckOf(box.Index()).column,
              platform::Value(box.Value() == platform::vbChecked));
  grid.Cell(row, Direction, platform::Value(form.opt(0).Value() ? "借" : "贷"));
  const int kind_option = form.opt(2).Value() ? 2 : (form.opt(3).Value() ? 3 : 4);
  grid.Cell(row, exoCoin, platform::Value(kind_option == 2 ? 0 : (kind_option == 3 ? 1 : 111)));
  grid.Cell(row, exoCoinName, platform::Value(platform::Trim(form.opt(kind_option).Caption())));
  grid.Cell(row, IsMultyAdjust, platform::Value(form.opt(5).Value()));
  for (const auto& list : form.Combo) {
    const ComboLink& c = ComboOf(list.Index());
    // ItemData is read only when an entry is selected, since ListIndex is negative otherwise.
    grid.Cell(row, c.id_column,
              platform::Value(list.ListIndex() < 0 ? -1 : list.ItemData(list.ListIndex())));
    if (c.name_column >= 0) grid.Cell(row, c.name_column, platform::Value(list.Text()));
  }
}

}  // namespace QVN_J_RWT
