// platform::TextBox ("TextBox") — a single-line text box.
//
// Text, SelStart and SelLength count characters, not bytes. Change is raised on every
// actual change of the text, by the program (Text, SelText) or by the user (typing,
// pasting); assigning the same text again raises nothing. Locked and MaxLength limit the
// user only: the program may always assign any text.
//
// Selection. SelStart is always the selection's lower end; the caret is at one end of it.
// The user's selecting keeps the other end (the anchor) and moves the caret: Shift with
// Home, End, Left or Right, a drag with the mouse, Shift with a click. Ctrl+A selects the
// whole text, a double click the word under the mouse. Focus that comes to the box by the
// keyboard (Tab, an access key) or as the first control of a form being shown selects the
// whole text, as Windows does. Copy, cut and paste go through the thread's clipboard
// (Clipboard.h).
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
  // An editing key left over by the KeyDown handlers (shift: vbShiftMask | vbCtrlMask |
  // vbAltMask). Home and End move the caret to the start or end, Left and Right by one
  // character (without Shift a selection collapses to its start or end); with Shift they
  // extend the selection from its anchor instead. Delete removes the selection or the
  // character after the caret. Ctrl+A selects all; Ctrl+C and Ctrl+Insert copy the
  // selection to the clipboard; Ctrl+X and Shift+Delete cut it; Ctrl+V and Shift+Insert
  // paste (UserPaste of the clipboard's text). Other keys do nothing. Selecting and copying
  // work while Locked; deleting, cutting and pasting do not.
  void UserEditKey(int key_code, int shift = 0);
  // Inserts text at the caret in one change (a paste), replacing the selection, cut to
  // what MaxLength leaves room for; the caret goes after the inserted text.
  void UserPaste(std::string_view text);
  // The mouse, at character position `at` (0..length, clamped). A press first takes the
  // focus as a click does (nothing more when it cannot), then puts the caret there, or with
  // extend (Shift) selects from the anchor to there; a drag with the button held selects
  // from the press to there; a double click selects the word there: the run of letters and
  // digits (CJK characters included), of spaces or of other signs that holds the character
  // at `at` (the one before it at the end of the text). Drag and double click do nothing
  // while the box does not hold the focus.
  void UserPress(int at, bool extend = false);
  void UserDrag(int at);
  void UserDoubleClick(int at);
  // The caret's position: SelStart, or SelStart + SelLength when the selection was made
  // towards the end.
  int CaretPosition() const { return caret_at_start_ ? sel_start_ : sel_start_ + sel_length_; }

  // Selects the whole text.
  void OnKeyboardFocus() override;

  Event<> Change;

 private:
  // Sets text and caret together, then raises Change when the text differs.
  void Edit(std::string text, int caret);
  int Length() const;
  // Selects from anchor to caret (both clamped to the text); the caret ends at `caret`.
  void Select(int anchor, int caret);
  // Puts the caret at `to` (clamped), selecting from the anchor when extend.
  void MoveCaret(int to, bool extend);
  int Anchor() const { return caret_at_start_ ? sel_start_ + sel_length_ : sel_start_; }
  // Copies the selection to the clipboard; true when there was one.
  bool CopySelection() const;

  std::string text_;
  int sel_start_ = 0;
  int sel_length_ = 0;
  bool locked_ = false;
  int max_length_ = 0;
  bool caret_at_start_ = false;
  Color back_color_ = vbWindowBackground;
  Color fore_color_ = 0x80000008;
};

}  // namespace platform
