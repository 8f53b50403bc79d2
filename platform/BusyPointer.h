// platform::BusyPointer — shows the hourglass for the lifetime of the object and puts the
// default pointer back when it ends, on every way out of the scope (return or exception).
#pragma once

#include "platform/MousePointer.h"

namespace platform {

class BusyPointer {
 public:
  BusyPointer() { MousePointer(vbHourglass); }
  ~BusyPointer() { MousePointer(vbDefault); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace platform
