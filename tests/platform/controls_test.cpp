// Standard controls: check box and option group events, drop-down list, kxButton while
// disabled, the tab control, control arrays and the collection of a user control.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/CheckBox.h"
#include "platform/ComboBox.h"
#include "platform/ControlArray.h"
#include "platform/Form.h"
#include "platform/Frame.h"
#include "platform/OptionButton.h"
#include "platform/UserControl.h"
#include "platform/XTab.h"
#include "platform/kxButton.h"

namespace platform {
namespace {

// Exercises the standard controls through the setters a program uses and through the User calls
// that stand for a person's action. Handlers append to local vectors or counters, so the end of a
// test shows which steps raised an event and in what order. Setting a value that is already there
// raises nothing, a value out of range throws, and a disabled control ignores the user. Container
// and collection tests then check how controls are grouped, indexed and listed.
TEST(CheckBoxTest, ClickOnEveryChangeOfValueByProgramOrUser) {
  Form form("Fm");
  CheckBox& chk = form.Controls().Add<CheckBox>("Chk", 7);
  std::vector<int> clicks;
  chk.Click.Connect([&] { clicks.push_back(chk.Value()); });
  chk.Value(1);
  chk.Value(1);  // no change, no Click
  chk.Value(2);
  chk.UserClick();  // grey -> checked
  chk.UserClick();  // checked -> unchecked
  EXPECT_EQ(clicks, (std::vector<int>{1, 2, 1, 0}));
  // The refused value leaves the old one in place: the last click set 0 and the value is still 0
  // afterwards.
  EXPECT_THROW(chk.Value(3), std::invalid_argument);
  EXPECT_EQ(chk.Value(), 0);
  chk.Enabled(false);
  chk.UserClick();
  EXPECT_EQ(chk.Value(), 0);
  EXPECT_EQ(clicks.size(), 4u);
}

// Two frames with two option buttons each, as the balance direction and currency groups.
struct OptionForm {
  // The form must stay the first member, because the frames after it are created in its collection
  // and members are initialised in order of declaration.
  Form form{"Fm"};
  Frame& frame1 = form.Controls().Add<Frame>("Frame1");
  Frame& frame2 = form.Controls().Add<Frame>("Frame2");
  ControlArray<OptionButton> opt;
  std::vector<int> clicks;

  OptionForm() {
    for (int i = 0; i < 4; ++i) {
      OptionButton& o = opt.Add(form.Controls().Add<OptionButton>("opt", i));
      // Buttons 0 and 1 go into the first frame, 2 and 3 into the second; the container decides
      // which buttons exclude each other.
      o.Container(i < 2 ? &frame1 : &frame2);
      // The handler keeps this, so an OptionForm must stay where it was built; the index is copied
      // because the loop variable ends with each pass.
      o.Click.Connect([this, i] { clicks.push_back(i); });
    }
  }
  std::vector<bool> Values() const {
    std::vector<bool> v;
    for (const OptionButton& o : opt) v.push_back(o.Value());
    return v;
  }
};

TEST(OptionGroup, OneSelectedPerContainer) {
  OptionForm f;
  f.opt(0).Value(true);
  f.opt(2).Value(true);
  EXPECT_EQ(f.Values(), (std::vector<bool>{true, false, true, false}));
  f.opt(1).Value(true);  // the other frame keeps its choice
  EXPECT_EQ(f.Values(), (std::vector<bool>{false, true, true, false}));
  f.opt(1).Value(true);  // selected already: no Click
  f.opt(3).UserClick();
  EXPECT_EQ(f.Values(), (std::vector<bool>{false, true, false, true}));
  f.opt(3).Value(false);  // deselecting raises nothing
  EXPECT_EQ(f.Values(), (std::vector<bool>{false, true, false, false}));
  // One entry for each button that became selected: 0, 2, 1, 3. Selecting button 1 deselected 0
  // without a Click from 0.
  EXPECT_EQ(f.clicks, (std::vector<int>{0, 2, 1, 3}));
}

TEST(OptionGroup, OthersAreDeselectedBeforeClick) {
  OptionForm f;
  f.opt(0).Value(true);
  // Starts as true so that a handler that never runs fails the test too.
  bool other_selected = true;
  f.opt(1).Click.Connect([&] { other_selected = f.opt(0).Value(); });
  f.opt(1).UserClick();
  EXPECT_FALSE(other_selected);
}

TEST(ComboBoxTest, EntriesItemDataAndSelection) {
  ComboBox combo("Combo", 0);
  std::vector<int> clicks;
  combo.Click.Connect([&] { clicks.push_back(combo.ListIndex()); });
  EXPECT_EQ(combo.ListIndex(), -1);
  EXPECT_EQ(combo.Text(), "");
  combo.AddItem("人民币");
  combo.AddItem("美元");
  combo.ItemData(0, 1);
  combo.ItemData(1, 2);
  EXPECT_EQ(combo.ListCount(), 2);
  EXPECT_EQ(combo.List(1), "美元");
  EXPECT_EQ(combo.ItemData(1), 2);
  combo.ListIndex(1);
  EXPECT_EQ(combo.Text(), "美元");
  combo.ListIndex(1);
  // Setting the text selects the entry that matches it, here index 0, and raises Click like a
  // change of ListIndex.
  combo.Text("人民币");
  combo.ListIndex(-1);
  EXPECT_EQ(combo.Text(), "");
  // The second ListIndex(1) adds nothing, while dropping the selection to -1 counts as a change.
  EXPECT_EQ(clicks, (std::vector<int>{1, 0, -1}));
  EXPECT_THROW(combo.ListIndex(2), std::invalid_argument);
  EXPECT_THROW(combo.Text("港币"), std::invalid_argument);
  EXPECT_THROW(combo.List(5), std::out_of_range);
  EXPECT_THROW(combo.ItemData(-1, 3), std::out_of_range);
  // Raises the fourth Click and leaves an entry selected, so that Clear has a selection to drop.
  combo.ListIndex(0);
  combo.Clear();
  EXPECT_EQ(combo.ListCount(), 0);
  EXPECT_EQ(combo.ListIndex(), -1);
  EXPECT_EQ(clicks.size(), 4u);  // Clear raises no Click
}

TEST(ComboBoxTest, UserSelectTakesTheFocusAndClicks) {
  Form form("Fm");
  ComboBox& combo = form.Controls().Add<ComboBox>("Combo", 1);
  combo.AddItem("流动资产");
  int clicks = 0;
  combo.Click.Connect([&] { ++clicks; });
  combo.UserSelect(0);
  EXPECT_EQ(form.ActiveControl(), &combo);
  EXPECT_EQ(combo.ListIndex(), 0);
  combo.Enabled(false);
  // Disabling stops the user only; the program can still change the selection, and that raises the
  // second Click.
  combo.ListIndex(-1);
  combo.UserSelect(0);
  EXPECT_EQ(combo.ListIndex(), -1);
  EXPECT_EQ(clicks, 2);
}

TEST(kxButtonTest, DisabledButtonIgnoresClicks) {
  Form form("Fm");
  Frame& frame = form.Controls().Add<Frame>("Frame");
  kxButton& first = form.Controls().Add<kxButton>("Cmd", 0);
  first.Icon(ButtonIcon::First);
  int clicks = 0;
  first.Click.Connect([&] { ++clicks; });
  EXPECT_TRUE(first.PerformClick());
  first.UserClick();
  first.Enabled(false);
  EXPECT_FALSE(first.PerformClick());
  first.UserClick();
  // The button itself is enabled again, so only the frame can be what blocks the next click.
  first.Enabled(true);
  first.Container(&frame);
  frame.Enabled(false);  // disabled through its frame
  EXPECT_FALSE(first.PerformClick());
  // The two clicks are the first PerformClick and the first UserClick.
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(first.Icon(), ButtonIcon::First);
  EXPECT_EQ(first.TypeName(), "kxButton");
}

TEST(XTabTest, ActiveTabAndClick) {
  XTab tab("XTab");
  std::vector<int> previous;
  tab.Click.Connect([&](int prev) { previous.push_back(prev); });
  EXPECT_EQ(tab.CurrTab(), -1);
  // The first tabs make tab 0 active, moving from -1, without a Click.
  tab.Tabs(5);
  EXPECT_EQ(tab.CurrTab(), 0);
  const char* captions[] = {"资产类", "负债类", "权益类", "成本类", "损益类"};
  for (int i = 0; i < 5; ++i) tab.TabCaption(i, captions[i]);
  EXPECT_EQ(tab.TabCaption(4), "损益类");
  tab.UserClickTab(3);
  tab.UserClickTab(3);
  tab.UserClickTab(7);  // no such tab
  tab.CurrTab(1);
  EXPECT_THROW(tab.CurrTab(5), std::invalid_argument);
  EXPECT_THROW(tab.TabCaption(5), std::out_of_range);
  tab.Tabs(1);  // the active tab goes away
  EXPECT_EQ(tab.CurrTab(), 0);
  // Each entry is the tab that was left: 0 to 3 gives 0, 3 to 1 gives 3, and losing tab 1 when the
  // count shrinks gives 1.
  EXPECT_EQ(previous, (std::vector<int>{0, 3, 1}));
  tab.Move(60, 60, 7665, 5205);
  EXPECT_EQ(tab.Width(), 7665);
}

TEST(ControlArrayTest, AddressedByIndexInIndexOrder) {
  Form form("Fm");
  ControlArray<CheckBox> chk;
  // The indexes are added out of order and with gaps, so the sorted order below cannot come from
  // the order of adding.
  for (int i : {17, 0, 3}) chk.Add(form.Controls().Add<CheckBox>("Chk", i));
  EXPECT_EQ(chk.Count(), 3);
  EXPECT_EQ(chk(17).Index(), 17);
  EXPECT_TRUE(chk.Contains(3));
  EXPECT_FALSE(chk.Contains(4));
  EXPECT_THROW(chk(4), std::out_of_range);
  // Index 3 is taken already, and a second control with the same index is refused.
  EXPECT_THROW(chk.Add(chk(3)), std::invalid_argument);
  std::vector<int> order;
  for (const CheckBox& c : chk) order.push_back(c.Index());
  EXPECT_EQ(order, (std::vector<int>{0, 3, 17}));
  EXPECT_EQ(chk.LBound(), 0);
  // The upper bound is the highest index, 17, and not the count less one.
  EXPECT_EQ(chk.UBound(), 17);
}

TEST(UserControlTest, ChildrenInCreationOrderAndResize) {
  UserControl kjkm("Kjkm", "Kjkm");
  kjkm.Controls().Add<CheckBox>("Chk");
  kjkm.Controls().Add<XTab>("XTab");
  kjkm.Controls().Add<kxButton>("Cmd", 2);
  std::vector<std::string> seen;
  for (const Control& c : kjkm.Controls())
    seen.push_back(c.TypeName() + " " + c.Name() + " " + std::to_string(c.Index()));
  EXPECT_EQ(seen, (std::vector<std::string>{"CheckBox Chk -1", "XTab XTab -1", "kxButton Cmd 2"}));
  // Item counts from 1, so 2 is the XTab and 0 is out of range.
  EXPECT_EQ(&kjkm.Controls().Item(2), kjkm.Controls().Find("XTab"));
  EXPECT_THROW(kjkm.Controls().Item(0), std::out_of_range);
  EXPECT_EQ(kjkm.Controls().Find("Cmd"), nullptr);  // an array member needs its index
  EXPECT_EQ(kjkm.Controls().Item(1).Container(), &kjkm);
  int resizes = 0;
  kjkm.Resize.Connect([&] { ++resizes; });
  kjkm.Move(0, 0, 7815, 5625);
  kjkm.Move(100, 100, 7815, 5625);  // moved, not resized
  EXPECT_EQ(resizes, 1);
  EXPECT_EQ(kjkm.ScaleWidth(), 7815);
  EXPECT_EQ(kjkm.ScaleHeight(), 5625);
}

}  // namespace
}  // namespace platform
