// The code-rule functions on arbitrary codes and rules: the level check of the edit form
// (CheckCodeLevel) and the host's CodeRuleCalc. Both must agree with each other and with
// the relations their contracts state, for any code and any rule.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "control/account/code_rule.h"
#include "fuzz_check.h"
#include "host/CodeRuleCalc.h"
#include "platform/text.h"

namespace {

using fuzz::Check;

void CheckCalc(const host::CodeRuleCalc& calc, const std::string& code, const std::string& rule) {
  const int16_t level = calc.CodeLevel(code, rule);
  const std::string parent = calc.ParentCode(code, rule);
  Check(level >= 0 && level <= host::CodeRuleCalc::kMaxLevels, "CodeLevel outside 0..5");
  Check(code.compare(0, parent.size(), parent) == 0, "ParentCode is not a prefix of the code");
  if (level == 0) {
    Check(parent.empty(), "a code of no level has a parent");
    return;
  }
  const auto length = static_cast<long>(platform::CharLength(code));
  Check(calc.LevelLength(level, rule) == length, "LevelLength(CodeLevel(c)) != length of c");
  for (int16_t below = 1; below < level; ++below)
    Check(calc.LevelLength(below, rule) != length, "CodeLevel is not the smallest level");
  Check(parent == platform::Left(code, calc.LevelLength(static_cast<int16_t>(level - 1), rule)),
        "ParentCode is not the first L(level - 1) characters");
}

void CheckLevelCheck(const host::CodeRuleCalc& calc, const std::string& code,
                     const std::string& rule) {
  const QVN_J_RWT::CodeLevelCheck got = QVN_J_RWT::CheckCodeLevel(code, rule);
  if (got.level == 0) {
    Check(got.message == QVN_J_RWT::kMsgCodeLengthWrong ||
              got.message == QVN_J_RWT::kMsgOnlyFiveLevels,
          "a refused code without one of the two messages");
  } else {
    Check(got.message.empty(), "an accepted code with a message");
    Check(got.level <= QVN_J_RWT::kMaxCodeLevels, "level above five");
  }
  // On a trimmed, non-empty code the check and the host's arithmetic name the same level.
  const std::string trimmed = platform::Trim(code);
  if (!trimmed.empty())
    Check(got.level == calc.CodeLevel(trimmed, rule), "the two level answers differ");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string rule = in.ConsumeRandomLengthString(12);
  const std::string code = in.ConsumeRemainingBytesAsString();
  const host::CodeRuleCalc calc;
  CheckCalc(calc, code, rule);
  CheckLevelCheck(calc, code, rule);
  for (int16_t level = -1; level <= 7; ++level) (void)calc.LevelLength(level, rule);
  return 0;
}
