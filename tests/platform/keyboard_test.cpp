// Keyboard routing: key preview, swallowed keys, typing and pasting into text boxes,
// Locked and MaxLength, Change on every change of text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CheckBox.h"
#include "platform/Form.h"
#include "platform/TextBox.h"

namespace platform {
namespace {

// A form with a text box and a check box records each key event and each change of text in one
// log, so tests can compare the exact order of events. Keys enter through the form's User
// functions, pass the form's handlers when KeyPreview is on, then reach the focused control, and
// edit the text last. The handlers receive the key by reference and can alter it or set it to
// zero. They capture this, so the object must stay where it was built. Handlers that a test adds
// run after the logging ones.
struct TypingForm {
  Form form{"FmType"};
  TextBox& box = form.Controls().Add<TextBox>("Txt", 0);
  CheckBox& check = form.Controls().Add<CheckBox>("Chk", 0);
  std::vector<std::string> log;

  TypingForm() {
    form.KeyDown.Connect([this](int& key, int shift) {
      log.push_back("form down " + std::to_string(key) + "/" + std::to_string(shift));
    });
    form.KeyPress.Connect([this](int& key) { log.push_back("form press " + std::to_string(key)); });
    box.KeyDown.Connect(
        [this](int& key, int) { log.push_back("box down " + std::to_string(key)); });
    box.KeyPress.Connect([this](int& key) { log.push_back("box press " + std::to_string(key)); });
    box.Change.Connect([this] { log.push_back("change " + box.Text()); });
    box.SetFocus();
  }
};

// The form sees the key before the box, and Change comes only after both KeyPress handlers,
// because until then the character could still be altered or dropped.
TEST(Keyboard, KeyPreviewSendsKeysToTheFormFirst) {
  TypingForm f;
  f.form.KeyPreview(true);
  f.form.UserKeyDown(vbKeyHome, vbShiftMask);
  f.form.UserKeyPress('7');
  EXPECT_EQ(f.log, (std::vector<std::string>{"form down 36/1", "box down 36", "form press 55",
                                             "box press 55", "change 7"}));
}

TEST(Keyboard, WithoutKeyPreviewOnlyTheFocusedControlSeesKeys) {
  TypingForm f;
  f.form.UserKeyDown(vbKeyEnd);
  f.form.UserKeyPress('1');
  EXPECT_EQ(f.log, (std::vector<std::string>{"box down 35", "box press 49", "change 1"}));
}

TEST(Keyboard, FormHandlerSwallowsAKeyBySettingItToZero) {
  TypingForm f;
  f.form.KeyPreview(true);
  // This handler is connected after the logging one, so the log still shows 34 before the key
  // becomes 0. The box then gets no KeyDown at all.
  f.form.KeyDown.Connect([](int& key, int) { key = 0; });
  f.form.KeyPress.Connect([](int& key) {
    if (key == 'x') key = 0;
  });
  f.form.UserKeyDown(vbKeyPageDown);
  f.form.UserType("ax");
  EXPECT_EQ(f.box.Text(), "a");
  EXPECT_EQ(f.log, (std::vector<std::string>{"form down 34/0", "form press 97", "box press 97",
                                             "change a", "form press 120"}));
}

TEST(Keyboard, ControlHandlerCanChangeOrSwallowTheCharacter) {
  TypingForm f;
  // The character is inserted as the handler leaves it: 'a' and 'b' arrive as capitals, and '-'
  // becomes 0 and types nothing.
  f.box.KeyPress.Connect([](int& key) {
    if (key >= 'a' && key <= 'z') key = key - 'a' + 'A';
    if (key == '-') key = 0;
  });
  f.form.UserType("a-b");
  EXPECT_EQ(f.box.Text(), "AB");
}

// The receiver is settled before the form's handler runs. Moving the focus there affects later
// keys, while this one still goes to the box.
TEST(Keyboard, KeysGoToTheControlThatHadTheFocus) {
  TypingForm f;
  f.form.KeyPreview(true);
  f.form.KeyDown.Connect([&](int&, int) { f.check.SetFocus(); });
  f.form.UserKeyDown(vbKeyHome);
  EXPECT_EQ(f.form.ActiveControl(), &f.check);
  EXPECT_EQ(f.log.back(), "box down 36");
}

// KeyPreview is not set here; with no control to take the key, the form gets it anyway.
TEST(Keyboard, FormGetsKeysWhenNothingHasTheFocus) {
  Form form("FmEmpty");
  int seen = 0;
  form.KeyDown.Connect([&](int& key, int) { seen = key; });
  form.UserKeyDown(vbKeyEscape);
  EXPECT_EQ(seen, vbKeyEscape);
}

// Positions count characters, not bytes: a caret at 2 in 资产类 lies before 类, although each
// character takes three bytes in UTF-8. A selection is replaced by typing and removed by one
// backspace, and a backspace at position 0 does nothing.
TEST(Typing, EditsAtTheCaretCountingCharacters) {
  struct Case {
    const char* start;
    int sel_start, sel_length;
    const char* typed;
    const char* want;
    int caret;
  } cases[] = {
      {"", 0, 0, "1002", "1002", 4},         {"资产类", 2, 0, "x", "资产x类", 3},
      {"资产类", 0, 2, "负债", "负债类", 2}, {"1234", 2, 0, "\b", "134", 1},
      {"1234", 1, 2, "\b", "14", 1},         {"1234", 0, 0, "\b", "1234", 0},
      {"12", 2, 0, "\t\r", "12", 2},  // other control characters type nothing
  };
  for (const auto& c : cases) {
    TypingForm f;
    // The text goes first, since writing it puts the caret at 0, and SelStart precedes SelLength,
    // which is cut to what follows the caret.
    f.box.Text(c.start);
    f.box.SelStart(c.sel_start);
    f.box.SelLength(c.sel_length);
    f.form.UserType(c.typed);
    EXPECT_EQ(f.box.Text(), c.want) << c.start << " + " << c.typed;
    EXPECT_EQ(f.box.SelStart(), c.caret) << c.start << " + " << c.typed;
  }
}

// With a selection, Left goes to its start and Right to its end; without one they move by a
// character and stop at the ends. Delete removes the selection or the character after the caret.
TEST(Typing, EditingKeysMoveTheCaretAndDelete) {
  struct Case {
    int sel_start, sel_length, key;
    const char* want;
    int caret;
  } cases[] = {
      {2, 0, vbKeyHome, "资产类", 0},  {1, 0, vbKeyEnd, "资产类", 3},
      {1, 0, vbKeyLeft, "资产类", 0},  {0, 0, vbKeyLeft, "资产类", 0},
      {1, 1, vbKeyLeft, "资产类", 1},  {1, 1, vbKeyRight, "资产类", 2},
      {3, 0, vbKeyRight, "资产类", 3}, {0, 0, vbKeyDelete, "产类", 0},
      {0, 2, vbKeyDelete, "类", 0},    {3, 0, vbKeyDelete, "资产类", 3},
      {1, 0, vbKeyF1, "资产类", 1},
  };
  for (const auto& c : cases) {
    TypingForm f;
    f.box.Text("资产类");
    f.box.SelStart(c.sel_start);
    f.box.SelLength(c.sel_length);
    f.form.UserKeyDown(c.key);
    EXPECT_EQ(f.box.Text(), c.want) << c.key;
    EXPECT_EQ(f.box.SelStart(), c.caret) << c.key;
  }
}

TEST(Typing, SwallowedOrLockedKeysDoNotEdit) {
  TypingForm f;
  f.box.Text("1001");
  f.box.SelStart(4);
  f.box.KeyDown.Connect([](int& key, int) {
    if (key == vbKeyHome) key = 0;
  });
  f.form.UserKeyDown(vbKeyHome);
  EXPECT_EQ(f.box.SelStart(), 4);
  f.box.Locked(true);
  f.form.UserKeyDown(vbKeyLeft);  // the caret still moves
  // The caret is at 3 after the Left key, so an unlocked box would lose its last character here.
  f.form.UserKeyDown(vbKeyDelete);
  EXPECT_EQ(f.box.SelStart(), 3);
  EXPECT_EQ(f.box.Text(), "1001");
}

TEST(Typing, ChangeHandlerMayRewriteTheText) {
  // A box that keeps digits only and puts the caret where the last refused character was.
  TypingForm f;
  f.box.Change.Connect([&] {
    std::string digits;
    int caret = -1;
    for (char ch : f.box.Text()) {
      if (ch >= '0' && ch <= '9') {
        digits += ch;
      } else {
        caret = static_cast<int>(digits.size());
      }
    }
    // Writing the digits raises Change again from within this handler; that inner call finds
    // nothing refused and returns here. Going on would pass -1 to SelStart and throw the caret to
    // the start after each good digit.
    if (caret < 0) return;
    f.box.Text(digits);
    f.box.SelStart(caret);
  });
  f.form.UserPaste("10a02");
  EXPECT_EQ(f.box.Text(), "1002");
  // Pasting raises one Change for the whole text, so the caret lands after "10", where the letter
  // was. Typing below raises one per character, and the caret moves on to 4.
  EXPECT_EQ(f.box.SelStart(), 2);
  f.box.Text("");
  f.form.UserType("10a02");
  EXPECT_EQ(f.box.Text(), "1002");
  EXPECT_EQ(f.box.SelStart(), 4);
}

// The limit counts characters, so a paste of four is cut to three. Writes to Text by the program
// ignore both MaxLength and Locked.
TEST(Typing, LockedAndMaxLengthLimitTheUserOnly) {
  TypingForm f;
  f.box.MaxLength(3);
  f.form.UserType("12345");
  EXPECT_EQ(f.box.Text(), "123");
  f.box.SelStart(1);
  f.box.SelLength(1);
  f.form.UserType("x");  // replaces the selection: still 3 characters
  EXPECT_EQ(f.box.Text(), "1x3");
  f.box.Text("");
  f.form.UserPaste("科目编码");
  EXPECT_EQ(f.box.Text(), "科目编");
  f.box.Text("程序可以写更长的文字");
  EXPECT_EQ(f.box.Text(), "程序可以写更长的文字");
  f.box.Locked(true);
  f.form.UserType("z\b");
  f.form.UserPaste("z");
  EXPECT_EQ(f.box.Text(), "程序可以写更长的文字");
}

// Writing an equal text raises nothing. Positions out of range are clipped, not refused: length 9
// from position 2 of four characters becomes 2, and a start of 99 in "ab" becomes 2.
TEST(TextBoxTest, ChangeOnEveryActualChangeOnly) {
  TextBox box("Txt", 1);
  int changes = 0;
  box.Change.Connect([&] { ++changes; });
  box.Text("库存现金");
  box.Text("库存现金");
  EXPECT_EQ(changes, 1);
  box.SelStart(2);
  box.SelLength(9);
  EXPECT_EQ(box.SelLength(), 2);
  EXPECT_EQ(box.SelText(), "现金");
  box.SelText("商品");
  EXPECT_EQ(box.Text(), "库存商品");
  EXPECT_EQ(box.SelStart(), 4);
  EXPECT_EQ(changes, 2);
  box.Text("ab");
  EXPECT_EQ(box.SelStart(), 0);
  box.SelStart(-3);
  EXPECT_EQ(box.SelStart(), 0);
  box.SelStart(99);
  EXPECT_EQ(box.SelStart(), 2);
}

}  // namespace
}  // namespace platform
