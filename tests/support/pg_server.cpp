/*
 * Reaches PostgreSQL over libpq for the tests, with a fresh connection for each probe, statement
 * or sweep. CreatePgDatabase ties the parts together: it sweeps leftovers once per process, then
 * drops and creates a database whose name carries the process id. NamedProcess reads that id back,
 * so the name's form must stay the same in both places. The connection text helpers work by plain
 * search and take both the URI and the key word form.
 */
#include "support/pg_server.h"

#include <libpq-fe.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace testsupport {
namespace {

// libpq wants PQfinish even for a connection that failed, so the deleter covers the early returns
// as well.
struct ConnCloser {
  void operator()(PGconn* c) const { PQfinish(c); }
};
using Conn = std::unique_ptr<PGconn, ConnCloser>;

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

bool IsUri(std::string_view s) {
  return s.starts_with("postgresql://") || s.starts_with("postgres://");
}

// libpq's message up to its first line end.
std::string FirstLine(const char* text) {
  std::string s = text ? text : "";
  return s.substr(0, s.find('\n'));
}

// The process id in a name kjkm_t_PID_…, 0 when it has none.
long NamedProcess(const std::string& name) {
  // For example, kjkm_t_4711_2 gives 4711, while kjkm_t_4711 and kjkm_t_x_2 give 0: digits must
  // follow the prefix and an underscore must follow them.
  constexpr std::string_view prefix = "kjkm_t_";
  if (!name.starts_with(prefix)) return 0;
  const char* digits = name.c_str() + prefix.size();
  char* end = nullptr;
  const long pid = std::strtol(digits, &end, 10);
  return end != digits && *end == '_' && pid > 0 ? pid : 0;
}

// Signal 0 delivers nothing and only checks that the process exists; EPERM means it exists but
// belongs to another user.
bool ProcessRuns(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

// The first column of every row of a query, "" for NULL; none when it fails.
std::vector<std::string> Column(PGconn* c, const char* sql) {
  std::vector<std::string> values;
  PGresult* r = PQexec(c, sql);
  if (PQresultStatus(r) == PGRES_TUPLES_OK)
    for (int i = 0; i < PQntuples(r); ++i) values.emplace_back(PQgetvalue(r, i, 0));
  PQclear(r);
  return values;
}

// Runs "VERB name" with name quoted.
void DropNamed(PGconn* c, const char* verb, const std::string& name) {
  char* quoted = PQescapeIdentifier(c, name.c_str(), name.size());
  if (!quoted) return;
  // The result is dropped, so an object that cannot be removed does not stop the sweep.
  PQclear(PQexec(c, (std::string(verb) + " " + quoted).c_str()));
  PQfreemem(quoted);
}

}  // namespace

std::string PgTestUri() { return Env("KJKM_TEST_PG_URI"); }

std::string PgClusterDir() { return Env("KJKM_TEST_PG_DIR"); }

int PgLocal(const std::string& command, const std::string& cluster) {
  const std::string script = std::string(KJKM_SOURCE_DIR) + "/tools/pg-local.sh";
  std::vector<std::string> args = {"bash", script, command, cluster};
  std::vector<char*> argv;
  // argv points into the strings of args, so args must be complete before this loop and stay alive
  // until the spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (::posix_spawnp(&pid, "bash", nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  // A script ended by a signal has no exit code and also gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool PgCasesRequired() {
  const std::string ci = Env("CI");
  return ci == "true" || ci == "1";
}

std::string WithoutPassword(const std::string& uri) {
  if (IsUri(uri)) {
    const std::size_t start = uri.find("://") + 3;
    const std::size_t at = uri.find('@', start);
    const std::size_t colon = uri.find(':', start);
    std::string out = uri;
    if (at != std::string::npos && colon < at) out.erase(colon, at - colon);
    const std::size_t pw = out.find("password=");
    if (pw != std::string::npos) out.erase(pw, out.find('&', pw) - pw);
    return out;
  }
  // The key word form is cut from the word password to the end, so host=h password=p dbname=d
  // shows as host=h followed by the ellipsis; later settings are lost from the message too.
  const std::size_t pw = uri.find("password");
  return pw == std::string::npos ? uri : uri.substr(0, pw) + "…";
}

std::string WithUser(const std::string& uri, const std::string& role) {
  // libpq lets the last setting of a key win, so a user named earlier in the text need not be
  // removed.
  if (!IsUri(uri)) return uri + " user=" + role;
  return uri + (uri.find('?') == std::string::npos ? "?" : "&") + "user=" + role;
}

std::string WithDatabase(const std::string& uri, const std::string& name) {
  if (!IsUri(uri)) return uri + " dbname=" + name;
  const std::size_t authority = uri.find("://") + 3;
  const std::size_t query = std::min(uri.find('?', authority), uri.size());
  const std::size_t slash = std::min(uri.find('/', authority), query);
  return uri.substr(0, slash) + "/" + name + uri.substr(query);
}

std::string ProbePgServer(const std::string& uri) {
  Conn c(PQconnectdb(uri.c_str()));
  if (PQstatus(c.get()) == CONNECTION_OK) return "";
  return "cannot reach the PostgreSQL server " + WithoutPassword(uri) + ": " +
         FirstLine(PQerrorMessage(c.get()));
}

std::string PgExecute(const std::string& uri, const std::string& sql) {
  Conn c(PQconnectdb(uri.c_str()));
  if (PQstatus(c.get()) != CONNECTION_OK) return FirstLine(PQerrorMessage(c.get()));
  PQsetNoticeProcessor(
      c.get(), [](void*, const char*) {}, nullptr);  // "does not exist, skipping"
  // Several statements in one text share an implicit transaction, which CREATE DATABASE and DROP
  // DATABASE refuse, so those must be sent alone.
  PGresult* r = PQexec(c.get(), sql.c_str());
  const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
  PQclear(r);
  return ok ? "" : FirstLine(PQerrorMessage(c.get()));
}

void DropStaleTestObjects(const std::string& admin_uri) {
  Conn c(PQconnectdb(admin_uri.c_str()));
  if (PQstatus(c.get()) != CONNECTION_OK) return;  // CreatePgDatabase reports the server
  PQsetNoticeProcessor(
      c.get(), [](void*, const char*) {}, nullptr);
  const auto stale = [](const std::string& name) {
    const long pid = NamedProcess(name);
    // This process's own objects are spared, as they may be in use.
    return pid > 0 && pid != ::getpid() && !ProcessRuns(pid);
  };
  // Databases go before roles, because the server refuses to drop a role that still owns one. The
  // underscores are escaped since a bare one matches any character in LIKE.
  for (const std::string& db : Column(c.get(),
                                      "select d.datname from pg_catalog.pg_database d where "
                                      "d.datname like 'kjkm\\_t\\_%' and not exists (select "
                                      "from pg_catalog.pg_stat_activity a where a.datid = d.oid)"))
    if (stale(db)) DropNamed(c.get(), "DROP DATABASE IF EXISTS", db);
  for (const std::string& role : Column(c.get(),
                                        "select rolname from pg_catalog.pg_roles where "
                                        "rolname like 'kjkm\\_t\\_%'"))
    if (stale(role)) DropNamed(c.get(), "DROP ROLE IF EXISTS", role);
}

std::string CreatePgDatabase(const std::string& admin_uri) {
  static std::once_flag swept;
  // Threads that arrive during the sweep wait for it to end before they create anything.
  std::call_once(swept, [&] { DropStaleTestObjects(admin_uri); });
  static std::atomic<int> counter{0};
  const std::string name = "kjkm_t_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
  // An earlier process may have had the same id, and the sweep skips names with the current one,
  // so the name is cleared here.
  std::string e = DropPgDatabase(admin_uri, name);
  // template0 keeps local additions to template1 out of the new database.
  if (e.empty()) e = PgExecute(admin_uri, "CREATE DATABASE " + name + " TEMPLATE template0");
  if (!e.empty())
    throw std::runtime_error("cannot create a test database on " + WithoutPassword(admin_uri) +
                             ": " + e);
  return name;
}

std::string DropPgDatabase(const std::string& admin_uri, const std::string& name) {
  // The name is put in unquoted, so it must be a plain lower-case identifier such as those
  // CreatePgDatabase makes.
  return PgExecute(admin_uri, "DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
}

}  // namespace testsupport
