// The user replacing what a text box of a form holds by typing: the box takes the focus,
// its whole text is selected and the new text pasted over it, as keys would.
#pragma once

#include <string>

#include "platform/TextBox.h"

namespace testsupport {

inline void TypeInto(platform::TextBox& box, const std::string& text) {
  box.SetFocus();
  box.SelStart(0);
  box.SelLength(1000);
  box.UserPaste(text);
}

}  // namespace testsupport
