// platform::MousePointer — the screen's mouse pointer (Screen.MousePointer), through the
// thread's backend, and a recording backend for tests.
#pragma once

#include <vector>

#include "platform/ServiceSlot.h"

namespace platform {

inline constexpr int vbDefault = 0;
inline constexpr int vbArrow = 1;
inline constexpr int vbHourglass = 11;

class MousePointerBackend {
 public:
  virtual ~MousePointerBackend() = default;
  virtual int Get() const = 0;
  virtual void Set(int pointer) = 0;
};
// Default backend: keeps the value, vbDefault at start.
template <>
MousePointerBackend& ServiceSlot<MousePointerBackend>::Default();

// The pointer shown (vbDefault, vbHourglass, ...).
int MousePointer();
void MousePointer(int pointer);

// Keeps the pointer and records every value set, in order, so a test can check that the
// busy pointer was put back on every way out of a routine.
class RecordingMousePointer : public MousePointerBackend {
 public:
  int Get() const override { return current_; }
  void Set(int pointer) override {
    current_ = pointer;
    history_.push_back(pointer);
  }
  const std::vector<int>& History() const { return history_; }
  void ClearHistory() { history_.clear(); }

 private:
  int current_ = vbDefault;
  std::vector<int> history_;
};

}  // namespace platform
