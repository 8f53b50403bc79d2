/*
 * Accepts a text as a 32-bit number only if all of it, once trimmed, is one.
 */
#include "control/account/base_number.h"

#include <charconv>
#include <string>

#include "platform/text.h"

namespace QVN_J_RWT {

std::optional<int32_t> ParseWholeNumber(std::string_view text) {
  const std::string t = platform::Trim(text);
  if (t.empty()) return std::nullopt;
  const std::string_view all(t);
  const std::string_view digits = all.front() == '-' ? all.substr(1) : all;
  if (!platform::IsAllDigits(digits)) return std::nullopt;
  int32_t n = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  // Digits alone may still not fit: "2147483648" is out of range and gives nullopt.
  if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return n;
}

}  // namespace QVN_J_RWT
