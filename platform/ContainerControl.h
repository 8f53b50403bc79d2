// platform::ContainerControl — base of forms and user controls: a control that owns its
// child controls (ControlCollection) and keeps their focus (FocusManager).
#pragma once

#include <string>

#include "platform/Control.h"
#include "platform/ControlCollection.h"
#include "platform/FocusManager.h"

namespace platform {

class ContainerControl : public Control {
 public:
  ContainerControl(std::string type_name, std::string name)
      : Control(std::move(type_name), std::move(name)), controls_(*this), focus_(controls_) {}

  // The child controls in creation order.
  ControlCollection& Controls() { return controls_; }
  const ControlCollection& Controls() const { return controls_; }
  FocusManager& Focus() { return focus_; }
  const FocusManager& Focus() const { return focus_; }
  // The child control holding the focus, or nullptr.
  Control* ActiveControl() const { return focus_.ActiveControl(); }

 private:
  ControlCollection controls_;
  FocusManager focus_;
};

}  // namespace platform
