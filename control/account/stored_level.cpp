/*
 * Accepts a stored level only when it is usable, otherwise derives one from the code, and words
 * the notice that names the accounts concerned.
 */
#include "control/account/stored_level.h"

#include "host/CodeRuleCalc.h"
#include "platform/text.h"

namespace QVN_J_RWT {
namespace {

// How many codes the notice names, and how many characters of each it shows.
constexpr std::size_t kCodesNamed = 5;
constexpr long kCodeCharsShown = 24;

// The stored level when it is usable, else 0.
int UsableStoredLevel(const platform::Value& stored) {
  if (stored.IsNumber()) {
    const double n = stored.ToNumber();
    // Comparing instead of casting keeps 2.5, NaN or a huge number from being converted to an int:
    // they equal no level and give 0.
    for (int level = 1; level <= kDeepestStoredLevel; ++level)
      if (n == level) return level;
    return 0;
  }
  if (!stored.IsText()) return 0;
  const std::string_view text = stored.TextRef();
  // The text "3" gives 3; "03", "6" or an empty text gives 0.
  return text.size() == 1 && text[0] >= '1' && text[0] <= '0' + kDeepestStoredLevel ? text[0] - '0'
                                                                                    : 0;
}

}  // namespace

RowLevel LevelOfStoredRow(const platform::Value& stored, std::string_view code,
                          std::string_view rule) {
  if (const int level = UsableStoredLevel(stored); level > 0) return {level, false};
  const int by_code = host::CodeRuleCalc().CodeLevel(code, rule);
  return {by_code > 0 ? by_code : 1, true};
}

std::string WrongLevelNotice(const std::vector<std::string>& codes) {
  if (codes.empty()) return "";
  std::string named;
  for (std::size_t i = 0; i < codes.size() && i < kCodesNamed; ++i) {
    if (i > 0) named += "、";
    const std::string shown = platform::Left(codes[i], kCodeCharsShown);
    named += shown.size() < codes[i].size() ? shown + "…" : shown;
  }
  // Seven codes give five names and then 等共7个科目: the number is the total, not the rest.
  if (codes.size() > kCodesNamed) named += " 等共" + std::to_string(codes.size()) + "个科目";
  return "以下科目的级次不在1到5之间，已按编码长度显示：" + named;
}

}  // namespace QVN_J_RWT
