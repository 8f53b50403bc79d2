/*
 * Decides whether a value counts as a set flag: booleans and numbers are judged directly, while
 * text is compared with two spellings of true and then parsed as a number.
 */
#include "host/ValueConverter.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/text.h"

namespace host {
namespace {

// True when the whole text (blanks around it aside) is a decimal number other than 0.
bool IsNonZeroNumber(std::string_view text) {
  const std::string t = platform::Trim(text);
  const char* first = t.data();
  const char* last = t.data() + t.size();
  // from_chars accepts a minus but no leading plus, so "+2" parses only with the sign skipped.
  if (first != last && *first == '+') ++first;
  double d = 0;
  auto [end, ec] = std::from_chars(first, last, d);
  // Requiring end == last rejects "12ab"; isfinite is needed because from_chars also reads "inf"
  // and "nan".
  return ec == std::errc() && end == last && first != last && std::isfinite(d) && d != 0;
}

}  // namespace

bool ValueConverter::IsTrue(const platform::Value& value) const {
  switch (value.kind()) {
    case platform::Value::Kind::Boolean:
      return value.AsBool();
    case platform::Value::Kind::Number:
      return value.ToNumber() != 0;
    case platform::Value::Kind::Text: {
      const std::string_view t = value.TextRef();
      return t == "true" || t == "True" || IsNonZeroNumber(t);
    }
    default:
      return false;
  }
}

}  // namespace host
