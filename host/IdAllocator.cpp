#include "host/IdAllocator.h"

#include <cmath>
#include <limits>

#include "host/Database.h"

namespace host {
namespace {

// True for a name the store reads as one identifier without quotes: letters, digits, "_"
// and non-ASCII characters, not beginning with a digit.
bool IsPlainName(std::string_view name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    const bool word = u >= 0x80 || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') ||
                      (u >= 'a' && u <= 'z') || u == '_';
    if (!word) return false;
  }
  return true;
}

// A name for the statement: a plain name as it is, so every store folds its letter case
// as it does for the names in the schema and in the system's statements; any other name
// as a quoted identifier (in double quotes, each double quote doubled), so it can never
// be read as more SQL.
std::string QuotedName(std::string_view name) {
  if (IsPlainName(name)) return std::string(name);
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
