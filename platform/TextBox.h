// platform::TextBox ("TextBox") — a single-line text box.
//
// Text, SelStart and SelLength count characters, not bytes. Change is raised on every
// actual change of the text, by the program (Text, SelText) or by the user (typing,
// pasting); assigning the same text again raises nothing. Locked and MaxLength limit the
// user only: the program may always assign any text.
#pragma once

#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/Control.h"
#include "platform/Font.h"

namespace platform {

class TextBox : public Control, public FontProperties {
 public:
  explicit TextBox(std::string name, int index = -1) : Control("TextBox", std::move(name), index) {}

  const std::string& Text() const { return text_; }
  // Replaces the text; the caret goes to the start (SelStart 0, SelLength 0), then Change.
  void Text(std::string v);

  // Caret position 0..length; setting it clamps to that range and clears SelLength.
  int SelStart() const { return sel_start_; }
  void SelStart(int v);
  // Length of the selection after SelStart; clamped to the text after the caret.
  int SelLength() const { return sel_length_; }
  void SelLength(int v);
  // The selected text; writing replaces the selection and puts the caret after it.
  std::string SelText() const;
  void SelText(std::string_view v);

  bool Locked() const { return locked_; }
  void Locked(bool v) { Assign(locked_, v); }
  // The most characters the user may enter; 0 = no limit.
  int MaxLength() const { return max_length_; }
  void MaxLength(int v) { max_length_ = v < 0 ? 0 : v; }
  Color BackColor() const { return back_color_; }
  void BackColor(Color v) { Assign(back_color_, v); }
  Color ForeColor() const { return fore_color_; }
  void ForeColor(Color v) { Assign(fore_color_, v); }

  // The user's editing, as the form's keyboard routing and the Qt mirror apply it. Both do
  // nothing while the box is Locked.
  // Enters one typed character at the caret, replacing the selection; 8 (backspace) deletes
  // the selection or the character before the caret; other control characters are
  // ignored. MaxLength refuses a character that would make the text longer than allowed.
  void UserTypeChar(char32_t ch);
  // An editing key left over by the KeyDown handlers: Home and End move the caret to the
  // start or end, Left and Right by one character (a selection collapses to its start or
  // end), Delete removes the selection or the character after the caret; other keys do
  // nothing. Moving the caret works while Locked, deleting does not.
  void UserEditKey(int key_code);
  // Inserts text at the caret in one change (a paste), replacing the selection, cut to
  // what MaxLength leaves room for; the caret goes after the inserted text.
  void UserPaste(std::string_view text);

  Event<> Change;

 private:
  // Sets text and caret together, then raises Change when the text differs.
  void Edit(std::string text, int caret);
  int Length() const;

  std::string text_;
  int sel_start_ = 0;
  int sel_length_ = 0;
  bool locked_ = false;
  int max_length_ = 0;
  Color back_color_ = vbWindowBackground;
  Color fore_color_ = 0x80000008;
};

}  // namespace platform
