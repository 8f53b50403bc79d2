// Whole-store views for the reliability tests: a text dump of every table of the account
// store, read straight through the database object, to compare a store before and after a
// command byte for byte.
#pragma once

#include <string>

#include "host/Database.h"
#include "support/store_cases.h"

namespace reliability {

// Every row of the six tables (qvnkjkm, qvnbz, qvnjldw, qvnkmlb, qvnhsbbzl, qvnhshm), each
// table ordered by its columns, one line per row with the values' kinds kept apart (null,
// number, text). Runs with the database's hooks taken off and put back afterwards, so a
// fault plan neither sees nor counts it. A table that cannot be read shows its error text.
std::string DumpStore(host::Database& db);

// The engine's own check of the store: "ok" when sound, else its findings. SQLite: PRAGMA
// integrity_check of the file; PostgreSQL: amcheck's heap-and-index check of every b-tree
// index of the account store's tables.
std::string IntegrityCheck(host::Database& db, testsupport::Engine engine);

}  // namespace reliability
