/*
 * Value(true) clears the group by calling Value(false) on its siblings, which takes the early
 * branch and so neither recurses further nor raises Click.
 */
#include "platform/OptionButton.h"

#include "platform/ContainerControl.h"

namespace platform {

void OptionButton::Value(bool v) {
  if (v == value_) return;
  if (!v) {
    Assign(value_, false);
    return;
  }
  if (ContainerControl* root = Root()) {
    for (Control& c : root->Controls()) {
      auto* other = dynamic_cast<OptionButton*>(&c);
      if (other && other != this && other->Container() == Container()) other->Value(false);
    }
  }
  Assign(value_, true);
  Click.Raise();
}

}  // namespace platform
