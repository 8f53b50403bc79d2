// The field interactions of FmBkmAdd: what each click and change does to the other
// fields, the digits-only code box, the code check when the code box loses the focus,
// and the keys handed to the host's key handler.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "control/account/reference_data.h"
#include "control/editform/FmBkmAdd.h"
#include "control/editform/form_services.h"
#include "control/editform/mMode.h"
#include "host/CodeRuleCalc.h"
#include "host/KeyHandler.h"
#include "platform/text.h"

namespace QVN_J_RWT {
namespace {

// The auxiliary-item boxes that "多核算项目" enables.
constexpr std::initializer_list<int> kAuxiliaryBoxes = {3, 4, 5, 17, 18, 19};

// Runs one step of a handler whose errors are ignored: a failing step is skipped.
template <class F>
void Step(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

// 是否现金存在 as a truth value: a true boolean, a non-zero number, or a text that reads
// as either; anything else (empty, unreadable) is false.
bool Truth(const platform::Value& v) {
  if (v.IsBoolean()) return v.AsBool();
  if (v.IsNumber()) return v.ToNumber() != 0;
  const std::string t = platform::UpperAscii(platform::Trim(v.ToText()));
  if (t == "TRUE") return true;
  return !t.empty() && platform::NumericValue(t) != 0;
}

bool IsUtf8Lead(unsigned char b) { return (b & 0xC0) != 0x80; }

}  // namespace

void FmBkmAdd::ConnectEvents() {
  for (auto& t : Txt) {
    const int i = t.Index();
    t.Change.Connect([this, i] { TxtChange(i); });
    t.LostFocus.Connect([this, i] { TxtLostFocus(i); });
    t.KeyDown.Connect([this](int& key, int) { TxtKeyDown(key); });
    t.KeyPress.Connect([this](int& key) { TxtKeyPress(key); });
  }
  for (auto& c : Chk) c.Click.Connect([this, i = c.Index()] { ChkClick(i); });
  for (auto& o : opt) o.Click.Connect([this, i = o.Index()] { OptClick(i); });
  for (auto& c : Combo) c.Click.Connect([this, i = c.Index()] { ComboClick(i); });
  for (auto& b : Cmd) b.Click.Connect([this, i = b.Index()] { CmdClick(i); });
  Load.Connect([this] { OnLoad(); });
  Activate.Connect([this] { OnActivate(); });
  Resize.Connect([this] { ResizeControls(); });
  QueryUnload.Connect([this](int& cancel, int) { OnQueryUnload(cancel); });
  Unload.Connect([this](int& cancel) {
    if (!cancel) LeaveKeyHandler();
  });
  KeyDown.Connect([this](int& key, int) { OnKeyDown(key); });
}

void FmBkmAdd::OptClick(int i) {
  data_changed_ = true;
  switch (i) {
    case 2:
      Combo(0).Enabled(false);
      Combo(0).ListIndex(-1);
      Chk(12).Enabled(false);
      Chk(12).Value(platform::vbUnchecked);
      break;
    case 3:
      Combo(0).Enabled(true);
      if (Combo(0).ListIndex() < 0 && Combo(0).ListCount() > 0) Combo(0).ListIndex(0);
      Chk(12).Enabled(true);
      break;
    case 4:
      Combo(0).Enabled(false);
      Combo(0).ListIndex(-1);
      Chk(12).Enabled(true);
      break;
    case 6:
      for (int k : kAuxiliaryBoxes) Chk(k).Enabled(false);
      for (int k : kAuxiliaryBoxes) Chk(k).Value(platform::vbUnchecked);
      break;
    case 5:
      for (int k : kAuxiliaryBoxes) Chk(k).Enabled(true);
      break;
    default:
      break;
  }
}

void FmBkmAdd::ChkClick(int i) {
  data_changed_ = true;
  if (i != 7) return;
  const bool on = Chk(7).Value() == platform::vbChecked;
  Step([&] { Lbl(6).Enabled(on); });
  Step([&] { Combo(3).Enabled(on); });
  if (!on) Step([&] { Combo(3).ListIndex(-1); });
}

void FmBkmAdd::ComboClick(int i) {
  data_changed_ = true;
  if (i == 1) CategoryChosen();
}

void FmBkmAdd::CategoryChosen() {
  std::string direction;
  bool cash = false;
  Step([&] {
    const platform::ValueArray* table = CategoryTable();
    const int row = FindArrayRow(table, Combo(1).Text(), category_col::科目类别);
    if (row < 0) return;
    direction = table->At(category_col::记帐方向, row).ToText();
    cash = Truth(table->At(category_col::是否现金存在, row));
  });
  if (ready_) Step([&] { opt(direction == "借" ? 0 : 1).Value(true); });
  Step([&] { Chk(8).Visible(cash); });
}

void FmBkmAdd::TxtChange(int i) {
  data_changed_ = true;
  if (i == 3) {
    LevelChanged();
  } else if (i == 0 && ready_) {
    Step([&] { FilterCodeBox(); });
    code_changed_ = true;
  }
}

void FmBkmAdd::LevelChanged() {
  const bool first = platform::NumericValue(Txt(3).Text()) <= 1;
  for (platform::Control* c :
       std::initializer_list<platform::Control*>{&Combo(1), &Chk(10), &Chk(13), &Chk(9), &Chk(8)})
    Step([&] { c->Enabled(first); });
  Step([&] { ComboClick(1); });
  Step([&] { Chk(11).Enabled(false); });
  Step([&] { opt(0).Enabled(first); });
  Step([&] { opt(1).Enabled(first); });
}

// Keeps only the digits 0 to 9; when characters were removed the caret goes to where the
// last removed one was.
void FmBkmAdd::FilterCodeBox() {
  const std::string& text = Txt(0).Text();
  std::string kept;
  int kept_chars = 0;
  int caret = -1;
  bool in_removed = false;
  for (unsigned char b : text) {
    if (IsUtf8Lead(b)) {
      in_removed = !(b >= '0' && b <= '9');
      if (in_removed)
        caret = kept_chars;
      else
        ++kept_chars;
    }
    if (!in_removed) kept.push_back(static_cast<char>(b));
  }
  if (caret < 0) return;
  Txt(0).Text(kept);
  Txt(0).SelStart(caret);
}

void FmBkmAdd::TxtLostFocus(int i) {
  if (i != 0) return;
  try {
    const std::string code = platform::Trim(Txt(0).Text());
    Txt(3).Text(std::to_string(FormCodeRuleCalc().CodeLevel(code, code_rule_)));
    if (code == setup_code_ || !code_changed_) return;
    // Going to the close button is no leaving for good: the close asks about unsaved
    // changes itself, and a refusal here would take the focus back and lose the click.
    if (ActiveControl() == &Cmd(kCloseButton)) return;
    if (IsCanCodeRule()) {
      GetParentInfo();
      code_changed_ = false;
    }
  } catch (const std::exception&) {
    // Leaving a field never fails: without the services the level stays as it was.
  }
}

void FmBkmAdd::TxtKeyDown(int key_code) {
  if (host::KeyHandler* k = FormKeyHandler()) {
    int16_t enter = 13;
    k->HandleKey(enter, static_cast<int16_t>(key_code));
  }
}

void FmBkmAdd::TxtKeyPress(int key_ascii) {
  if (host::KeyHandler* k = FormKeyHandler()) {
    auto code = static_cast<int16_t>(key_ascii);
    k->HandleKey(code, 40);
  }
}

}  // namespace QVN_J_RWT
