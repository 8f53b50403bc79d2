// Selecting in a text box: the keyboard (Shift with the caret keys, Ctrl+A), the mouse
// (press, drag, Shift+click, double click), copy, cut and paste through the clipboard, the
// whole text selected when the focus comes by the keyboard or with the form's showing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/TextBox.h"
#include "platform/keys.h"

namespace platform {
namespace {

// Label "&B" (tab 0), code box (1), label "&K" (2), name box (3).
struct EditForm {
  Form form{"FmEdit"};
  Label& code_label = form.Controls().Add<Label>("Lbl", 0);
  TextBox& code = form.Controls().Add<TextBox>("Txt", 0);
  Label& name_label = form.Controls().Add<Label>("Lbl", 1);
  TextBox& name = form.Controls().Add<TextBox>("Txt", 1);

  EditForm() {
    code_label.Caption("科目编码&B：");
    name_label.Caption("科目名称&K：");
    int tab = 0;
    for (Control* c : std::vector<Control*>{&code_label, &code, &name_label, &name})
      c->TabIndex(tab++);
    code.Text("100201");
    name.Text("银行存款 1002-01");
  }
};

struct Selection {
  int start, length, caret;
  bool operator==(const Selection&) const = default;
};

Selection Of(const TextBox& b) { return {b.SelStart(), b.SelLength(), b.CaretPosition()}; }

std::ostream& operator<<(std::ostream& os, const Selection& s) {
  return os << "{" << s.start << ", " << s.length << ", caret " << s.caret << "}";
}

struct Key {
  int code, shift;
};
constexpr int S = vbShiftMask, C = vbCtrlMask;

TEST(TextSelection, KeysSelectFromTheAnchorToTheCaret) {
  struct Case {
    const char* name;
    int caret;
    std::vector<Key> keys;
    Selection want;
  } cases[] = {
      {"Shift+End", 2, {{vbKeyEnd, S}}, {2, 4, 6}},
      {"Shift+Home", 2, {{vbKeyHome, S}}, {0, 2, 0}},
      {"Shift+Right twice", 2, {{vbKeyRight, S}, {vbKeyRight, S}}, {2, 2, 4}},
      {"Shift+Left past the anchor",
       2,
       {{vbKeyRight, S}, {vbKeyRight, S}, {vbKeyLeft, S}, {vbKeyLeft, S}, {vbKeyLeft, S}},
       {1, 1, 1}},
      {"Shift+Left at the start", 0, {{vbKeyLeft, S}}, {0, 0, 0}},
      {"Shift+End then Shift+Home", 3, {{vbKeyEnd, S}, {vbKeyHome, S}}, {0, 3, 0}},
      {"Ctrl+A", 3, {{'A', C}}, {0, 6, 6}},
      {"Left collapses to the start", 3, {{'A', C}, {vbKeyLeft, 0}}, {0, 0, 0}},
      {"Right collapses to the end", 3, {{vbKeyHome, S}, {vbKeyRight, 0}}, {3, 0, 3}},
      {"A without Ctrl selects nothing", 3, {{'A', 0}}, {3, 0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditForm f;
    f.code.SetFocus();
    f.code.SelStart(c.caret);
    for (const Key& k : c.keys) f.form.UserKeyDown(k.code, k.shift);
    EXPECT_EQ(Of(f.code), c.want);
    EXPECT_EQ(f.code.Text(), "100201");
  }
}

TEST(TextSelection, TypingReplacesTheSelectionMadeBackwards) {
  EditForm f;
  f.code.SetFocus();
  f.code.SelStart(6);
  f.form.UserKeyDown(vbKeyLeft, S);
  f.form.UserKeyDown(vbKeyLeft, S);
  f.form.UserType("9");
  EXPECT_EQ(f.code.Text(), "10029");
  EXPECT_EQ(Of(f.code), (Selection{5, 0, 5}));
}

TEST(TextSelection, CopyCutAndPasteGoThroughTheClipboard) {
  EditForm f;
  f.code.SetFocus();
  f.code.SelStart(4);
  f.form.UserKeyDown(vbKeyEnd, S);
  f.form.UserKeyDown('C', C);
  EXPECT_EQ(ClipboardText(), "01");
  EXPECT_EQ(f.code.Text(), "100201");  // copying changes nothing
  f.form.UserKeyDown(vbKeyHome, 0);
  f.form.UserKeyDown('V', C);
  EXPECT_EQ(f.code.Text(), "01100201");
  EXPECT_EQ(Of(f.code), (Selection{2, 0, 2}));
  f.form.UserKeyDown(vbKeyEnd, S);
  f.form.UserKeyDown('X', C);
  EXPECT_EQ(ClipboardText(), "100201");
  EXPECT_EQ(f.code.Text(), "01");
  // The Windows forms of the same: Ctrl+Insert, Shift+Insert, Shift+Delete.
  f.form.UserKeyDown(vbKeyHome, S);
  f.form.UserKeyDown(vbKeyInsert, C);
  EXPECT_EQ(ClipboardText(), "01");
  f.form.UserKeyDown(vbKeyEnd, 0);
  f.form.UserKeyDown(vbKeyInsert, S);
  EXPECT_EQ(f.code.Text(), "0101");
  f.form.UserKeyDown(vbKeyHome, 0);
  f.form.UserKeyDown(vbKeyRight, S);
  f.form.UserKeyDown(vbKeyDelete, S);
  EXPECT_EQ(f.code.Text(), "101");
  EXPECT_EQ(ClipboardText(), "0");
  // A locked box copies but neither cuts nor pastes; MaxLength cuts a paste.
  SetClipboardText("银行");
  f.name.SetFocus();
  f.name.Locked(true);
  f.form.UserKeyDown('A', C);
  f.form.UserKeyDown('X', C);
  f.form.UserKeyDown('V', C);
  EXPECT_EQ(f.name.Text(), "银行存款 1002-01");
  EXPECT_EQ(ClipboardText(), "银行");
  f.form.UserKeyDown('C', C);
  EXPECT_EQ(ClipboardText(), "银行存款 1002-01");
  f.code.SetFocus();
  f.code.MaxLength(4);
  SetClipboardText("2345");
  f.form.UserKeyDown(vbKeyEnd, 0);
  f.form.UserKeyDown('V', C);
  EXPECT_EQ(f.code.Text(), "1012");
}

TEST(TextSelection, MousePressDragShiftClickAndDoubleClick) {
  EditForm f;
  f.code.SetFocus();
  f.name.UserPress(1);  // the press takes the focus
  EXPECT_TRUE(f.name.HasFocus());
  EXPECT_EQ(Of(f.name), (Selection{1, 0, 1}));
  f.name.UserDrag(4);
  EXPECT_EQ(Of(f.name), (Selection{1, 3, 4}));
  f.name.UserDrag(0);  // back past the press
  EXPECT_EQ(Of(f.name), (Selection{0, 1, 0}));
  f.name.UserPress(3);
  f.name.UserPress(7, true);  // Shift+click
  EXPECT_EQ(Of(f.name), (Selection{3, 4, 7}));
  // "银行存款 1002-01": the Chinese word, the space, the digits, the dash, the end.
  struct Case {
    int at;
    Selection want;
  } words[] = {{1, {0, 4, 4}},  {4, {4, 1, 5}},    {6, {5, 4, 9}},
               {9, {9, 1, 10}}, {12, {10, 2, 12}}, {40, {10, 2, 12}}};
  for (const Case& w : words) {
    f.name.UserDoubleClick(w.at);
    EXPECT_EQ(Of(f.name), w.want) << w.at;
  }
  // Without the focus a drag or double click selects nothing.
  f.code.SetFocus();
  f.name.UserDoubleClick(1);
  f.name.UserDrag(2);
  EXPECT_EQ(Of(f.name), (Selection{10, 2, 12}));
}

TEST(TextSelection, FocusByTheKeyboardSelectsTheWholeTextAndAClickDoesNot) {
  EditForm f;
  f.code.SetFocus();  // by program: the caret stays
  EXPECT_EQ(Of(f.code), (Selection{0, 0, 0}));
  f.form.UserTab();
  EXPECT_TRUE(f.name.HasFocus());
  EXPECT_EQ(Of(f.name), (Selection{0, 12, 12}));
  f.form.UserTab(true);
  EXPECT_EQ(Of(f.code), (Selection{0, 6, 6}));
  f.name.UserPress(2);
  EXPECT_EQ(Of(f.name), (Selection{2, 0, 2}));
  f.form.UserKeyDown('B', vbAltMask);  // the label's access key: the box after it
  EXPECT_TRUE(f.code.HasFocus());
  EXPECT_EQ(Of(f.code), (Selection{0, 6, 6}));
}

// Regression: a form opened with no control holding the focus, so its first keystroke went
// nowhere and the user had to click a box first.
TEST(TextSelection, ShowingAFormFocusesItsFirstControlWithTheTextSelected) {
  EditForm f;
  f.form.Show();
  EXPECT_TRUE(f.code.HasFocus());
  EXPECT_EQ(Of(f.code), (Selection{0, 6, 6}));
  f.form.UserType("1122");  // the first keystroke replaces the proposed text
  EXPECT_EQ(f.code.Text(), "1122");
  f.form.Hide();
  f.name.SetFocus();
  f.form.Show();  // shown again: the focus stays where it was
  EXPECT_TRUE(f.name.HasFocus());
  EditForm g;
  g.form.Activate.Connect([&g] { g.name.SetFocus(); });
  g.form.Show();  // a form that puts the focus itself keeps it there
  EXPECT_TRUE(g.name.HasFocus());
  EXPECT_EQ(Of(g.name), (Selection{0, 0, 0}));
}

}  // namespace
}  // namespace platform
