// platform::Shape ("Shape") — a rectangle drawn on the container, such as a colour swatch
// of a legend. It never takes the focus.
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Control.h"

namespace platform {

inline constexpr int vbFSSolid = 0;
inline constexpr int vbFSTransparent = 1;
inline constexpr int vbBSNone = 0;
inline constexpr int vbBSSolid = 1;

class Shape : public Control {
 public:
  explicit Shape(std::string name, int index = -1) : Control("Shape", std::move(name), index) {}

  Color FillColor() const { return fill_color_; }
  void FillColor(Color v) { Assign(fill_color_, v); }
  // vbFSSolid fills with FillColor; default vbFSTransparent.
  int FillStyle() const { return fill_style_; }
  void FillStyle(int v) { Assign(fill_style_, v); }
  Color BackColor() const { return back_color_; }
  void BackColor(Color v) { Assign(back_color_, v); }
  // vbBSNone or vbBSSolid (default) border line.
  int BorderStyle() const { return border_style_; }
  void BorderStyle(int v) { Assign(border_style_, v); }

  bool CanFocus() const override { return false; }

 private:
  Color fill_color_ = vbBlack;
  int fill_style_ = vbFSTransparent;
  Color back_color_ = vbWindowBackground;
  int border_style_ = vbBSSolid;
};

}  // namespace platform
