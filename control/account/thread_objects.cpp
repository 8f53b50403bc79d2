/*
 * Keeps one ThreadObjects per thread, created with null pointers on that thread's first call.
 */
#include "control/account/thread_objects.h"

namespace QVN_J_RWT {

ThreadObjects& Thread() {
  thread_local ThreadObjects objects;
  return objects;
}

}  // namespace QVN_J_RWT
