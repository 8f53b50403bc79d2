#include "host/pg/pg_copy.h"

#include <charconv>
#include <cmath>

namespace host::detail {
namespace {

void AppendText(std::string& line, const std::string& text) {
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char escaped = c == '\\' ? '\\' : c == '\t' ? 't' : c == '\n' ? 'n' : c == '\r' ? 'r' : 0;
    if (!escaped) continue;
    line.append(text, plain, i - plain).append(1, '\\').append(1, escaped);
    plain = i + 1;
  }
  line.append(text, plain, std::string::npos);
}

void AppendNumber(std::string& line, double d) {
  char buf[32];
  const bool whole = std::fabs(d) < 9e18 && d == std::trunc(d);
  const auto end = whole ? std::to_chars(buf, buf + sizeof buf, static_cast<long long>(d)).ptr
                         : std::to_chars(buf, buf + sizeof buf, d).ptr;
  line.append(buf, end);
}

}  // namespace

void AppendCopyRow(std::string& line, const platform::ValueArray::Row& row) {
  using Kind = platform::Value::Kind;
  bool first = true;
  for (const platform::Value& v : row) {
    if (!first) line += '\t';
    first = false;
    switch (v.kind()) {
      case Kind::Empty:
      case Kind::Null:
        line += "\\N";
        break;
      case Kind::Boolean:
        line += v.ToNumber() != 0 ? '1' : '0';
        break;
      case Kind::Number:
        AppendNumber(line, v.ToNumber());
        break;
      case Kind::Text:
        AppendText(line, v.TextRef());
        break;
      case Kind::Object:  // refused before (Connection::InsertRows)
        break;
    }
  }
  line += '\n';
}

}  // namespace host::detail
