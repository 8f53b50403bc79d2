/*
 * Registers a two-argument SQL function, left, on a connection; SQLite then calls it back with the
 * argument values.
 */
#include "host/sqlite_functions.h"

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "platform/text.h"

namespace host::detail {
namespace {

std::string_view TextArg(sqlite3_value* v) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
  // sqlite3_value_bytes must come after sqlite3_value_text, which may convert the value and so
  // change its byte count.
  return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_value_bytes(v)))
           : std::string_view();
}

void Left(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
    return sqlite3_result_null(ctx);
  std::string left =
      platform::Left(TextArg(argv[0]), static_cast<long>(sqlite3_value_int64(argv[1])));
  // SQLITE_TRANSIENT makes SQLite copy the text, since the local string is destroyed when this
  // function returns.
  sqlite3_result_text(ctx, left.data(), static_cast<int>(left.size()), SQLITE_TRANSIENT);
}

}  // namespace

bool AddTextFunctions(sqlite3* db) {
  constexpr int kFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  return sqlite3_create_function_v2(db, "left", 2, kFlags, nullptr, Left, nullptr, nullptr,
                                    nullptr) == SQLITE_OK;
}

}  // namespace host::detail
