/*
 * Keeps the main window's place as four numbers in one section of a status file. ReadWindowPlace
 * starts from the defaults and checks the size before it looks at the position, so an unusable
 * size discards both.
 */
#include "apps/kjkm-host/window_geometry.h"

#include <QGuiApplication>
#include <QScreen>

#include "host/ProfileFile.h"

namespace kjkm_host {

namespace {

constexpr const char* kSection = "Window";

bool OnSomeScreen(const QPoint& p) {
  // The available geometry leaves out panels and docks, so a corner beneath one counts as off
  // screen.
  for (const QScreen* s : QGuiApplication::screens())
    if (s->availableGeometry().contains(p)) return true;
  return false;
}

}  // namespace

WindowPlace ReadWindowPlace(const std::string& path) {
  WindowPlace place;
  if (path.empty()) return place;
  host::ProfileFile file;
  file.FileName(path);
  // A missing key reads as 0, which is below the minimum and so gives the defaults, as a width of
  // 479 does.
  const QSize size(file.ReadLong(kSection, "Width", 0), file.ReadLong(kSection, "Height", 0));
  if (size.width() < kMinWindowSize.width() || size.height() < kMinWindowSize.height() ||
      size.width() > kMaxWindowSize.width() || size.height() > kMaxWindowSize.height())
    return place;
  place.size = size;
  // Marks an absent key; 0 or -1 would not do, as both are real coordinates when a screen lies
  // left of the main one.
  const int missing = INT32_MIN;
  const QPoint p(file.ReadLong(kSection, "Left", missing), file.ReadLong(kSection, "Top", missing));
  if (p.x() != missing && p.y() != missing && OnSomeScreen(p)) place.position = p;
  return place;
}

bool WriteWindowPlace(const std::string& path, const QPoint& position, const QSize& size) {
  if (path.empty()) return false;
  host::ProfileFile file;
  file.FileName(path);
  return file.WriteLong(kSection, "Left", position.x()) &&
         file.WriteLong(kSection, "Top", position.y()) &&
         file.WriteLong(kSection, "Width", size.width()) &&
         file.WriteLong(kSection, "Height", size.height());
}

}  // namespace kjkm_host
