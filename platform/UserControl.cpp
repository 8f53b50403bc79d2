/*
 * Compares sizes before the base Move overwrites them, then raises Resize.
 */
#include "platform/UserControl.h"

namespace platform {

void UserControl::Move(int left, int top, int width, int height) {
  const bool resized = width != Width() || height != Height();
  ContainerControl::Move(left, top, width, height);
  if (resized) Resize.Raise();
}

}  // namespace platform
