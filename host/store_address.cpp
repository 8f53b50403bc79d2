/*
 * Tells server addresses from file paths by a case-sensitive prefix test.
 */
#include "host/store_address.h"

namespace host {

bool IsServerAddress(std::string_view store) {
  return store.starts_with("postgresql://") || store.starts_with("postgres://") ||
         store.starts_with("service=");
}

}  // namespace host
