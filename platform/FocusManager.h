// platform::FocusManager — the focus of one form or user control: which control holds it,
// moving it with LostFocus / GotFocus, the tab order and access keys.
//
// The tab order is the controls of the collection that can take the focus (focusable kind,
// effectively visible and enabled) in ascending TabIndex, ties in creation order.
//
// A focus change sets the new ActiveControl first, then raises LostFocus on the old
// control and GotFocus on the new one. A LostFocus or GotFocus handler that moves the
// focus elsewhere (for example back to the control that is losing it) wins: the control
// it replaced gets no GotFocus, and the last requested control ends up holding the focus.
#pragma once

#include <vector>

#include "platform/ControlCollection.h"

namespace platform {

class FocusManager {
 public:
  explicit FocusManager(const ControlCollection& controls) : controls_(controls) {}

  // The control holding the focus, or nullptr.
  Control* ActiveControl() const { return focused_; }
  // Moves the focus to c (see the header comment). Returns false and changes nothing
  // when c cannot take the focus or is not one of the collection's controls.
  bool Focus(Control& c);
  // Forgets the focused control without raising events (the form is unloaded).
  void Reset() { focused_ = requested_ = nullptr; }

  // True when c is in the collection, focusable, effectively visible and enabled.
  bool CanTakeFocus(const Control& c) const;
  // The controls that can take the focus, in tab order.
  std::vector<Control*> TabOrder() const;
  // The first control in tab order whose TabIndex is greater than tab_index, wrapping
  // around to the first; nullptr when no control can take the focus.
  Control* NextAfter(int tab_index) const;
  // Focus(c) as the keyboard gives it: when c then holds the focus, c.OnKeyboardFocus()
  // (a text box selects its text). Returns what Focus returned.
  bool FocusByKeyboard(Control& c);
  // FocusByKeyboard of the first control in tab order; false when none can take the focus.
  bool FocusFirst();
  // Tab (backwards: Shift+Tab) from the focused control, FocusByKeyboard. Returns true when
  // the focus moved.
  bool Cycle(bool backwards);

  // Alt + key: the first effectively visible and enabled control in tab order (all
  // controls, focusable or not) whose access key is key (ASCII letters case-blind). Runs
  // its OnAccessKey; when that declines (a label, a frame) the focus moves to the next
  // control in tab order after it (FocusByKeyboard). Returns true when a control had that
  // access key.
  bool AccessKeyPressed(char32_t key);

 private:
  std::vector<Control*> AllByTabOrder() const;

  const ControlCollection& controls_;
  Control* focused_ = nullptr;
  Control* requested_ = nullptr;
  bool switching_ = false;
};

}  // namespace platform
