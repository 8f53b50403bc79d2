// The mirrors alive on the GUI thread: every window that mirrors a form or user control
// registers here, so that one user action or program change brings all of them up to
// date (a save in the edit form changes the grid of the main window behind it).
#pragma once

namespace platform::qt {

class Refreshable {
 public:
  // Registers this object; the destructor unregisters it.
  Refreshable();
  Refreshable(const Refreshable&) = delete;
  Refreshable& operator=(const Refreshable&) = delete;
  virtual ~Refreshable();
  // Copies the headless state into the widgets.
  virtual void Refresh() = 0;
};

// Refreshes every registered mirror now, in registration order.
void RefreshAllMirrors();
// Refreshes every mirror once the event loop is next idle; several requests before then
// make one refresh.
void ScheduleMirrorRefresh();

}  // namespace platform::qt
