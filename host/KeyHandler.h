// host::KeyHandler — the host forms' keyboard habit: Enter moves the focus on to the next
// control of the active form in tab order, as Tab does.
//
// A form hands every key of its text boxes to the handler in two calls, both by value:
//   key down:  HandleKey(kKeyDown, key code)        e.g. (13, 13) for Enter, (13, 65) for A
//   key press: HandleKey(character code, kKeyPress) e.g. (13, 40) for Enter
// Only the key down of Enter acts, so one Enter moves the focus once; every other call
// passes. The active form is the one whose keys are handed over: it tells the handler
// with ActiveForm(this) when it is activated and ActiveForm(nullptr) before it is unloaded
// or destroyed. A service: one per UI thread; it does not own the form.
#pragma once

#include <cstdint>

namespace platform {
class Form;
}

namespace host {

class KeyHandler {
 public:
  // The first argument of a key-down call and the second of a key-press call.
  static constexpr int16_t kKeyDown = 13;
  static constexpr int16_t kKeyPress = 40;

  platform::Form* ActiveForm() const { return form_; }
  void ActiveForm(platform::Form* form) { form_ = form; }

  // The key down of Enter (kKeyDown, 13) with an active form: the focus moves to the
  // next control in the form's tab order and `kind` becomes 0 (the key is used up).
  // Returns true then; false, changing nothing, for every other call or without an
  // active form.
  bool HandleKey(int16_t& kind, int16_t key) const;

 private:
  platform::Form* form_ = nullptr;
};

}  // namespace host
