// Where the host's main window was: its size and position in the control's status file
// (section "Window": Left, Top, Width, Height, in pixels), so it opens again as it was
// left, and at a useful size the first time.
//
// The file is outside data: a size outside kMinWindowSize .. kMaxWindowSize gives the
// default size, and a position is used only when the window's top left corner then lies
// on one of the screens.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <string>

namespace kjkm_host {

inline constexpr QSize kDefaultWindowSize{1024, 720};
inline constexpr QSize kMinWindowSize{480, 360};
inline constexpr QSize kMaxWindowSize{16384, 16384};

struct WindowPlace {
  QSize size = kDefaultWindowSize;
  std::optional<QPoint> position;  // none: the window system places the window
};

// The place stored in the status file at path, checked as above; the defaults when the
// path is empty or the file holds no usable place.
WindowPlace ReadWindowPlace(const std::string& path);
// Stores the window's outer position and its size. False when the file could not be
// written (the old file is then unchanged) or the path is empty.
bool WriteWindowPlace(const std::string& path, const QPoint& position, const QSize& size);

}  // namespace kjkm_host
