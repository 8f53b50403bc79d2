#include "control/account/code_rule.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/CodeRuleCalc.h"
#include "platform/text.h"

namespace QVN_J_RWT {

std::string AllowedLengths(std::string_view rule) {
  const host::CodeRuleCalc calc;
  std::string lengths;
  int last = 0;
  for (int16_t i = 1; i <= kMaxCodeLevels; ++i) {
    const int sum = calc.LevelLength(i, rule);
    if (sum == last) continue;  // a level that adds nothing gives no new length
    if (!lengths.empty()) lengths += '/';
    lengths += std::to_string(sum);
    last = sum;
  }
  return lengths;
}

std::string CodeLengthWrongMessage(std::string_view rule) {
  return std::string(kMsgCodeLengthWrong) + "（编码规则允许的长度：" + AllowedLengths(rule) + "）";
}

CodeLevelCheck CheckCodeLevel(std::string_view code, std::string_view rule) {
  const auto n = static_cast<int>(platform::CharLength(platform::Trim(code)));
  // The running sums are the host's level lengths, so the check and CodeRuleCalc count
  // the rule's characters the same way (a multi-byte non-digit is one character, 0).
  const host::CodeRuleCalc calc;
  for (int16_t i = 1; i <= kMaxCodeLevels; ++i) {
    const int sum = calc.LevelLength(i, rule);
    if (n == sum) return {i, ""};
    if (n < sum) return {0, std::string(kMsgCodeLengthWrong)};
  }
  return {0, std::string(kMsgOnlyFiveLevels)};
}

std::string CodeRuleProblem(std::string_view rule) {
  const bool anyNonZero = rule.find_first_not_of('0') != std::string_view::npos;
  if (platform::IsAllDigits(rule) && anyNonZero) return "";
  return "编码规则“" + platform::ShownText(rule) + "”不可用：编码规则只能由数字组成，且至少有一位不为0";
}

std::string NewStoreCodeRuleProblem(std::string_view rule) {
  const bool levels_fit = !rule.empty() && rule.size() <= static_cast<std::size_t>(kMaxCodeLevels);
  if (levels_fit && rule.find_first_not_of("123456789") == std::string_view::npos) return "";
  return "编码规则“" + platform::ShownText(rule) +
         "”不可用：新账套的编码规则为 1 至 5 级，每级的长度是 1 至 9 的一位数字";
}

}  // namespace QVN_J_RWT
