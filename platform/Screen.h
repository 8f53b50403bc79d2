// platform::Screen — the size of the screen and twips per pixel, as the forms scale to it.
#pragma once

#include "platform/ServiceSlot.h"

namespace platform {

class ScreenInfo {
 public:
  // A screen of width x height pixels at the given twips per pixel (15 by default).
  ScreenInfo(int width_px, int height_px, int twips_per_pixel_x = 15, int twips_per_pixel_y = 15)
      : width_px_(width_px),
        height_px_(height_px),
        tppx_(twips_per_pixel_x),
        tppy_(twips_per_pixel_y) {}

  // Size in twips.
  int Width() const { return width_px_ * tppx_; }
  int Height() const { return height_px_ * tppy_; }
  int TwipsPerPixelX() const { return tppx_; }
  int TwipsPerPixelY() const { return tppy_; }

 private:
  int width_px_, height_px_, tppx_, tppy_;
};

// Default: 640 x 480 pixels at 15 twips per pixel (9600 x 7200 twips), a screen on which
// forms keep their designed size. Tests and the host install another with
// ScopedService<ScreenInfo>.
template <>
ScreenInfo& ServiceSlot<ScreenInfo>::Default();

// The thread's current screen.
inline const ScreenInfo& Screen() { return ServiceSlot<ScreenInfo>::Current(); }

}  // namespace platform
