/*
 * Moves the focus among one collection's controls and derives tab order and access keys from their
 * current state. Cycle, FocusFirst and AccessKeyPressed choose a control and go through
 * FocusByKeyboard to Focus, the one place that raises the focus events. The order is rebuilt on
 * each call, so a control just hidden or disabled drops out at once.
 */
#include "platform/FocusManager.h"

#include <algorithm>

namespace platform {

bool FocusManager::CanTakeFocus(const Control& c) const {
  if (!c.CanFocus() || !c.Reachable()) return false;
  for (const Control& item : controls_)
    if (&item == &c) return true;
  return false;
}

bool FocusManager::Focus(Control& c) {
  if (!CanTakeFocus(c)) return false;
  requested_ = &c;
  // A handler's nested call only records its wish, so true means accepted, not that c holds the
  // focus yet.
  if (switching_) return true;  // the switch under way moves on to the newest request
  switching_ = true;
  Control* losing = focused_;
  // Example: focus goes from A to B and A's LostFocus asks for A again. requested_ is then A while
  // focused_ is B, so a second pass gives A GotFocus and B sees no event. Testing losing as well
  // lets a control that already has the focus enter the loop and leave without events.
  while (requested_ != focused_ || losing) {
    Control* next = requested_;
    focused_ = next;
    if (losing) {
      Control* old = losing;
      losing = nullptr;
      if (old != next) old->LostFocus.Raise();
      if (requested_ != next) continue;  // LostFocus sent the focus elsewhere
      if (old == next) break;
    }
    next->GotFocus.Raise();
    if (requested_ == next) break;
    losing = next;  // GotFocus sent the focus elsewhere
  }
  switching_ = false;
  return true;
}

std::vector<Control*> FocusManager::AllByTabOrder() const {
  std::vector<Control*> all;
  for (Control& c : controls_) all.push_back(&c);
  std::stable_sort(all.begin(), all.end(), [](const Control* a, const Control* b) {
    return a->TabIndex() < b->TabIndex();
  });
  return all;
}

std::vector<Control*> FocusManager::TabOrder() const {
  std::vector<Control*> order = AllByTabOrder();
  std::erase_if(order, [this](const Control* c) { return !CanTakeFocus(*c); });
  return order;
}

Control* FocusManager::NextAfter(int tab_index) const {
  std::vector<Control*> order = TabOrder();
  if (order.empty()) return nullptr;
  for (Control* c : order)
    if (c->TabIndex() > tab_index) return c;
  return order.front();
}

bool FocusManager::Cycle(bool backwards) {
  std::vector<Control*> order = TabOrder();
  if (order.empty()) return false;
  auto it = std::find(order.begin(), order.end(), focused_);
  Control* next;
  // Also reached when the focused control was hidden or disabled since.
  if (it == order.end()) {
    next = backwards ? order.back() : order.front();
  } else if (backwards) {
    next = it == order.begin() ? order.back() : *(it - 1);
  } else {
    next = it + 1 == order.end() ? order.front() : *(it + 1);
  }
  return next != focused_ && FocusByKeyboard(*next);
}

bool FocusManager::FocusByKeyboard(Control& c) {
  if (!Focus(c)) return false;
  // A focus handler may have sent the focus elsewhere although Focus returned true.
  if (focused_ == &c) c.OnKeyboardFocus();
  return true;
}

bool FocusManager::FocusFirst() {
  const std::vector<Control*> order = TabOrder();
  return !order.empty() && FocusByKeyboard(*order.front());
}

bool FocusManager::AccessKeyPressed(char32_t key) {
  if (key >= 'a' && key <= 'z') key = key - 'a' + 'A';
  // Walks all controls, because a label has an access key but is missing from TabOrder.
  for (Control* c : AllByTabOrder()) {
    if (c->AccessKey() != key || !c->Reachable()) continue;
    if (!c->OnAccessKey())
      if (Control* next = NextAfter(c->TabIndex())) FocusByKeyboard(*next);
    return true;
  }
  return false;
}

}  // namespace platform
