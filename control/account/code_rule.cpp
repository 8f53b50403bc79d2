#include "control/account/code_rule.h"

#include "platform/text.h"

namespace QVN_J_RWT {
namespace {

int DigitAt(std::string_view rule, int level) {
  if (static_cast<std::size_t>(level) > rule.size()) return 0;
  char c = rule[static_cast<std::size_t>(level - 1)];
  return (c >= '0' && c <= '9') ? c - '0' : 0;
}

}  // namespace

CodeLevelCheck CheckCodeLevel(std::string_view code, std::string_view rule) {
  const auto n = static_cast<int>(platform::CharLength(platform::Trim(code)));
  int sum = 0;
  for (int i = 1; i <= kMaxCodeLevels; ++i) {
    sum += DigitAt(rule, i);
    if (n == sum) return {i, ""};
    if (n < sum) return {0, std::string(kMsgCodeLengthWrong)};
  }
  return {0, std::string(kMsgOnlyFiveLevels)};
}

}  // namespace QVN_J_RWT
