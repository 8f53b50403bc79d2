// Checked access to this thread's shared objects (control/account/thread_objects.h) for the
// control's routines: each returns the object, or throws std::logic_error when no control
// on the thread has been initialised (before Init, or after Clear), so that the routine's
// own handler reports it instead of the program dereferencing nothing.
#pragma once

#include <memory>
#include <stdexcept>

#include "control/account/thread_objects.h"

namespace host {
class Database;
}

namespace QVN_J_RWT::listctl {

template <class T>
T& Required(const std::shared_ptr<T>& object) {
  if (!object) throw std::logic_error("控件尚未初始化");
  return *object;
}

// The system object's database.
host::Database& Store();
inline host::CodeRuleCalc& CodeRules() { return Required(Thread().CodeRuleCalc); }
inline host::ValueConverter& Converter() { return Required(Thread().ValueConverter); }
inline host::GridNavigator& Navigator() { return Required(Thread().GridNavigator); }

}  // namespace QVN_J_RWT::listctl
