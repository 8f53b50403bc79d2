#include "host/IdAllocator.h"

#include <cmath>
#include <limits>

#include "host/Database.h"

namespace host {
namespace {

// A name as an SQL quoted identifier: in double quotes, each double quote doubled.
std::string QuotedName(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

// The id after the highest one stored, or an error text in `error`.
int32_t NextAfter(const platform::Value& highest, std::string& error) {
  if (highest.IsNull() || highest.IsEmpty()) return 1;
  const double d = highest.IsNumber() ? highest.ToNumber() : std::nan("");
  if (!std::isfinite(d) || d != std::floor(d)) {
    error = "NewId: the id column holds a value that is not a whole number";
    return 0;
  }
  if (d >= std::numeric_limits<int32_t>::max()) {
    error = "NewId: no id is left in the id column";
    return 0;
  }
  return d < 0 ? 1 : static_cast<int32_t>(d) + 1;
}

}  // namespace

std::string IdAllocator::NewId(std::string_view table, std::string_view column, int32_t& id) {
  if (!db_) return "NewId: no database";
  if (const auto hooks = db_->Hooks()) {
    if (std::string refused = hooks->BeforeNewId(table, column); !refused.empty()) return refused;
  }
  const std::string sql = "SELECT max(" + QuotedName(column) + ") FROM " + QuotedName(table);
  platform::Value highest = db_->CreateCommand(sql, kCommandText).ExecuteScalar();
  if (std::string error = db_->LastError().Description(); !error.empty()) return error;
  std::string error;
  const int32_t next = NextAfter(highest, error);
  if (error.empty()) id = next;
  return error;
}

}  // namespace host
