// platform::Control — what every headless control has: a type name, a name and an
// index within its control array, enabled and visible states, a position and size in
// twips relative to its container, and a place in the tab order.
//
// Controls are owned by whoever creates them (a form or a user control); the container
// pointer does not own. Not thread-safe: controls live on the user-interface thread.
#pragma once

#include <string>

#include "platform/Event.h"
#include "platform/Value.h"

namespace platform {

class Control : public Object {
 public:
  // type_name is the name the status file uses ("CheckBox", "TextBox", ...); index is
  // the position in a control array, -1 for a control that is not in one.
  Control(std::string type_name, std::string name, int index = -1)
      : type_name_(std::move(type_name)), name_(std::move(name)), index_(index) {}
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  ~Control() override = default;

  const std::string& TypeName() const { return type_name_; }
  const std::string& Name() const { return name_; }
  int Index() const { return index_; }

  bool Enabled() const { return enabled_; }
  virtual void Enabled(bool v) { enabled_ = v; }
  bool Visible() const { return visible_; }
  virtual void Visible(bool v) { visible_ = v; }

  // Position and size in twips, relative to the container.
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void Left(int v) { Move(v, top_, width_, height_); }
  void Top(int v) { Move(left_, v, width_, height_); }
  void Width(int v) { Move(left_, top_, v, height_); }
  void Height(int v) { Move(left_, top_, width_, v); }
  virtual void Move(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
  }

  int TabIndex() const { return tab_index_; }
  void TabIndex(int v) { tab_index_ = v; }

  // The control that contains this one (a frame, a form, a user control), or nullptr.
  Control* Container() const { return container_; }
  void Container(Control* c) { container_ = c; }

 private:
  std::string type_name_;
  std::string name_;
  int index_;
  bool enabled_ = true;
  bool visible_ = true;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  int tab_index_ = 0;
  Control* container_ = nullptr;
};

}  // namespace platform
