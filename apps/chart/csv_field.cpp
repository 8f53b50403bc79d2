/*
 * Appends one value to the caller's buffer as a CSV field, the text form adding its apostrophe
 * before the quoting form runs.
 */
#include "apps/chart/csv_field.h"

namespace chart {

void AppendCsvField(std::string& out, std::string_view v) {
  if (v.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += v;
    return;
  }
  out += '"';
  for (char c : v) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void AppendCsvText(std::string& out, std::string_view v) {
  if (v.empty() || std::string_view("=+-@\t\r'").find(v.front()) == std::string_view::npos) {
    AppendCsvField(out, v);
    return;
  }
  // Prefixed first, then quoted, so =1,2 comes out as "'=1,2".
  std::string prefixed;
  prefixed.reserve(v.size() + 1);
  prefixed += '\'';
  prefixed += v;
  AppendCsvField(out, prefixed);
}

}  // namespace chart
