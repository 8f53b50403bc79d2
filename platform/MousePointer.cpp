/*
 * Reads and sets the mouse pointer through the current backend; the default one just stores the
 * number, separately for each thread, starting at vbDefault.
 */
#include "platform/MousePointer.h"

namespace platform {
namespace {

class PlainPointer : public MousePointerBackend {
 public:
  int Get() const override { return pointer_; }
  void Set(int pointer) override { pointer_ = pointer; }

 private:
  int pointer_ = vbDefault;
};

}  // namespace

template <>
MousePointerBackend& ServiceSlot<MousePointerBackend>::Default() {
  thread_local PlainPointer backend;
  return backend;
}

int MousePointer() { return ServiceSlot<MousePointerBackend>::Current().Get(); }

void MousePointer(int pointer) { ServiceSlot<MousePointerBackend>::Current().Set(pointer); }

}  // namespace platform
