/*
 * Gives each thread its own default screen, built on first use.
 */
#include "platform/Screen.h"

namespace platform {

template <>
ScreenInfo& ServiceSlot<ScreenInfo>::Default() {
  thread_local ScreenInfo screen(640, 480);
  return screen;
}

}  // namespace platform
