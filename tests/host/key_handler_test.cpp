// Enter moves the focus on in the active form's tab order and is swallowed.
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

TEST(KeyHandler, EnterMovesTheFocusToTheNextControlAndIsSwallowed) {
  TwoBoxes f;
  KeyHandler handler;
  handler.ActiveForm(&f.form);
  int16_t key = platform::vbKeyReturn;
  EXPECT_TRUE(handler.HandleKey(key, 0));
  EXPECT_EQ(key, 0);
  EXPECT_EQ(f.form.ActiveControl(), &f.name);
  key = platform::vbKeyReturn;
  EXPECT_TRUE(handler.HandleKey(key, platform::vbShiftMask));
  EXPECT_EQ(f.form.ActiveControl(), &f.code);  // round to the first again
}

TEST(KeyHandler, OtherKeysAndEnterWithoutAnActiveFormPass) {
  TwoBoxes f;
  KeyHandler handler;
  int16_t key = platform::vbKeyReturn;
  EXPECT_FALSE(handler.HandleKey(key, 0));
  EXPECT_EQ(key, platform::vbKeyReturn);
  handler.ActiveForm(&f.form);
  for (int code : {platform::vbKeyTab, platform::vbKeyEscape, platform::vbKeyDown, int{'A'}}) {
    key = static_cast<int16_t>(code);
    EXPECT_FALSE(handler.HandleKey(key, 0));
    EXPECT_EQ(key, code);
  }
  EXPECT_EQ(f.form.ActiveControl(), &f.code);
}

}  // namespace
}  // namespace host
