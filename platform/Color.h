// platform::Color — a colour as BGR value (&HBBGGRR), or a system colour (&H800000nn),
// as the controls' BackColor, ForeColor and FillColor take it.
#pragma once

namespace platform {

using Color = long;

// BGR value of the three components 0 to 255.
constexpr Color RGB(int red, int green, int blue) {
  return static_cast<Color>(red) | (static_cast<Color>(green) << 8) |
         (static_cast<Color>(blue) << 16);
}

inline constexpr Color vbWhite = 0xFFFFFF;
inline constexpr Color vbBlack = 0x000000;
inline constexpr Color vbButtonFace = 0x8000000F;
inline constexpr Color vbWindowBackground = 0x80000005;
inline constexpr Color vbButtonText = 0x80000012;

}  // namespace platform
