/*
 * Program and user changes of the text all end in Edit, which stores text, caret and selection
 * before raising Changed and then Change, so handlers see a consistent state. The User* methods
 * add the Locked and MaxLength checks and then use the same setters as the program.
 */
#include "platform/TextBox.h"

#include <algorithm>

#include "platform/keys.h"
#include "platform/text.h"
#include "platform/utf8.h"

namespace platform {

int TextBox::Length() const { return static_cast<int>(CharLength(text_)); }

void TextBox::Edit(std::string text, int caret) {
  const bool changed = text != text_;
  const int old_start = sel_start_, old_length = sel_length_;
  text_ = std::move(text);
  sel_start_ = std::clamp(caret, 0, Length());
  sel_length_ = 0;
  if (changed || sel_start_ != old_start || old_length != 0) Changed.Raise();
  if (changed) Change.Raise();
}

void TextBox::Text(std::string v) { Edit(std::move(v), 0); }

void TextBox::SelStart(int v) {
  const int old_length = sel_length_;
  sel_length_ = 0;
  // When the caret stays put, Assign has nothing to announce, so a selection that was dropped is
  // announced here.
  if (!Assign(sel_start_, std::clamp(v, 0, Length())) && old_length != 0) Changed.Raise();
}

void TextBox::SelLength(int v) { Assign(sel_length_, std::clamp(v, 0, Length() - sel_start_)); }

std::string TextBox::SelText() const { return Mid(text_, sel_start_ + 1, sel_length_); }

void TextBox::SelText(std::string_view v) {
  std::string text =
      platform::Left(text_, sel_start_) + std::string(v) + Mid(text_, sel_start_ + sel_length_ + 1);
  Edit(std::move(text), sel_start_ + static_cast<int>(CharLength(v)));
}

void TextBox::UserTypeChar(char32_t ch) {
  if (locked_) return;
  if (ch == U'\b') {
    if (sel_length_ == 0 && sel_start_ > 0) {
      const int at = sel_start_ - 1;
      // Mid counts from 1: with "abc" and the caret at 2, at is 1, Left gives "a" and Mid from 3
      // gives "c".
      Edit(platform::Left(text_, at) + Mid(text_, at + 2), at);
    } else if (sel_length_ > 0) {
      SelText("");
    }
    return;
  }
  if (ch < 0x20 || ch == 0x7F) return;
  // Selected characters are about to be replaced, so they do not count: a full box still accepts a
  // character over a selection.
  if (max_length_ > 0 && Length() - sel_length_ >= max_length_) return;
  SelText(Utf8Of(ch));
}

void TextBox::UserEditKey(int key_code) {
  const int end = sel_start_ + sel_length_;
  switch (key_code) {
    case vbKeyHome:
      SelStart(0);
      break;
    case vbKeyEnd:
      SelStart(Length());
      break;
    case vbKeyLeft:
      SelStart(sel_length_ > 0 ? sel_start_ : sel_start_ - 1);
      break;
    case vbKeyRight:
      SelStart(sel_length_ > 0 ? end : end + 1);
      break;
    case vbKeyDelete:
      if (locked_) break;
      // At the end of the text this clamps to 0, and the empty replacement then raises nothing.
      if (sel_length_ == 0) SelLength(1);
      SelText("");
      break;
    default:
      break;
  }
}

void TextBox::UserPaste(std::string_view text) {
  if (locked_) return;
  if (max_length_ > 0) {
    // The program may have exceeded MaxLength: limit 5, length 8 and 1 selected give -2, raised to
    // 0, so the paste only removes the selection.
    const int room = std::max(0, max_length_ - (Length() - sel_length_));
    SelText(platform::Left(text, room));
  } else {
    SelText(text);
  }
}

}  // namespace platform
