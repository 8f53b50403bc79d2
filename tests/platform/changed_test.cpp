// Changed: the one notification a mirror of the headless controls (the Qt layer) needs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CheckBox.h"
#include "platform/ComboBox.h"
#include "platform/Form.h"
#include "platform/OptionButton.h"
#include "platform/TextBox.h"
#include "platform/XTab.h"

namespace platform {
namespace {

// What a mirror (the Qt layer) sees: one Changed per visible change, none for no change.
TEST(ChangedTest, AnnouncesEveryVisibleChangeOnce) {
  Form form("Fm");
  TextBox& txt = form.Controls().Add<TextBox>("Txt", 0);
  CheckBox& chk = form.Controls().Add<CheckBox>("Chk", 0);
  ComboBox& combo = form.Controls().Add<ComboBox>("Combo", 0);
  XTab& tab = form.Controls().Add<XTab>("XTab");
  OptionButton& opt0 = form.Controls().Add<OptionButton>("opt", 0);
  OptionButton& opt1 = form.Controls().Add<OptionButton>("opt", 1);
  std::vector<std::string> seen;
  for (Control& c : form.Controls())
    c.Changed.Connect([&seen, &c] { seen.push_back(c.Name() + std::to_string(c.Index())); });
  txt.Text("1001");
  txt.Text("1001");
  txt.SelStart(2);
  txt.SelStart(2);
  txt.SelLength(1);
  chk.Value(1);
  chk.Value(1);
  chk.Caption("期末调汇");
  combo.AddItem("人民币");
  combo.ListIndex(0);
  combo.ListIndex(0);
  tab.Tabs(2);
  tab.CurrTab(1);
  tab.Tabs(1);  // the active tab goes: one announcement
  opt0.Value(true);
  opt1.Value(true);  // opt0 deselected, opt1 selected
  txt.Enabled(false);
  txt.Enabled(false);
  txt.Move(1200, 375, 2235, 285);
  txt.Move(1200, 375, 2235, 285);
  EXPECT_EQ(seen, (std::vector<std::string>{"Txt0", "Txt0", "Txt0", "Chk0", "Chk0", "Combo0",
                                            "Combo0", "XTab-1", "XTab-1", "XTab-1", "opt0", "opt0",
                                            "opt1", "Txt0", "Txt0"}));
}

TEST(ChangedTest, ComesBeforeTheControlsOwnEvent) {
  CheckBox chk("Chk", 7);
  std::vector<std::string> order;
  chk.Changed.Connect([&] { order.push_back("changed"); });
  chk.Click.Connect([&] { order.push_back("click"); });
  chk.Value(1);
  EXPECT_EQ(order, (std::vector<std::string>{"changed", "click"}));
}

}  // namespace
}  // namespace platform
