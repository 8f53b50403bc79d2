// Focus: tab order through visible and enabled controls, containers that hide or disable
// their content, LostFocus before GotFocus, handlers that send the focus back, access keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CheckBox.h"
#include "platform/Form.h"
#include "platform/Frame.h"
#include "platform/Label.h"
#include "platform/TextBox.h"
#include "platform/kxButton.h"

namespace platform {
namespace {

// Label "&B" (tab 0), code box (1), label "&K" (2), name box (3), frame "&F" (4) holding
// a check box (5), a save button "存盘(&S)" (6).
struct SmallForm {
  // Members are initialised in declaration order, so the form must stay above the references,
  // which are bound through its Controls() calls.
  Form form{"FmSmall"};
  Label& code_label = form.Controls().Add<Label>("Lbl", 0);
  TextBox& code = form.Controls().Add<TextBox>("Txt", 0);
  Label& name_label = form.Controls().Add<Label>("Lbl", 1);
  TextBox& name = form.Controls().Add<TextBox>("Txt", 1);
  Frame& frame = form.Controls().Add<Frame>("Frame1");
  CheckBox& check = form.Controls().Add<CheckBox>("Chk", 0);
  kxButton& save = form.Controls().Add<kxButton>("Cmd", 5);
  std::vector<std::string> log;

  // Every handler connected here captures this, so a SmallForm has to stay where it was built: a
  // copy or move would leave the handlers writing to the old object's log.
  SmallForm() {
    code_label.Caption("科目编码&B：");
    name_label.Caption("科目名称&K：");
    frame.Caption("余额方向&F");
    save.Caption("存盘(&S)");
    // Placing the box in the frame is what lets the frame's hidden or disabled state, and its
    // access key, reach the box.
    check.Container(&frame);
    // Labels and the frame are numbered too, although they are never tab stops: a label's access
    // key goes to the control after it, so each label must come directly before its text box.
    int tab = 0;
    for (Control* c :
         std::vector<Control*>{&code_label, &code, &name_label, &name, &frame, &check, &save}) {
      c->TabIndex(tab++);
      // c is captured by value because the loop variable changes on each pass. These loggers are
      // connected before any handler a test adds, and the expected logs rely on them running
      // first.
      c->GotFocus.Connect([this, c] { log.push_back("got " + Id(*c)); });
      c->LostFocus.Connect([this, c] { log.push_back("lost " + Id(*c)); });
    }
    // Clicks go into the same log as the focus events, so one comparison also proves their
    // relative order.
    save.Click.Connect([this] { log.push_back("click save"); });
  }
  static std::string Id(const Control& c) { return c.Name() + std::to_string(c.Index()); }
  std::vector<std::string> Order() const {
    std::vector<std::string> ids;
    for (Control* c : form.Focus().TabOrder()) ids.push_back(Id(*c));
    return ids;
  }
};

TEST(Focus, TabOrderSkipsWhatCannotTakeTheFocus) {
  // The lambdas capture nothing, which is what lets them convert to the plain function pointer in
  // change. In the last case the code box moves from 1 to 50, past the save button at 6, and so
  // becomes the last stop.
  struct Case {
    const char* what;
    void (*change)(SmallForm&);
    std::vector<std::string> want;
  } cases[] = {
      {"all shown", [](SmallForm&) {}, {"Txt0", "Txt1", "Chk0", "Cmd5"}},
      {"hidden frame hides its check box",
       [](SmallForm& f) { f.frame.Visible(false); },
       {"Txt0", "Txt1", "Cmd5"}},
      {"disabled frame disables its check box",
       [](SmallForm& f) { f.frame.Enabled(false); },
       {"Txt0", "Txt1", "Cmd5"}},
      {"disabled text box", [](SmallForm& f) { f.name.Enabled(false); }, {"Txt0", "Chk0", "Cmd5"}},
      {"hidden button", [](SmallForm& f) { f.save.Visible(false); }, {"Txt0", "Txt1", "Chk0"}},
      {"tab index decides, not creation",
       [](SmallForm& f) { f.code.TabIndex(50); },
       {"Txt1", "Chk0", "Cmd5", "Txt0"}},
  };
  for (const auto& c : cases) {
    // A fresh form for each case keeps one case's change out of the next.
    SmallForm f;
    c.change(f);
    EXPECT_EQ(f.Order(), c.want) << c.what;
  }
}

TEST(Focus, SetFocusRaisesLostFocusThenGotFocus) {
  SmallForm f;
  EXPECT_TRUE(f.code.SetFocus());
  EXPECT_TRUE(f.name.SetFocus());
  EXPECT_EQ(f.form.ActiveControl(), &f.name);
  EXPECT_TRUE(f.name.HasFocus());
  EXPECT_FALSE(f.code.HasFocus());
  // The first SetFocus logs only a "got", because no control held the focus before it.
  EXPECT_EQ(f.log, (std::vector<std::string>{"got Txt0", "lost Txt0", "got Txt1"}));
  EXPECT_TRUE(f.name.SetFocus());  // already there: no events
  EXPECT_EQ(f.log.size(), 3u);
}

// A refused SetFocus returns false, leaves the active control alone and raises no event, so the
// log still holds just the entry from the first call.
TEST(Focus, SetFocusRefusesControlsThatCannotTakeIt) {
  SmallForm f;
  f.code.SetFocus();
  f.frame.Visible(false);
  EXPECT_FALSE(f.check.SetFocus());       // inside a hidden frame
  EXPECT_FALSE(f.code_label.SetFocus());  // labels never take the focus
  f.save.Enabled(false);
  EXPECT_FALSE(f.save.SetFocus());
  TextBox loose("Loose");
  EXPECT_FALSE(loose.SetFocus());  // belongs to no form
  EXPECT_EQ(f.form.ActiveControl(), &f.code);
  EXPECT_EQ(f.log, (std::vector<std::string>{"got Txt0"}));
}

TEST(Focus, LostFocusHandlerCanKeepTheFocus) {
  SmallForm f;
  f.code.SetFocus();
  // The handler runs inside name.SetFocus(), when name is already the active control, so this
  // nested call is a real move back and raises GotFocus for the code box.
  f.code.LostFocus.Connect([&] { f.code.SetFocus(); });  // a refused code returns the focus
  f.log.clear();
  // The result is true although the focus ends up elsewhere: it does not tell the caller who holds
  // the focus afterwards. The name box logs neither "got" nor "lost", since its turn was cut
  // short.
  EXPECT_TRUE(f.name.SetFocus());
  EXPECT_EQ(f.form.ActiveControl(), &f.code);
  EXPECT_EQ(f.log, (std::vector<std::string>{"lost Txt0", "got Txt0"}));
}

TEST(Focus, ActiveControlDuringLostFocusIsTheNewControl) {
  SmallForm f;
  f.code.SetFocus();
  Control* seen = nullptr;
  // The active control is switched before LostFocus is raised, so a handler can see where the
  // focus is heading.
  f.code.LostFocus.Connect([&] { seen = f.form.ActiveControl(); });
  f.save.SetFocus();
  EXPECT_EQ(seen, &f.save);
}

TEST(Focus, TabKeyCyclesInTabOrder) {
  SmallForm f;
  f.code.SetFocus();
  std::vector<std::string> visited;
  // Four stops and four steps: starting at Txt0, the last step wraps round to Txt0 again.
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(f.form.UserTab());
    visited.push_back(SmallForm::Id(*f.form.ActiveControl()));
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"Txt1", "Chk0", "Cmd5", "Txt0"}));
  // The argument true tabs backwards; from the first stop it wraps to the last one, the save
  // button.
  EXPECT_TRUE(f.form.UserTab(true));
  EXPECT_EQ(f.form.ActiveControl(), &f.save);
}

TEST(Focus, AltAccessKeyOfLabelFocusesTheNextControl) {
  SmallForm f;
  f.code.SetFocus();
  // The key belongs to the label at tab 2, which cannot take the focus, so the name box at tab 3
  // gets it.
  f.form.UserKeyDown('K', vbAltMask);
  EXPECT_EQ(f.form.ActiveControl(), &f.name);
  f.form.UserKeyDown('b', vbAltMask);  // letters are case-blind
  EXPECT_EQ(f.form.ActiveControl(), &f.code);
  f.form.UserKeyDown('F', vbAltMask);  // a frame's key goes to the first control inside
  EXPECT_EQ(f.form.ActiveControl(), &f.check);
}

TEST(Focus, AltAccessKeyOfButtonClicksIt) {
  SmallForm f;
  f.code.SetFocus();
  f.log.clear();
  // A button's key does more than move the focus: LostFocus, GotFocus and then Click all follow
  // from the one key press.
  f.form.UserKeyDown('S', vbAltMask);
  EXPECT_EQ(f.log, (std::vector<std::string>{"lost Txt0", "got Cmd5", "click save"}));
}

TEST(Focus, AccessKeyWithoutAltIsAPlainKey) {
  SmallForm f;
  f.code.SetFocus();
  int seen = 0;
  f.code.KeyDown.Connect([&](int& key, int) { seen = key; });
  // With no Alt mask the key goes to the active control's KeyDown, and the label marked with K is
  // not looked up.
  f.form.UserKeyDown('K');
  EXPECT_EQ(seen, 'K');
  EXPECT_EQ(f.form.ActiveControl(), &f.code);
}

TEST(Focus, UserClickMovesTheFocusBeforeTheClick) {
  SmallForm f;
  f.code.SetFocus();
  f.log.clear();
  f.save.UserClick();
  EXPECT_EQ(f.log, (std::vector<std::string>{"lost Txt0", "got Cmd5", "click save"}));
}

TEST(Focus, ClickIsLostWhenLostFocusKeepsTheFocus) {
  SmallForm f;
  f.code.SetFocus();
  f.code.LostFocus.Connect([&] { f.code.SetFocus(); });  // the code is refused
  f.log.clear();
  // Each click first tries to move the focus, which raises one lost/got pair as the code box takes
  // it back. The click is then dropped, so "click save" is missing and the check box keeps its
  // value 0.
  f.save.UserClick();
  f.check.UserClick();
  EXPECT_EQ(f.check.Value(), 0);
  EXPECT_EQ(f.log, (std::vector<std::string>{"lost Txt0", "got Txt0", "lost Txt0", "got Txt0"}));
}

}  // namespace
}  // namespace platform
