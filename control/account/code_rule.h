// The level check of an account code against the code rule (编码规则): a text of digits,
// one per level, each the number of characters that level adds to a code ("23222" gives
// codes of 2, 5, 7, 9 and 11 characters). A non-digit character, or a position beyond the
// rule, counts as 0. Parent codes and level lengths come from the host's CodeRuleCalc.
#pragma once

#include <string>
#include <string_view>

namespace QVN_J_RWT {

// Validation accepts at most this many levels.
inline constexpr int kMaxCodeLevels = 5;

inline constexpr std::string_view kMsgCodeLengthWrong = "编码长度不对";
inline constexpr std::string_view kMsgOnlyFiveLevels = "本软件仅支持五级编码";

// Result of checking a code's length against the rule.
struct CodeLevelCheck {
  int level = 0;  // 1..5 when the code fits a level, else 0
  // "" when it fits; otherwise kMsgCodeLengthWrong or kMsgOnlyFiveLevels.
  std::string message;
};

// The code lengths the rule's first five levels give, in order, each once, joined by '/'
// ("4/6/8/10" for "4222"; "" for a rule without a non-zero digit).
std::string AllowedLengths(std::string_view rule);
// kMsgCodeLengthWrong followed by the lengths the rule allows, as the edit form says it:
// "编码长度不对（编码规则允许的长度：4/6/8/10）".
std::string CodeLengthWrongMessage(std::string_view rule);

// The level algorithm: blanks around the code are removed; with n its length in
// characters and S the running sum of the first i digits (i = 1..5), the level is the
// first i with n == S; n < S first gives "编码长度不对"; no match in five steps gives
// "本软件仅支持五级编码" (also for an empty rule and an over-long code).
CodeLevelCheck CheckCodeLevel(std::string_view code, std::string_view rule);

// Whether a rule text can be used at all: it must consist of ASCII digits only and hold at
// least one non-zero digit (so "", "0", "000" and "abc" are refused; "40222" and "422222"
// are usable, their zero digit and sixth level keep the arithmetic above). Answers "" when
// the rule is usable; otherwise a level-2 message that names the rule (a long rule is
// shortened in the message, a control character shown as '?').
std::string CodeRuleProblem(std::string_view rule);

// Whether a rule may be given to a new store: one to kMaxCodeLevels levels, each one digit
// of 1 to 9 ("4222", "23222", "1"), so every level can be reached and used. Answers "" when
// it may; otherwise a message naming the rule as CodeRuleProblem does. Stored rules of
// existing stores are read with CodeRuleProblem, which stays more lenient.
std::string NewStoreCodeRuleProblem(std::string_view rule);

}  // namespace QVN_J_RWT
