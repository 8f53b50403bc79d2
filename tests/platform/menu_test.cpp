// Menus and the popup menu service: items, the scripted user's choice, and which answers
// of a backend may raise an item's Click.
#include "platform/Menu.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ScriptedPopupMenu.h"
#include "tests/platform/script_faults.h"

namespace platform {
namespace {

// A two-item menu logs the caption of each clicked item while a test backend stands in for the
// user. PopupMenu asks the installed backend for a choice, checks the answer, raises Click on an
// accepted item and returns it, or returns null. ScopedService installs a backend for one scope,
// so the backend must be declared before it and outlive it.
struct UseMenu {
  Menu menu{"menu"};
  Menu& mnu = menu.AddItem("mnu", "取消使用");
  Menu& other = menu.AddItem("mnu2", "刷新");
  std::vector<std::string> clicks;
  UseMenu() {
    mnu.Click.Connect([this] { clicks.push_back(mnu.Caption()); });
    other.Click.Connect([this] { clicks.push_back(other.Caption()); });
  }
};

TEST(PopupMenuTest, ScriptedChoiceRaisesTheItemsClick) {
  // The handler collects script faults in a list instead of letting them throw, so the test can go
  // on after the impossible choice.
  ScriptFaults faults;
  ScriptedPopupMenu popup(faults.Handler());
  ScopedService<PopupMenuBackend> use(popup);
  UseMenu m;
  popup.Pick("取消使用").Pick("");
  EXPECT_EQ(PopupMenu(m.menu, 1200, 3400), &m.mnu);
  EXPECT_EQ(PopupMenu(m.menu), nullptr);  // the user chose nothing
  m.mnu.Enabled(false);
  popup.Pick("取消使用");  // a disabled item cannot be chosen
  EXPECT_EQ(PopupMenu(m.menu, 5, 6), nullptr);
  EXPECT_EQ(m.clicks, (std::vector<std::string>{"取消使用"}));
  ASSERT_EQ(popup.Popped().size(), 3u);
  EXPECT_EQ(popup.Popped()[0].x, 1200);
  EXPECT_EQ(popup.Popped()[0].y, 3400);
  // A disabled item is still shown, marked false, and the popup is recorded even though the choice
  // failed.
  EXPECT_EQ(popup.Popped()[2].items,
            (std::vector<std::pair<std::string, bool>>{{"取消使用", false}, {"刷新", true}}));
  ASSERT_EQ(faults.seen.size(), 1u);
  EXPECT_NE(faults.seen[0].find("no item \"取消使用\""), std::string::npos);
}

// With no handler given, a popup without a scripted answer throws, so a forgotten choice cannot
// pass for a cancelled menu.
TEST(PopupMenuTest, UnscriptedPopupIsAFaultAndDefaultChoosesNothing) {
  UseMenu m;
  EXPECT_EQ(PopupMenu(m.menu), nullptr);  // default backend
  ScriptedPopupMenu popup;
  ScopedService<PopupMenuBackend> use(popup);
  EXPECT_THROW(PopupMenu(m.menu), ScriptError);
  EXPECT_TRUE(m.clicks.empty());
}

// A backend that answers whatever item it is given, as a faulty host might.
class AnswersItem : public PopupMenuBackend {
 public:
  // Null, the initial value, answers that nothing was chosen.
  Menu* item = nullptr;
  // The menu is ignored, so refusing a wrong item is left to PopupMenu itself.
  Menu* Choose(Menu&, int, int) override { return item; }
};

TEST(PopupMenuTest, OnlyAVisibleEnabledItemOfThatMenuIsClicked) {
  UseMenu m;
  Menu foreign("other");
  Menu& stranger = foreign.AddItem("x", "别的");
  int stranger_clicks = 0;
  stranger.Click.Connect([&] { ++stranger_clicks; });
  AnswersItem backend;
  ScopedService<PopupMenuBackend> use(backend);
  backend.item = &stranger;
  EXPECT_EQ(PopupMenu(m.menu), nullptr);
  backend.item = &m.other;
  // The item belongs to the menu here, so its visibility alone decides; showing it again makes the
  // same answer count.
  m.other.Visible(false);
  EXPECT_EQ(PopupMenu(m.menu), nullptr);
  m.other.Visible(true);
  EXPECT_EQ(PopupMenu(m.menu), &m.other);
  EXPECT_EQ(stranger_clicks, 0);
  EXPECT_EQ(m.clicks, (std::vector<std::string>{"刷新"}));
}

TEST(MenuTest, ItemsInOrderAndFoundByCaption) {
  UseMenu m;
  EXPECT_EQ(m.menu.ItemCount(), 2);
  EXPECT_EQ(&m.menu.Item(1), &m.other);
  EXPECT_THROW(m.menu.Item(2), std::out_of_range);
  EXPECT_EQ(m.menu.FindItem("取消使用"), &m.mnu);
  EXPECT_EQ(m.menu.FindItem("允许使用"), nullptr);
  // Lookup uses the current caption, so a renamed item is found under its new text.
  m.mnu.Caption("允许使用");
  EXPECT_EQ(m.menu.FindItem("允许使用"), &m.mnu);
  EXPECT_EQ(m.mnu.Container(), &m.menu);
  EXPECT_EQ(m.mnu.TypeName(), "Menu");
}

}  // namespace
}  // namespace platform
