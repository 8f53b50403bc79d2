// The peers of the chart's import and export, each doing the store's and the file's part of
// the same work with the stores' own C interfaces and nothing of this system:
//   RawInsert     the rows, as values made before, with one prepared insert in one
//                 transaction, temporary storage in memory (SQLite);
//   CopyLines     the rows as the text of COPY, made before the peer runs, and CopyIn
//                 sending them with COPY ... FROM STDIN (PostgreSQL);
//   RawExport     the export's queries read with the SQLite C API, every field formatted
//                 as the CSV export formats it, the file written with one write;
//   CopyExport    the export's queries as COPY (query) TO STDOUT in CSV, the file written
//                 with one write.
// The files are synced before they count as written, as the export's are.
#pragma once

#include <fcntl.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <unistd.h>

#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/chart/chart_layout.h"
#include "apps/chart/export_rows.h"
#include "control/account/account_record.h"

namespace bench {

// The columns of an inserted account: 科目ID, then those of a save.
inline std::vector<std::string> AccountColumns() {
  std::vector<std::string> c = {"科目ID"};
  for (const std::string& s : QVN_J_RWT::SavedColumnNames()) c.push_back(s);
  return c;
}

inline std::string JoinColumns(const std::string& mark = "") {
  std::string out;
  for (const std::string& c : AccountColumns())
    out += (out.empty() ? "" : ",") + (mark.empty() ? c : mark);
  return out;
}

// The values of a record with its id.
inline std::vector<platform::Value> RecordValues(const QVN_J_RWT::AccountRecord& r) {
  std::vector<platform::Value> row = {static_cast<double>(r.科目ID)};
  QVN_J_RWT::AppendSavedValues(r, row);
  return row;
}

// The rows as values, made before the peer runs.
inline std::vector<std::vector<platform::Value>> RecordRows(
    const std::vector<QVN_J_RWT::AccountRecord>& rows) {
  std::vector<std::vector<platform::Value>> out;
  out.reserve(rows.size());
  for (const auto& r : rows) out.push_back(RecordValues(r));
  return out;
}

inline void RawInsert(sqlite3* db, const std::vector<std::vector<platform::Value>>& rows) {
  const std::string sql =
      "insert into qvnkjkm (" + JoinColumns() + ") values (" + JoinColumns("?") + ")";
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
  // Statement journals in memory, as the store's write transactions keep them: every insert
  // fires triggers, and a journal in a temporary file would be written for each row.
  sqlite3_exec(db, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  for (const auto& values : rows) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      const int p = static_cast<int>(i) + 1;
      if (values[i].IsText())
        sqlite3_bind_text(st, p, values[i].TextRef().data(),
                          static_cast<int>(values[i].TextRef().size()), SQLITE_STATIC);
      else
        sqlite3_bind_int64(st, p, static_cast<sqlite3_int64>(values[i].ToNumber()));
    }
    if (sqlite3_step(st) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_reset(st);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_finalize(st);
}

// The rows as COPY's text (the account texts hold no tab, newline or backslash).
inline std::string CopyLines(const std::vector<QVN_J_RWT::AccountRecord>& rows) {
  std::string out;
  char buf[24];
  for (const auto& r : rows) {
    bool first = true;
    for (const platform::Value& v : RecordValues(r)) {
      if (!first) out += '\t';
      first = false;
      if (v.IsText())
        out += v.TextRef();
      else
        out.append(buf,
                   std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v.ToNumber())).ptr);
    }
    out += '\n';
  }
  return out;
}

// COPY qvnkjkm (...) FROM STDIN of lines, sent in blocks of 64 KB.
inline void CopyIn(PGconn* c, const std::string& lines) {
  PGresult* r = PQexec(c, ("COPY qvnkjkm (" + JoinColumns() + ") FROM STDIN").c_str());
  const bool copying = PQresultStatus(r) == PGRES_COPY_IN;
  PQclear(r);
  if (!copying) throw std::runtime_error(PQerrorMessage(c));
  for (std::size_t at = 0; at < lines.size(); at += 65536)
    PQputCopyData(c, lines.data() + at,
                  static_cast<int>(std::min<std::size_t>(65536, lines.size() - at)));
  PQputCopyEnd(c, nullptr);
  for (PGresult* end = PQgetResult(c); end; end = PQgetResult(c)) {
    const bool ok = PQresultStatus(end) == PGRES_COMMAND_OK;
    PQclear(end);
    if (!ok) throw std::runtime_error(PQerrorMessage(c));
  }
}

// Writes bytes to path with one write, then syncs it.
inline void WriteOnce(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const bool ok = fd >= 0 &&
                  ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                  ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  if (!ok) throw std::runtime_error("cannot write " + path);
}

// The byte-order mark and the header line of the export.
inline std::string CsvHead() {
  std::string out = "\xEF\xBB\xBF";
  for (const chart::ChartColumn& c : chart::ChartColumns())
    out.append(out.size() > 3 ? "," : "").append(c.header);
  return out + "\r\n";
}

inline void AppendCsvField(std::string& out, const char* p, std::size_t n) {
  const std::string_view v(p, n);
  if (v.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += v;
    return;
  }
  out += '"';
  for (char ch : v) out.append(ch == '"' ? 2 : 1, ch);
  out += '"';
}

inline void RawExport(sqlite3* db, const std::string& path) {
  std::string out = CsvHead();
  char buf[24];
  for (int base = 100; base <= 500; base += 100) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, chart::ExportQuery(base).c_str(), -1, &st, nullptr);
    const int cols = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
      for (int c = 0; c < cols; ++c) {
        if (c) out += ',';
        switch (sqlite3_column_type(st, c)) {
          case SQLITE_INTEGER:
            out.append(buf, std::to_chars(buf, buf + sizeof buf,
                                          static_cast<long long>(sqlite3_column_int64(st, c)))
                                .ptr);
            break;
          case SQLITE_NULL:
            break;
          default:
            AppendCsvField(out, reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                           static_cast<std::size_t>(sqlite3_column_bytes(st, c)));
        }
      }
      out += "\r\n";
    }
    sqlite3_finalize(st);
  }
  WriteOnce(path, out);
}

inline void CopyExport(PGconn* c, const std::string& path) {
  std::string out = CsvHead();
  for (int base = 100; base <= 500; base += 100) {
    const std::string sql = "COPY (" + chart::ExportQuery(base) + ") TO STDOUT WITH (FORMAT csv)";
    PGresult* r = PQexec(c, sql.c_str());
    const bool copying = PQresultStatus(r) == PGRES_COPY_OUT;
    PQclear(r);
    if (!copying) throw std::runtime_error(PQerrorMessage(c));
    char* line = nullptr;
    for (int n; (n = PQgetCopyData(c, &line, 0)) > 0; PQfreemem(line)) {
      out.append(line, static_cast<std::size_t>(n) - 1).append("\r\n");
    }
    for (PGresult* end = PQgetResult(c); end; end = PQgetResult(c)) PQclear(end);
  }
  WriteOnce(path, out);
}

}  // namespace bench
