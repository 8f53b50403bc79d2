// platform::UserControl — base of a control that a host places in its window (the
// account list control derives from it): its child controls in creation order, their
// focus, an inner size, a back colour and a Resize event.
//
// The control's Name() is its base name, also that of its status file. A user control has
// no frame: its inner size (ScaleWidth, ScaleHeight) is its size.
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/ContainerControl.h"

namespace platform {

class UserControl : public ContainerControl {
 public:
  UserControl(std::string type_name, std::string name)
      : ContainerControl(std::move(type_name), std::move(name)) {}

  int ScaleWidth() const { return Width(); }
  int ScaleHeight() const { return Height(); }
  Color BackColor() const { return back_color_; }
  void BackColor(Color v) { back_color_ = v; }

  // Raises Resize when width or height changed.
  void Move(int left, int top, int width, int height) override;

  Event<> Resize;

 private:
  Color back_color_ = vbButtonFace;
};

}  // namespace platform
