/*
 * Keeps one set of shared objects per thread, created empty on that thread's first use.
 */
#include "control/account/thread_objects.h"

#include "host/SystemObject.h"

namespace QVN_J_RWT {

ThreadObjects& Thread() {
  thread_local ThreadObjects objects;
  return objects;
}

host::Database* ThreadDatabase() {
  const auto& system = Thread().System;
  return system ? system->Database().get() : nullptr;
}

}  // namespace QVN_J_RWT
