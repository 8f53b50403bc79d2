/*
 * Converts rows to and from the tab-separated text that COPY carries. On the way in,
 * PgEngine::SendCopyRows has AppendCopyRow add row after row to one block. On the way out,
 * ReadCopyRows passes each received line to ReadCopyLine, which splits it at raw tabs before it
 * undoes any escape; that works because a tab inside a value arrives escaped.
 */
#include "host/pg/pg_copy.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace host::detail {
namespace {

void AppendText(std::string& line, std::string_view text) {
  // Start of the run not yet copied. For a, tab, b the loop stops at i = 1, appends "a" and the
  // two characters \t, and sets plain to 2; the append after the loop adds "b".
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
  // The bound keeps the cast within long long, whose maximum is about 9.22e18. NaN and the
  // infinities fail it and take the floating-point form.
  const bool whole = std::fabs(d) < 9e18 && d == std::trunc(d);
  const auto end = whole ? std::to_chars(buf, buf + sizeof buf, static_cast<long long>(d)).ptr
                         : std::to_chars(buf, buf + sizeof buf, d).ptr;
  line.append(buf, end);
}

// The character an escape "\\c" of COPY's text form stands for.
char EscapedChar(char c) {
  switch (c) {
    case 'b':
      return '\b';
    case 'f':
      return '\f';
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 't':
      return '\t';
    case 'v':
      return '\v';
    default:
      return c;
  }
}

// Appends field to scratch without its escapes.
void AppendUnescaped(std::string& scratch, std::string_view field) {
  // Taking both characters of an escape at once makes two backslashes and an n read as a backslash
  // and an n, not as a newline. A lone backslash at the end stays as it is.
  for (std::size_t i = 0; i < field.size(); ++i)
    scratch += field[i] == '\\' && i + 1 < field.size() ? EscapedChar(field[++i]) : field[i];
}

}  // namespace

void ReadCopyLine(std::string_view line, const std::vector<PgKind>& kinds, std::string& scratch,
                  StreamedRow& row) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  row.resize(kinds.size());
  scratch.clear();
  // Texts with escapes go to scratch; their views are set once it has stopped growing.
  struct Unescaped {
    std::size_t cell, at, size;
  };
  std::vector<Unescaped> moved;
  std::size_t start = 0;
  for (std::size_t c = 0; c < kinds.size(); ++c) {
    // The last field has no tab after it, so npos is cut to the line's length.
    const std::size_t tab = std::min(line.find('\t', start), line.size());
    const std::string_view field = line.substr(std::min(start, line.size()), tab - start);
    start = tab + 1;
    // Tested before unescaping: a text that itself reads \N arrives with its backslash doubled, so
    // it is not taken for NULL.
    if (field == "\\N") {
      row[c] = {};
    } else if (kinds[c] != PgKind::Text) {
      row[c] = {
          Cell::Kind::Number, PgNumber(field.data(), static_cast<int>(field.size()), kinds[c]), {}};
    } else if (field.find('\\') == std::string_view::npos) {
      // This view points into line itself, so the cell holds only while the caller keeps the
      // line's buffer.
      row[c] = {Cell::Kind::Text, 0, field};
    } else {
      const std::size_t at = scratch.size();
      AppendUnescaped(scratch, field);
      moved.push_back({c, at, scratch.size() - at});
      row[c] = {Cell::Kind::Text, 0, {}};
    }
  }
  for (const Unescaped& m : moved)
    row[m.cell].text = std::string_view(scratch).substr(m.at, m.size);
}

void AppendCopyRow(std::string& line, const platform::ValueArray::Row& row) {
  using Kind = platform::Value::Kind;
  bool first = true;
  for (const platform::Value& v : row) {
    if (!first) line += '\t';
    first = false;
    switch (v.kind()) {
      // Both become NULL, while a text of length zero is written as an empty field and so stays
      // distinct.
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
