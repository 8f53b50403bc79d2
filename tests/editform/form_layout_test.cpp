// The layout of a newly created FmBkmAdd, control by control: container, caption or icon,
// position and size in twips, tab number and initial state, as the form's design has them.
#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "control/editform/FmBkmAdd.h"
#include "support/editform_form.h"

namespace {

using platform::ButtonIcon;
using QVN_J_RWT::FmBkmAdd;

// The initial state a control of the design shows, by kind.
enum class Start {
  None,             // labels, frames: nothing to check but being shown
  Empty,            // a text box holding no text
  Selected,         // an option button that is chosen
  NotSelected,      // an option button that is not
  Checked,          // a check box that is checked
  Unchecked,        // a check box that is not
  NoSelection,      // a list with nothing chosen
  Enabled,          // a button that can be clicked
  Hidden,           // a hidden frame
  HiddenUnchecked,  // a hidden check box that is not checked
};

// One row of the design table. The icon comes last and has a default, so only the four move
// buttons need to name one; a button row without it is expected to have no icon.
struct Designed {
  const char* group;  // control array, or the frame's name
  // Used by Find for the control arrays only; frames are found by their name, so their -1 is never
  // compared with anything.
  int index;          // -1 for a frame
  // "" stands for the form itself.
  const char* container;
  const char* caption;  // for text boxes and lists: nothing to compare
  // Left and top count from the container's corner, not the form's: 借 at 345 lies inside Frame1,
  // which itself starts at 3675. Tab numbers need not be consecutive; 50 to 53 are not used.
  int left, top, width, height, tab;
  Start start;
  ButtonIcon icon = ButtonIcon::None;
};

// The design, in the order the form's designer lists it.
constexpr Designed kDesign[] = {
    {"Lbl", 4, "", "提示: 当前编码规则为-->23222", 225, 75, 2820, 180, 35, Start::None},
    {"Lbl", 0, "", "科目编码&B：", 195, 450, 990, 180, 0, Start::None},
    {"Txt", 0, "", "", 1200, 375, 2235, 285, 1, Start::Empty},
    {"Lbl", 1, "", "科目名称&K：", 195, 787, 990, 180, 2, Start::None},
    {"Txt", 1, "", "", 1200, 705, 2235, 285, 3, Start::Empty},
    {"Lbl", 3, "", "科目类别&L：", 195, 1125, 990, 180, 4, Start::None},
    {"Combo", 1, "", "", 1200, 1035, 2235, 300, 5, Start::NoSelection},
    {"Lbl", 2, "", "助 忆 词&Z：", 3690, 450, 990, 180, 6, Start::None},
    {"Txt", 4, "", "", 4680, 375, 1110, 285, 7, Start::Empty},
    {"Frame1", -1, "", "余额方向&F", 3675, 735, 2115, 600, 8, Start::None},
    {"opt", 0, "Frame1", "借", 345, 285, 450, 180, 9, Start::Selected},
    {"opt", 1, "Frame1", "贷", 1215, 285, 450, 180, 10, Start::NotSelected},
    {"Frame2", -1, "", "外币核算&W", 195, 1500, 2250, 1845, 11, Start::None},
    {"opt", 2, "Frame2", "不核算外币", 375, 315, 1200, 180, 12, Start::Selected},
    {"opt", 4, "Frame2", "核算所有币别", 375, 592, 1380, 180, 13, Start::NotSelected},
    {"opt", 3, "Frame2", "核算单一外币", 375, 869, 1380, 180, 14, Start::NotSelected},
    {"Combo", 0, "Frame2", "", 645, 1140, 1290, 300, 15, Start::NoSelection},
    {"Chk", 12, "Frame2", "期末调汇", 375, 1545, 1020, 195, 16, Start::Unchecked},
    {"Frame3", -1, "", "辅助核算&O", 2595, 1500, 3195, 3420, 17, Start::None},
    {"opt", 6, "Frame3", "单一核算项目", 270, 240, 1380, 180, 18, Start::Selected},
    {"opt", 5, "Frame3", "多核算项目", 270, 525, 1200, 180, 19, Start::NotSelected},
    {"Frame4", -1, "Frame3", "", 210, 510, 2400, 1770, 20, Start::None},
    {"Chk", 3, "Frame4", "往来单位", 1380, 90, 1020, 195, 21, Start::HiddenUnchecked},
    {"Chk", 4, "Frame4", "部门核算", 345, 285, 1020, 195, 22, Start::Unchecked},
    {"Chk", 5, "Frame4", "职员核算", 345, 570, 1020, 195, 23, Start::Unchecked},
    {"Chk", 17, "Frame4", "客户往来", 345, 855, 1020, 195, 54, Start::Unchecked},
    {"Chk", 18, "Frame4", "供应商往来", 345, 1140, 1260, 195, 55, Start::Unchecked},
    {"Chk", 19, "Frame4", "项目核算", 345, 1425, 1020, 195, 56, Start::Unchecked},
    {"Lbl", 5, "Frame3", "核算项目：", 225, 2415, 900, 180, 24, Start::None},
    {"Combo", 2, "Frame3", "", 1080, 2340, 1530, 300, 25, Start::NoSelection},
    {"Chk", 6, "Frame3", "往来业务核算", 1635, 2670, 1380, 195, 26, Start::HiddenUnchecked},
    {"Chk", 7, "Frame3", "数量金额辅助核算", 225, 2745, 1740, 195, 27, Start::Unchecked},
    {"Lbl", 6, "Frame3", "计量单位：", 480, 3090, 900, 180, 28, Start::None},
    {"Combo", 3, "Frame3", "", 1350, 3015, 1260, 300, 29, Start::NoSelection},
    {"Frame", -1, "", "", 210, 3345, 2235, 1575, 30, Start::None},
    {"Chk", 10, "Frame", "日记帐", 375, 210, 840, 195, 31, Start::Unchecked},
    {"Chk", 13, "Frame", "银行帐", 375, 465, 840, 195, 49, Start::Unchecked},
    {"Chk", 9, "Frame", "结算类科目", 375, 735, 1200, 195, 32, Start::Unchecked},
    {"Chk", 8, "Frame", "现金类科目", 375, 1005, 1200, 195, 33, Start::Unchecked},
    {"Chk", 11, "Frame", "存货科目", 375, 1275, 1020, 195, 34, Start::Unchecked},
    {"Cmd", 0, "", "", 240, 5025, 345, 345, 42, Start::Enabled, ButtonIcon::First},
    {"Cmd", 1, "", "", 660, 5025, 345, 345, 43, Start::Enabled, ButtonIcon::Previous},
    {"Cmd", 2, "", "", 1080, 5025, 345, 345, 44, Start::Enabled, ButtonIcon::Next},
    {"Cmd", 3, "", "", 1500, 5025, 345, 345, 45, Start::Enabled, ButtonIcon::Last},
    {"Cmd", 4, "", "增加(&A)", 2805, 5025, 915, 345, 46, Start::Enabled},
    {"Cmd", 5, "", "存盘(&S)", 3810, 5025, 915, 345, 47, Start::Enabled},
    {"Cmd", 6, "", "关闭(&X)", 4815, 5025, 915, 345, 48, Start::Enabled},
    {"Frame5", -1, "", "", 5685, -45, 270, 390, 36, Start::Hidden},
    {"Txt", 2, "Frame5", "", 0, 0, 180, 285, 41, Start::Empty},
    {"Txt", 3, "Frame5", "", 0, 0, 195, 225, 40, Start::Empty},
    {"Chk", 0, "Frame5", "", 0, 0, 195, 180, 37, Start::Checked},
    {"Chk", 1, "Frame5", "", 0, 0, 225, 180, 39, Start::Checked},
    {"Chk", 2, "Frame5", "", 0, 0, 195, 180, 38, Start::Unchecked},
};

// Turns a table row into the live control, by array and index or by frame name. The reference
// belongs to the form and must not outlive it.
platform::Control& Find(FmBkmAdd& f, const Designed& d) {
  const std::string g = d.group;
  if (g == "Lbl") return f.Lbl(d.index);
  if (g == "Txt") return f.Txt(d.index);
  if (g == "Combo") return f.Combo(d.index);
  if (g == "opt") return f.opt(d.index);
  if (g == "Chk") return f.Chk(d.index);
  if (g == "Cmd") return f.Cmd(d.index);
  // The frames are separate members, not an array, so each one's own Name is compared with the
  // row's group.
  for (platform::Frame* frame : {&f.Frame, &f.Frame1, &f.Frame2, &f.Frame3, &f.Frame4, &f.Frame5})
    if (frame->Name() == g) return *frame;
  // A misspelt group in the table ends the test here instead of leaving a control unchecked.
  throw std::invalid_argument("no control " + g);
}

// The caption a control shows, "" for the kinds without one.
std::string CaptionOf(platform::Control& c) {
  // Tries the kinds that have a caption one after another. Text boxes and lists fall through to
  // "", which is also what their table rows hold, so callers can compare the caption for every
  // kind alike.
  if (auto* l = dynamic_cast<platform::Label*>(&c)) return l->Caption();
  if (auto* o = dynamic_cast<platform::OptionButton*>(&c)) return o->Caption();
  if (auto* k = dynamic_cast<platform::CheckBox*>(&c)) return k->Caption();
  if (auto* fr = dynamic_cast<platform::Frame*>(&c)) return fr->Caption();
  // The move buttons show an icon only; their caption is "" in the table and is compared like the
  // others.
  if (auto* b = dynamic_cast<platform::kxButton*>(&c)) return b->Caption();
  return "";
}

// Whether the control shows its designed initial state; the difference otherwise.
::testing::AssertionResult StartsAs(platform::Control& c, Start start) {
  // Visibility is the control's own setting, not whether it can be seen: Txt 2 lies in the hidden
  // Frame5 but has Start::Empty, so it must report itself as visible. Only the two Hidden values
  // expect the opposite.
  const bool hidden = start == Start::Hidden || start == Start::HiddenUnchecked;
  // Equal values mean a mismatch in either direction: visible and meant to be hidden, or not
  // visible and meant to be shown.
  if (c.Visible() == hidden)
    return ::testing::AssertionFailure() << (hidden ? "is shown" : "is hidden");
  // Asked of every control, hidden ones too, which is why Start::Enabled needs no test of its own
  // in the switch.
  if (!c.Enabled()) return ::testing::AssertionFailure() << "is disabled";
  // Each cast gives null for a control of another kind. The cases below test the pointer before
  // they use it, so a table row with a start value of the wrong kind is reported as a failure and
  // does not crash.
  auto* check = dynamic_cast<platform::CheckBox*>(&c);
  auto* option = dynamic_cast<platform::OptionButton*>(&c);
  auto* text = dynamic_cast<platform::TextBox*>(&c);
  auto* list = dynamic_cast<platform::ComboBox*>(&c);
  switch (start) {
    case Start::Empty:
      if (!text || !text->Text().empty()) return ::testing::AssertionFailure() << "holds text";
      break;
    case Start::Selected:
    case Start::NotSelected:
      // Covers both option values in one comparison: for Selected the right side is true, for
      // NotSelected false.
      if (!option || option->Value() != (start == Start::Selected))
        return ::testing::AssertionFailure() << "option state differs";
      break;
    case Start::Checked:
      if (!check || check->Value() != platform::vbChecked)
        return ::testing::AssertionFailure() << "is not checked";
      break;
    case Start::Unchecked:
    case Start::HiddenUnchecked:
      if (!check || check->Value() != platform::vbUnchecked)
        return ::testing::AssertionFailure() << "is not unchecked";
      break;
    case Start::NoSelection:
      // A list without a selection has the index -1; 0 would already be its first entry.
      if (!list || list->ListIndex() != -1)
        return ::testing::AssertionFailure() << "has a selection";
      break;
    // Nothing is left to test for these: visibility and the enabled state were settled above.
    case Start::Enabled:
    case Start::None:
    case Start::Hidden:
      break;
  }
  return ::testing::AssertionSuccess();
}

// Whether the control has the designed container, position, size, tab number and caption
// (the hint label's caption only when with_hint); the first difference otherwise.
::testing::AssertionResult PlacedAsDesigned(FmBkmAdd& f, const Designed& d, bool with_hint) {
  platform::Control& c = Find(f, d);
  const platform::Control* container = c.Container();
  // A control placed directly on the form may report no container or the form itself; both become
  // "", the table's entry for it.
  const std::string container_name =
      container == nullptr || container == &f ? "" : container->Name();
  const std::string caption = CaptionOf(c);
  // Lbl 4 shows the code rule in force, so its caption matches the design only until a load
  // replaces it with the store's rule.
  const bool hint = std::string(d.group) == "Lbl" && d.index == 4;
  // Compared before the position, since left and top mean nothing while the container is another
  // one.
  if (container_name != d.container)
    return ::testing::AssertionFailure() << "container " << container_name;
  if (c.Left() != d.left || c.Top() != d.top || c.Width() != d.width || c.Height() != d.height)
    return ::testing::AssertionFailure()
           << "at " << c.Left() << ", " << c.Top() << ", " << c.Width() << ", " << c.Height();
  if (c.TabIndex() != d.tab) return ::testing::AssertionFailure() << "tab " << c.TabIndex();
  // With with_hint false only the hint label's caption is skipped; its container, position, size
  // and tab number are still compared.
  if ((with_hint || !hint) && caption != d.caption)
    return ::testing::AssertionFailure() << "caption " << caption;
  return ::testing::AssertionSuccess();
}

TEST(FormLayout, EveryControlSitsWhereTheDesignPutsItWithItsCaptionTabAndInitialState) {
  FmBkmAdd f;
  // The inner size, without border and title bar.
  EXPECT_EQ(f.ScaleWidth(), 6000);
  EXPECT_EQ(f.ScaleHeight(), 5490);
  for (const Designed& d : kDesign) {
    SCOPED_TRACE(std::string(d.group) + " " + std::to_string(d.index));
    platform::Control& c = Find(f, d);
    // The form has been created but not loaded, so the hint must still show the design's own text,
    // hence true.
    EXPECT_TRUE(PlacedAsDesigned(f, d, true));
    EXPECT_TRUE(StartsAs(c, d.start));
    // Only buttons carry an icon and a colour and font of their own to check; for every other kind
    // the cast gives null and the block is skipped.
    if (auto* b = dynamic_cast<platform::kxButton*>(&c)) {
      EXPECT_EQ(b->Icon(), d.icon);
      EXPECT_EQ(b->BackColor(), platform::RGB(192, 192, 192));
      EXPECT_EQ(b->FontName(), "宋体");
      EXPECT_EQ(b->FontSize(), 9);
    }
  }
}

// Goes the other way round from the test above, which starts from the table: a control added to
// the form without a table row would pass there and shows up here.
TEST(FormLayout, EveryControlOfTheFormIsInTheDesign) {
  FmBkmAdd f;
  std::set<std::pair<std::string, int>> designed, created;
  for (const Designed& d : kDesign) {
    const platform::Control& c = Find(f, d);
    // Takes the name and index the control itself reports, not those of the row, so that both sets
    // are built from the same source and a frame's -1 in the table does no harm.
    designed.insert({c.Name(), c.Index()});
  }
  for (const platform::Control& c : f.Controls()) created.insert({c.Name(), c.Index()});
  EXPECT_EQ(created, designed);
  // A set drops duplicates, so a control listed twice in the table would leave the sets equal; the
  // smaller count gives it away.
  EXPECT_EQ(designed.size(), std::size(kDesign));
}

TEST(FormLayout, TheHintIsDarkRedBold宋体NinePoint) {
  FmBkmAdd f;
  EXPECT_EQ(f.Lbl(4).FontName(), "宋体");
  EXPECT_EQ(f.Lbl(4).FontSize(), 9);
  EXPECT_TRUE(f.Lbl(4).FontBold());
  EXPECT_EQ(f.Lbl(4).ForeColor(), platform::RGB(128, 0, 0));
  // An ordinary label for contrast: bold belongs to the hint and is not the form's default.
  EXPECT_FALSE(f.Lbl(0).FontBold());
}

// Every load starts from the design again: a form moved about and closed comes back with
// each control where the design puts it (the hint then names the store's code rule).
class FormLayoutAtLoad : public testsupport::EditFormFixture {};

// Goes through two loads of the same form object, with every control displaced in between, so that
// the second load has something to put right.
TEST_P(FormLayoutAtLoad, EachLoadPutsEveryControlBackWhereTheDesignHasIt) {
  OpenForNew(*form, "100", "1002", true);
  ASSERT_TRUE(form->Loaded());
  for (const Designed& d : kDesign)
    EXPECT_TRUE(PlacedAsDesigned(*form, d, false)) << d.group << " " << d.index;
  // Shifts each control by an amount the design cannot hide: Txt 0 is sent from 1200, 375 to 1215,
  // 405 with height 1. Containers move as well, but each position is relative to its container, so
  // the shifts do not add up.
  for (const Designed& d : kDesign) Find(*form, d).Move(d.left + 15, d.top + 30, d.width, 1);
  form->InnerSize(9000, 8000);
  // An assertion, because without a completed unload the next call would find the form still
  // loaded and nothing would be laid out afresh.
  ASSERT_TRUE(platform::Unload(*form, 0));
  // Loads the form again, this time for another base type; the layout must not depend on it.
  form->py_SubLb("200");
  ASSERT_TRUE(form->Loaded());
  // Back from the 9000 set above: the load restores the form's own size too.
  EXPECT_EQ(form->ScaleWidth(), 6000);
  for (const Designed& d : kDesign)
    EXPECT_TRUE(PlacedAsDesigned(*form, d, false)) << d.group << " " << d.index;
  // A load writes the whole text anew, with a wording that differs slightly from the design's, and
  // names the store's rule 4222 in place of 23222.
  EXPECT_EQ(form->Lbl(4).Caption(), "提示:当前编码规则-->4222");
}

INSTANTIATE_TEST_SUITE_P(Stores, FormLayoutAtLoad, testsupport::EveryStore(),
                         testsupport::StoreCaseName);

}  // namespace
