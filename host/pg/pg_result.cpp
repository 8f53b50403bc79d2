#include "host/pg/pg_result.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstdlib>

namespace host::detail {
namespace {

// Type ids of the server's built-in types (pg_type.oid), stable across releases.
enum : Oid {
  kBool = 16,
  kInt8 = 20,
  kInt2 = 21,
  kInt4 = 23,
  kOid = 26,
  kFloat4 = 700,
  kFloat8 = 701,
  kNumeric = 1700,
};

using Kind = PgKind;

}  // namespace

PgKind PgKindOf(unsigned type) {
  switch (type) {
    case kInt8:
    case kInt2:
    case kInt4:
    case kOid:
      return Kind::Integer;
    case kFloat4:
    case kFloat8:
    case kNumeric:
      return Kind::Number;
    case kBool:
      return Kind::Flag;
    default:
      return Kind::Text;
  }
}

namespace {

// The number the server wrote ("NaN" and the infinities included), locale-independent.
double Number(const char* text, int length) {
  double d = 0;
  const auto [end, ec] = std::from_chars(text, text + length, d);
  if (ec == std::errc() && end == text + length) return d;
  return std::strtod(text, nullptr);  // "Infinity" and "-Infinity"
}

// A whole number the server wrote; read as an integer first, which is several times
// cheaper than the general number reading and gives the same value for every integer
// column (the account table's ids, flags and levels).
double Integer(const char* text, int length) {
  long long n = 0;
  const auto [end, ec] = std::from_chars(text, text + length, n);
  if (ec == std::errc() && end == text + length) return static_cast<double>(n);
  return Number(text, length);
}

platform::Value Cell(PGresult* r, int row, int col, Kind kind) {
  if (PQgetisnull(r, row, col)) return platform::Value::Null();
  const char* text = PQgetvalue(r, row, col);
  const int length = PQgetlength(r, row, col);
  if (kind == Kind::Text)
    return platform::Value(std::string_view(text, static_cast<std::size_t>(length)));
  return platform::Value(PgNumber(text, length, kind));
}

}  // namespace

double PgNumber(const char* text, int length, PgKind kind) {
  switch (kind) {
    case Kind::Integer:
      return Integer(text, length);
    case Kind::Flag:
      return text[0] == 't' ? 1.0 : 0.0;
    default:
      return Number(text, length);
  }
}

RunResult ReadPgResult(PGresult* r, Fetch fetch) {
  RunResult result;
  result.ok = true;
  const char* changed = PQcmdTuples(r);
  result.changes = changed && *changed ? std::strtoll(changed, nullptr, 10) : 0;
  if (fetch == Fetch::None) return result;
  const int cols = PQnfields(r);
  std::vector<Kind> kinds;
  for (int c = 0; c < cols; ++c) {
    result.names.emplace_back(PQfname(r, c));
    kinds.push_back(PgKindOf(PQftype(r, c)));
  }
  const int rows = fetch == Fetch::FirstRow ? std::min(PQntuples(r), 1) : PQntuples(r);
  result.rows.reserve(static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row) {
    platform::ValueArray::Row values;
    values.reserve(static_cast<std::size_t>(cols));
    for (int c = 0; c < cols; ++c) values.push_back(Cell(r, row, c, kinds[c]));
    result.rows.push_back(std::move(values));
  }
  return result;
}

}  // namespace host::detail
