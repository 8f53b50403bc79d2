// A store's operation log taken back to the layout of the stores made before its seal
// table, as a store made by an older program holds it: each entry's hash in the entry, the
// guard that lets the sealing fill an empty hash, the index of the unsealed entries.
#pragma once

#include <string>

#include "support/test_store.h"

namespace testsupport {

// Moves every seal of the store's log into its entry and drops the seal table, as the
// store's owner may (no database object open on it writes meanwhile). "" or the store's
// text.
std::string MakeLogOlder(const TestStore& store);

}  // namespace testsupport
