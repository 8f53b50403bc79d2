#include "host/CodeRuleCalc.h"

#include "platform/text.h"

namespace host {
namespace {

// The sum of the digits of the rule's first `levels` characters (a non-digit adds 0; a
// UTF-8 continuation byte belongs to the character before it).
int DigitSum(std::string_view rule, int levels) {
  int sum = 0;
  int seen = 0;
  for (char ch : rule) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c & 0xC0) == 0x80) continue;
    if (seen++ == levels) break;
    if (c >= '0' && c <= '9') sum += c - '0';
  }
  return sum;
}

}  // namespace

int16_t CodeRuleCalc::LevelLength(int16_t level, std::string_view rule) const {
  return level <= 0 ? int16_t{0} : static_cast<int16_t>(DigitSum(rule, level));
}

int16_t CodeRuleCalc::CodeLevel(std::string_view code, std::string_view rule) const {
  const std::size_t length = platform::CharLength(code);
  if (length == 0) return 0;
  for (int16_t n = 1; n <= kMaxLevels; ++n)
    if (static_cast<std::size_t>(LevelLength(n, rule)) == length) return n;
  return 0;
}

std::string CodeRuleCalc::ParentCode(std::string_view code, std::string_view rule) const {
  const int16_t level = CodeLevel(code, rule);
  if (level <= 1) return {};
  return platform::Left(code, LevelLength(static_cast<int16_t>(level - 1), rule));
}

}  // namespace host
