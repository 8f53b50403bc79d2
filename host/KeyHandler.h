// host::KeyHandler — the host forms' keyboard habit: Enter moves the focus on to the next
// control of the active form in tab order (as Tab does) and the key is swallowed.
//
// The active form is the one whose KeyDown handler calls HandleKey; the form tells the
// handler with ActiveForm(this) when it is activated and ActiveForm(nullptr) when it is
// unloaded. A service: one per UI thread; it does not own the form.
#pragma once

#include <cstdint>

namespace platform {
class Form;
}

namespace host {

class KeyHandler {
 public:
  platform::Form* ActiveForm() const { return form_; }
  void ActiveForm(platform::Form* form) { form_ = form; }

  // Enter (KeyCode 13, any Shift) with an active form: the focus moves to the next
  // control in its tab order and KeyCode becomes 0. Every other key, or Enter without an
  // active form, passes unchanged. Returns true when the key was handled.
  bool HandleKey(int16_t& KeyCode, int16_t Shift) const;

 private:
  platform::Form* form_ = nullptr;
};

}  // namespace host
