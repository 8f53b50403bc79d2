// Scaling of FmBkmAdd: the design size and geometry recorded at load, the growth on a
// large screen, and the placing of every control when the window's size changes.
#include <cmath>
#include <exception>

#include "control/editform/FmBkmAdd.h"
#include "platform/Screen.h"

namespace QVN_J_RWT {
namespace {

// The screen size at which the form keeps its designed size, in twips.
constexpr double kBaseScreenWidth = 9600;
constexpr double kBaseScreenHeight = 7200;

int Scaled(int v, double f) { return static_cast<int>(std::lround(v * f)); }

enum class Sizing { WidthOnly, None, Both };

// How a control of this kind follows the window: text boxes and lists keep their height,
// labels, check boxes, option buttons and shapes their size; frames and buttons scale.
Sizing SizingOf(const platform::Control& c) {
  const std::string& t = c.TypeName();
  if (t == "TextBox" || t == "ComboBox") return Sizing::WidthOnly;
  if (t == "Label" || t == "CheckBox" || t == "OptionButton" || t == "Shape") return Sizing::None;
  return Sizing::Both;
}

}  // namespace

void FmBkmAdd::SaveLayout(int width, int height) {
  design_width_ = width != 0 ? width : ScaleWidth();
  design_height_ = height != 0 ? height : ScaleHeight();
  design_geometry_.clear();
  for (platform::Control& c : Controls())
    design_geometry_.push_back({&c, c.Left(), c.Top(), c.Width(), c.Height()});
}

void FmBkmAdd::FitToScreen() {
  try {
    SaveLayout(0, 0);
    const platform::ScreenInfo& screen = platform::Screen();
    if (screen.Width() <= kBaseScreenWidth) return;
    Move(Left(), Top(), Scaled(Width(), screen.Width() / kBaseScreenWidth),
         Scaled(Height(), screen.Height() / kBaseScreenHeight));
  } catch (const std::exception&) {
    // The form then keeps its designed size.
  }
}

void FmBkmAdd::ResizeControls() {
  if (design_width_ <= 0 || design_height_ <= 0) return;
  const double x = static_cast<double>(ScaleWidth()) / design_width_;
  const double y = static_cast<double>(ScaleHeight()) / design_height_;
  for (const Geometry& g : design_geometry_) {
    try {
      const Sizing s = SizingOf(*g.control);
      const int w = s == Sizing::None ? g.width : Scaled(g.width, x);
      const int h = s == Sizing::Both ? Scaled(g.height, y) : g.height;
      g.control->Move(Scaled(g.left, x), Scaled(g.top, y), w, h);
    } catch (const std::exception&) {
      // One control that cannot be placed does not stop the others.
    }
  }
}

}  // namespace QVN_J_RWT
