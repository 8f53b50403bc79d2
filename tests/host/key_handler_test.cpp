// Enter moves the focus on in the active form's tab order, once per Enter, as a form hands
// its keys over: (13, key code) on key down, (character code, 40) on key press.
#include <gtest/gtest.h>

#include "host/KeyHandler.h"
#include "platform/Form.h"
#include "platform/TextBox.h"
#include "platform/keys.h"

namespace host {
namespace {

struct TwoBoxes {
  TwoBoxes() {
    code.TabIndex(0);
    name.TabIndex(1);
    form.Show();
    code.SetFocus();
  }
  platform::Form form{"FmBkmAdd"};
  platform::TextBox& code = form.Controls().Add<platform::TextBox>("Txt", 0);
  platform::TextBox& name = form.Controls().Add<platform::TextBox>("Txt", 1);
};

// One key as a form hands it over: key down, then key press. Returns the handled flags.
std::pair<bool, bool> Key(const KeyHandler& handler, int key_code, int character) {
  int16_t down = KeyHandler::kKeyDown;
  int16_t press = static_cast<int16_t>(character);
  bool handled_down = handler.HandleKey(down, static_cast<int16_t>(key_code));
  bool handled_press = handler.HandleKey(press, KeyHandler::kKeyPress);
  EXPECT_EQ(press, character);
  return {handled_down, handled_press};
}

TEST(KeyHandler, EnterMovesTheFocusOnceToTheNextControl) {
  TwoBoxes f;
  KeyHandler handler;
  handler.ActiveForm(&f.form);
  EXPECT_EQ(Key(handler, platform::vbKeyReturn, 13), std::make_pair(true, false));
  EXPECT_EQ(f.form.ActiveControl(), &f.name);
  EXPECT_EQ(Key(handler, platform::vbKeyReturn, 13), std::make_pair(true, false));
  EXPECT_EQ(f.form.ActiveControl(), &f.code);  // round to the first again
  int16_t kind = KeyHandler::kKeyDown;
  EXPECT_TRUE(handler.HandleKey(kind, platform::vbKeyReturn));
  EXPECT_EQ(kind, 0);  // used up
}

TEST(KeyHandler, OtherKeysAndEnterWithoutAnActiveFormPass) {
  TwoBoxes f;
  KeyHandler handler;
  EXPECT_EQ(Key(handler, platform::vbKeyReturn, 13), std::make_pair(false, false));
  handler.ActiveForm(&f.form);
  for (int code : {int{'A'}, platform::vbKeyTab, platform::vbKeyEscape, platform::vbKeyDown,
                   platform::vbKeyBack}) {
    EXPECT_EQ(Key(handler, code, code == 'A' ? 'a' : 0), std::make_pair(false, false)) << code;
  }
  EXPECT_EQ(f.form.ActiveControl(), &f.code);
  handler.ActiveForm(nullptr);
  EXPECT_EQ(Key(handler, platform::vbKeyReturn, 13), std::make_pair(false, false));
  EXPECT_EQ(f.form.ActiveControl(), &f.code);
}

}  // namespace
}  // namespace host
