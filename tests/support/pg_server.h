// The PostgreSQL server the tests may use: the one named by KJKM_TEST_PG_URI, a database
// in which tests may create and drop databases of their own (tools/pg-local.sh start prints
// one). Talks to the server straight through libpq, never through the database object
// under test.
#pragma once

#include <string>

namespace testsupport {

// The URI of KJKM_TEST_PG_URI, "" when the variable is not set.
std::string PgTestUri();

// True when CI is "true" or "1": the PostgreSQL cases must run and fail when they cannot.
bool PgCasesRequired();

// The folder of the tools/pg-local.sh cluster that serves KJKM_TEST_PG_URI, from
// KJKM_TEST_PG_DIR; "" when not set (the server is then not the tests' to stop).
std::string PgClusterDir();

// Runs bash tools/pg-local.sh <command> <cluster> (start, stop, crash); its exit code, or
// -1 when it could not be started.
int PgLocal(const std::string& command, const std::string& cluster);

// "" when the server of uri answers, else why not (the URI shown without its password).
std::string ProbePgServer(const std::string& uri);

// The URI (or key word string) uri with its database replaced by name.
std::string WithDatabase(const std::string& uri, const std::string& name);

// The URI (or key word string) uri logging in as role instead.
std::string WithUser(const std::string& uri, const std::string& role);

// The connection text with any password taken out, fit for a message.
std::string WithoutPassword(const std::string& uri);

// Runs one statement outside any transaction on the server of uri (CREATE/DROP DATABASE).
// Returns "" on success, else the server's text.
std::string PgExecute(const std::string& uri, const std::string& sql);

// Drops what test processes that ended without cleaning up left on the server of
// admin_uri: every database kjkm_t_PID_… with no session on it whose process PID no
// longer runs on this machine, then every role kjkm_t_PID_… of such a process. Nothing
// when the server cannot be reached.
void DropStaleTestObjects(const std::string& admin_uri);

// A new, empty database on the server of admin_uri named after this process and a counter
// (any stale one of that name dropped first); the first call of a process drops the stale
// test objects first (above). Returns its name; throws std::runtime_error with the
// server's text when it cannot be made.
std::string CreatePgDatabase(const std::string& admin_uri);

// Drops the database, ending any connection still open to it. Returns "" or the server's text.
std::string DropPgDatabase(const std::string& admin_uri, const std::string& name);

}  // namespace testsupport
