/*
 * Edits UTF-8 text by character position, not byte offset. Typed and pasted text goes through
 * SelText to Edit, which stores the text, collapses the selection and raises the events; caret
 * keys and mouse presses go through MoveCaret. The selection is a start, a length and
 * caret_at_start_, which tells the end that moves. The user's edits check locked_ and max_length_,
 * whereas Text and SelText called by the program bypass both.
 */
#include "platform/TextBox.h"

#include <algorithm>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "platform/utf8.h"

namespace platform {

namespace {

constexpr int vbKeyA = 'A';
constexpr int vbKeyC = 'C';
constexpr int vbKeyV = 'V';
constexpr int vbKeyX = 'X';

// The kinds of character a double click selects a run of.
enum class CharKind { kSpace, kWord, kSign };

CharKind KindOf(char32_t ch) {
  // U+3000 has to be caught here, because it also lies in the first wide_sign range below.
  if (ch == U' ' || ch == U'\t' || ch == U'\u3000') return CharKind::kSpace;
  const bool ascii_word = (ch >= U'0' && ch <= U'9') || (ch >= U'A' && ch <= U'Z') ||
                          (ch >= U'a' && ch <= U'z') || ch == U'_';
  // Beyond ASCII, the CJK punctuation block and the full-width signs are signs; everything
  // else (CJK characters, letters of other scripts) is part of words.
  const bool wide_sign = (ch >= U'\u3000' && ch <= U'\u303F') ||
                         (ch >= U'\uFF00' && ch <= U'\uFF0F') ||
                         (ch >= U'\uFF1A' && ch <= U'\uFF20');
  if (ascii_word || (ch > 0x7F && !wide_sign)) return CharKind::kWord;
  return CharKind::kSign;
}

}  // namespace

int TextBox::Length() const { return static_cast<int>(CharLength(text_)); }

void TextBox::Edit(std::string text, int caret) {
  const bool changed = text != text_;
  const int old_start = sel_start_, old_length = sel_length_;
  text_ = std::move(text);
  // Clamped after text_ is replaced, so the limit is the new length. Both events come last, when
  // handlers can read a consistent text and selection; a mere caret move raises Changed but not
  // Change.
  sel_start_ = std::clamp(caret, 0, Length());
  sel_length_ = 0;
  caret_at_start_ = false;
  if (changed || sel_start_ != old_start || old_length != 0) Changed.Raise();
  if (changed) Change.Raise();
}

void TextBox::Text(std::string v) { Edit(std::move(v), 0); }

void TextBox::SelStart(int v) {
  const int old_length = sel_length_;
  sel_length_ = 0;
  caret_at_start_ = false;
  // Covers a start that stays put while a selection is dropped: from start 3, length 2,
  // SelStart(3) still raises Changed.
  if (!Assign(sel_start_, std::clamp(v, 0, Length())) && old_length != 0) Changed.Raise();
}

void TextBox::SelLength(int v) {
  caret_at_start_ = false;
  // Limited to what follows the start: with 5 characters and start 3, SelLength(10) selects 2. Set
  // SelStart first, as it clears the length.
  Assign(sel_length_, std::clamp(v, 0, Length() - sel_start_));
}

std::string TextBox::SelText() const { return Mid(text_, sel_start_ + 1, sel_length_); }

void TextBox::SelText(std::string_view v) {
  // Mid counts from 1, hence the + 1: in "abcdefg" with start 2 and length 3, "ab" and "fg" are
  // kept.
  std::string text =
      platform::Left(text_, sel_start_) + std::string(v) + Mid(text_, sel_start_ + sel_length_ + 1);
  Edit(std::move(text), sel_start_ + static_cast<int>(CharLength(v)));
}

void TextBox::Select(int anchor, int caret) {
  anchor = std::clamp(anchor, 0, Length());
  caret = std::clamp(caret, 0, Length());
  const int start = std::min(anchor, caret);
  const int length = std::abs(caret - anchor);
  // Anchor 5 and caret 2 give start 2, length 3 and the caret at the start, so the direction
  // survives for a later extension.
  const bool at_start = caret < anchor;
  if (start == sel_start_ && length == sel_length_ && at_start == caret_at_start_) return;
  sel_start_ = start;
  sel_length_ = length;
  caret_at_start_ = at_start;
  Changed.Raise();
}

bool TextBox::CopySelection() const {
  if (sel_length_ == 0) return false;
  SetClipboardText(SelText());
  return true;
}

void TextBox::OnKeyboardFocus() { Select(0, Length()); }

void TextBox::UserTypeChar(char32_t ch) {
  if (locked_) return;
  if (ch == U'\b') {
    if (sel_length_ == 0 && sel_start_ > 0) {
      const int at = sel_start_ - 1;
      Edit(platform::Left(text_, at) + Mid(text_, at + 2), at);
    } else if (sel_length_ > 0) {
      SelText("");
    }
    return;
  }
  if (ch < 0x20 || ch == 0x7F) return;
  // Selected characters don't count, as they are about to be replaced: a full box of 5 with 2
  // selected still accepts a character.
  if (max_length_ > 0 && Length() - sel_length_ >= max_length_) return;
  SelText(Utf8Of(ch));
}

void TextBox::MoveCaret(int to, bool extend) {
  if (extend) {
    Select(Anchor(), to);
  } else {
    SelStart(to);
  }
}

void TextBox::UserEditKey(int key_code, int shift) {
  const bool with_shift = shift & vbShiftMask;
  const bool with_ctrl = shift & vbCtrlMask;
  switch (key_code) {
    case vbKeyHome:
      MoveCaret(0, with_shift);
      break;
    case vbKeyEnd:
      MoveCaret(Length(), with_shift);
      break;
    case vbKeyLeft:
      // Without Shift, an existing selection collapses to its edge instead of stepping: with
      // characters 2 to 5 selected, Left goes to 2 and Right to 5.
      MoveCaret(with_shift || sel_length_ == 0 ? CaretPosition() - 1 : sel_start_, with_shift);
      break;
    case vbKeyRight:
      MoveCaret(with_shift || sel_length_ == 0 ? CaretPosition() + 1 : sel_start_ + sel_length_,
                with_shift);
      break;
    case vbKeyDelete:
      if (locked_) break;
      if (with_shift) {
        if (CopySelection()) SelText("");
      } else {
        // At the end of the text this selects nothing, and the deletion then has no effect.
        if (sel_length_ == 0) SelLength(1);
        SelText("");
      }
      break;
    case vbKeyInsert:
      if (with_ctrl) {
        CopySelection();
      } else if (with_shift) {
        UserPaste(ClipboardText());
      }
      break;
    case vbKeyA:
      if (with_ctrl) Select(0, Length());
      break;
    case vbKeyC:
      if (with_ctrl) CopySelection();
      break;
    case vbKeyX:
      // The lock is tested before copying, so a locked box leaves the clipboard alone.
      if (with_ctrl && !locked_ && CopySelection()) SelText("");
      break;
    case vbKeyV:
      if (with_ctrl) UserPaste(ClipboardText());
      break;
    default:
      break;
  }
}

void TextBox::UserPaste(std::string_view text) {
  if (locked_) return;
  if (max_length_ > 0) {
    // Limit 10, length 8 and 3 selected leave room for 5; longer text is cut. The max covers text
    // the program made longer than the limit.
    const int room = std::max(0, max_length_ - (Length() - sel_length_));
    SelText(platform::Left(text, room));
  } else {
    SelText(text);
  }
}

void TextBox::UserPress(int at, bool extend) {
  if (UserTakesFocus()) MoveCaret(at, extend);
}

void TextBox::UserDrag(int at) {
  if (HasFocus()) Select(Anchor(), at);
}

void TextBox::UserDoubleClick(int at) {
  if (!HasFocus()) return;
  const std::vector<char32_t> chars = CodePoints(text_);
  const int n = static_cast<int>(chars.size());
  if (n == 0) return;
  const int i = std::clamp(at, 0, n - 1);
  const CharKind kind = KindOf(chars[static_cast<std::size_t>(i)]);
  const auto same = [&](int k) { return KindOf(chars[static_cast<std::size_t>(k)]) == kind; };
  // The range is half-open and grows both ways over one kind: in "ab cd", at 4 gives first 3 and
  // last 5, selecting "cd".
  int first = i, last = i + 1;
  while (first > 0 && same(first - 1)) --first;
  while (last < n && same(last)) ++last;
  Select(first, last);
}

}  // namespace platform
