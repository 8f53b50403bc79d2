// host::CodeRuleCalc — the arithmetic of the account code rule (编码规则): a text of digits,
// one per level, each the number of characters that level adds to a code. L(n), the
// length of a code at level n, is the sum of the first n digits (a non-digit counts as 0,
// a level beyond the rule's characters adds nothing); L(0) is 0. Lengths count characters
// (UTF-8), not bytes. Codes are taken as given (no trimming).
//
// Relations for every code c that is valid under the rule:
//   LevelLength(CodeLevel(c)) == length of c;  ParentCode(c) == the first
//   L(CodeLevel(c) - 1) characters of c, "" for a first-level code.
// A service: one per UI thread, stateless, so any thread may use its own copy.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

class CodeRuleCalc {
 public:
  // Levels a code can have.
  static constexpr int16_t kMaxLevels = 5;

  // The parent code: the first L(level - 1) characters; "" for a first-level code, for
  // the empty code and for a code whose length fits no level.
  std::string ParentCode(std::string_view code, std::string_view rule) const;
  // The smallest n from 1 to 5 with L(n) equal to the code's length; 0 for the empty code
  // and for a code whose length fits no level.
  int16_t CodeLevel(std::string_view code, std::string_view rule) const;
  // L(level); 0 for level 0 or less. Levels beyond five keep summing the rule's digits.
  int16_t LevelLength(int16_t level, std::string_view rule) const;
};

}  // namespace host
