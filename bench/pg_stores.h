// Benchmark stores on the PostgreSQL server named by KJKM_TEST_PG_URI (a database in which
// databases may be made, as the tests use it): each generated SQLite store of
// bench_stores.h copied into a database of its own once per process, and private copies
// of those made with CREATE DATABASE ... TEMPLATE for benchmarks that change the store.
// Every database made here is dropped again at exit.
#pragma once

#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/chart/new_store.h"
#include "apps/demostore/store_setup.h"
#include "bench/bench_stores.h"
#include "control/account/schema.h"
#include "host/Database.h"

namespace bench {

struct PgConnCloser {
  void operator()(PGconn* c) const { PQfinish(c); }
};
using PgConn = std::unique_ptr<PGconn, PgConnCloser>;

// The server's URI, "" when KJKM_TEST_PG_URI is not set.
inline std::string PgServer() {
  const char* uri = std::getenv("KJKM_TEST_PG_URI");
  return uri ? uri : "";
}

// The server's URI with its database replaced by name.
inline std::string PgDatabaseUri(const std::string& name) {
  const std::string uri = PgServer();
  const std::size_t authority = uri.find("://");
  if (authority == std::string::npos) return uri + " dbname=" + name;
  const std::size_t query = std::min(uri.find('?', authority + 3), uri.size());
  const std::size_t slash = std::min(uri.find('/', authority + 3), query);
  return uri.substr(0, slash) + "/" + name + uri.substr(query);
}

// A connection to uri; throws std::runtime_error when it cannot be made.
inline PgConn PgConnect(const std::string& uri) {
  PgConn c(PQconnectdb(uri.c_str()));
  if (PQstatus(c.get()) != CONNECTION_OK)
    throw std::runtime_error(std::string("PostgreSQL: ") + PQerrorMessage(c.get()));
  PQsetNoticeProcessor(
      c.get(), [](void*, const char*) {}, nullptr);
  return c;
}

// A connection for dropping databases on the way out: never throws, says nothing.
inline PgConn PgQuietConnect() {
  PgConn c(PQconnectdb(PgServer().c_str()));
  PQsetNoticeProcessor(
      c.get(), [](void*, const char*) {}, nullptr);
  return c;
}

// Runs sql on the connection; throws std::runtime_error with the server's text.
inline void PgRun(PGconn* c, const std::string& sql) {
  PGresult* r = PQexec(c, sql.c_str());
  const ExecStatusType s = PQresultStatus(r);
  PQclear(r);
  if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
    throw std::runtime_error(sql.substr(0, 60) + ": " + PQerrorMessage(c));
}

namespace detail {

// One value in COPY's text form.
inline void AppendCopyField(std::string& line, sqlite3_stmt* st, int col) {
  if (sqlite3_column_type(st, col) == SQLITE_NULL) {
    line += "\\N";
    return;
  }
  const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
  for (; *text; ++text) {
    if (*text == '\\' || *text == '\t' || *text == '\n' || *text == '\r') line += '\\';
    line += *text == '\t' ? 't' : *text == '\n' ? 'n' : *text == '\r' ? 'r' : *text;
  }
}

// Copies every row of one table of the SQLite file to the same table on the server.
inline void CopyTable(sqlite3* from, PGconn* to, const std::string& table) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(from, ("select * from " + table).c_str(), -1, &st, nullptr);
  std::string columns;
  for (int c = 0; c < sqlite3_column_count(st); ++c)
    columns += std::string(c ? "," : "") + sqlite3_column_name(st, c);
  PGresult* r = PQexec(to, ("COPY " + table + " (" + columns + ") FROM STDIN").c_str());
  const bool copying = PQresultStatus(r) == PGRES_COPY_IN;
  PQclear(r);
  if (!copying) {
    sqlite3_finalize(st);
    throw std::runtime_error("COPY " + table + ": " + PQerrorMessage(to));
  }
  std::string line;
  while (sqlite3_step(st) == SQLITE_ROW) {
    line.clear();
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
      if (c) line += '\t';
      AppendCopyField(line, st, c);
    }
    line += '\n';
    PQputCopyData(to, line.data(), static_cast<int>(line.size()));
  }
  sqlite3_finalize(st);
  PQputCopyEnd(to, nullptr);
  for (PGresult* end = PQgetResult(to); end; end = PQgetResult(to)) {
    const bool ok = PQresultStatus(end) == PGRES_COMMAND_OK;
    PQclear(end);
    if (!ok) throw std::runtime_error("COPY " + table + ": " + PQerrorMessage(to));
  }
}

// The databases this process made, dropped at exit (copies before their templates).
struct MadeDatabases {
  std::vector<std::string> names;
  ~MadeDatabases() {
    if (names.empty()) return;
    PgConn admin = PgQuietConnect();
    for (auto it = names.rbegin(); it != names.rend(); ++it)
      PQclear(PQexec(admin.get(), ("DROP DATABASE IF EXISTS " + *it + " WITH (FORCE)").c_str()));
  }
};

inline MadeDatabases& Made() {
  static MadeDatabases made;
  return made;
}

inline std::string NewDatabase(const std::string& name, const std::string& from) {
  PgConn admin = PgConnect(PgServer());
  PgRun(admin.get(), "DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
  PgRun(admin.get(), "CREATE DATABASE " + name + " TEMPLATE " + from);
  Made().names.push_back(name);
  return PgDatabaseUri(name);
}

inline std::string StoreName(int64_t accounts, int64_t big_subtree) {
  return "kjkm_bench_" + std::to_string(::getpid()) + "_" + std::to_string(accounts) + "_" +
         std::to_string(big_subtree);
}

}  // namespace detail

// The URI of a server database holding the store BenchStore(accounts, big_subtree) holds:
// the schema made through the database object (as a program makes it), the rows copied.
// Throws std::runtime_error when there is no server or the copy fails.
inline std::string PgBenchStore(int64_t accounts, int64_t big_subtree = kProportional) {
  if (big_subtree == kProportional) big_subtree = accounts / 10;
  static std::map<std::pair<int64_t, int64_t>, std::string> made;
  if (auto it = made.find({accounts, big_subtree}); it != made.end()) return it->second;
  if (PgServer().empty()) throw std::runtime_error("KJKM_TEST_PG_URI is not set");
  const std::string uri =
      detail::NewDatabase(detail::StoreName(accounts, big_subtree), "template0");
  {
    host::Database db;
    if (!db.Open(uri)) throw std::runtime_error(db.LastError().Description());
    std::vector<std::string> statements = QVN_J_RWT::SchemaStatements();
    for (const std::string& s : demostore::ServerTableSettings()) statements.push_back(s);
    for (const std::string& s : statements) {
      db.CreateCommand(s).Execute();
      if (!db.LastError().Description().empty())
        throw std::runtime_error(db.LastError().Description());
    }
  }
  sqlite3* from = nullptr;
  sqlite3_open_v2(BenchStore(accounts, big_subtree).c_str(), &from, SQLITE_OPEN_READONLY, nullptr);
  PgConn to = PgConnect(uri);
  sqlite3_stmt* tables = nullptr;
  sqlite3_prepare_v2(from, "select name from sqlite_master where type = 'table'", -1, &tables,
                     nullptr);
  std::vector<std::string> names;
  while (sqlite3_step(tables) == SQLITE_ROW)
    names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(tables, 0)));
  sqlite3_finalize(tables);
  for (const std::string& t : names) detail::CopyTable(from, to.get(), t);
  sqlite3_close(from);
  PgRun(to.get(), "ANALYZE");
  return made[{accounts, big_subtree}] = uri;
}

// The name of a server database holding an empty store (the empty template under the
// rule 4222, made as the host makes a store), made once per process.
inline std::string PgEmptyStore() {
  static const std::string name = [] {
    if (PgServer().empty()) throw std::runtime_error("KJKM_TEST_PG_URI is not set");
    const std::string n = "kjkm_bench_" + std::to_string(::getpid()) + "_empty";
    const std::string uri = detail::NewDatabase(n, "template0");
    if (std::string e = chart::CreateStoreFromTemplate(uri, "empty", "4222"); !e.empty())
      throw std::runtime_error(e);
    return n;
  }();
  return name;
}

// A private copy of a server database (PgBenchStore's of accounts and big_subtree, or the
// one named), dropped with the object.
class PgStoreCopy {
 public:
  PgStoreCopy(int64_t accounts, int64_t big_subtree)
      : PgStoreCopy(
            (PgBenchStore(accounts, big_subtree), detail::StoreName(accounts, big_subtree))) {}
  explicit PgStoreCopy(const std::string& from) {
    name_ = "kjkm_bench_copy_" + std::to_string(::getpid()) + "_" + std::to_string(++count_);
    uri_ = detail::NewDatabase(name_, from);
  }
  ~PgStoreCopy() {
    PgConn admin = PgQuietConnect();
    PQclear(PQexec(admin.get(), ("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)").c_str()));
  }
  PgStoreCopy(const PgStoreCopy&) = delete;
  PgStoreCopy& operator=(const PgStoreCopy&) = delete;
  const std::string& uri() const { return uri_; }

 private:
  static inline int count_ = 0;
  std::string name_, uri_;
};

}  // namespace bench
