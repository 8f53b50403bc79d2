/*
 * Checks the system object, then its database, throwing if either is null.
 */
#include "control/listctl/thread_access.h"

#include "host/SystemObject.h"

namespace QVN_J_RWT::listctl {

host::Database& Store() { return Required(Required(Thread().System).Database()); }

}  // namespace QVN_J_RWT::listctl
