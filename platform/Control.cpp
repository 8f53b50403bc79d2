/*
 * Derives a control's usability and its focus root from the container chain, and lets a user's
 * click through only after the focus step.
 */
#include "platform/Control.h"

#include "platform/ContainerControl.h"

namespace platform {

bool Control::EffectiveVisible() const {
  if (!visible_) return false;
  // Stops before the root: for a box in a frame on a form, only the frame is checked.
  for (const Control* c = container_; c && c->container_; c = c->container_)
    if (!c->visible_) return false;
  return true;
}

bool Control::EffectiveEnabled() const {
  if (!enabled_) return false;
  for (const Control* c = container_; c && c->container_; c = c->container_)
    if (!c->enabled_) return false;
  return true;
}

void Control::Move(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  // All four are stored before Changed is raised, so a handler sees the whole new rectangle.
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Changed.Raise();
}

ContainerControl* Control::Root() const {
  const Control* top = this;
  while (top->container_) top = top->container_;
  return dynamic_cast<ContainerControl*>(const_cast<Control*>(top));
}

bool Control::SetFocus() {
  ContainerControl* root = Root();
  return root && root != this && root->Focus().Focus(*this);
}

bool Control::HasFocus() const {
  const ContainerControl* root = Root();
  return root && root->ActiveControl() == this;
}

bool Control::UserTakesFocus() {
  if (!Reachable()) return false;
  // HasFocus is asked after SetFocus because a focus handler may have moved the focus on; without
  // a root SetFocus fails and the action still proceeds.
  return !CanFocus() || !SetFocus() || HasFocus();
}

void Control::UserClick() {
  if (UserTakesFocus()) OnUserClick();
}

}  // namespace platform
