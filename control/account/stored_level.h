// The level of a stored account, with its stored 级次 treated as outside data: a store
// written by another program may hold 0, a negative number, a huge one, a fraction or text
// there. Every reader of 级次 (the control's trees, the text demo, the chart report) takes
// the level from here, so none of them loops or allocates by the stored value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Value.h"

namespace QVN_J_RWT {

// The deepest level a stored account can be shown at.
inline constexpr int kDeepestStoredLevel = 5;

struct RowLevel {
  int level = 1;              // 1..kDeepestStoredLevel
  bool stored_wrong = false;  // the stored 级次 was not a whole number from 1 to 5
};

// The stored 级次 when it is a whole number from 1 to 5 (a number, or a text of exactly
// that one digit); otherwise the level the code's length gives under the rule, or 1 (the
// top) when the code fits no level, with stored_wrong set.
RowLevel LevelOfStoredRow(const platform::Value& stored, std::string_view code,
                          std::string_view rule);

// The level-2 notice naming accounts whose stored 级次 was wrong: the first few codes (each
// shortened when long) and, when there are more, how many in all. "" for no codes.
std::string WrongLevelNotice(const std::vector<std::string>& codes);

}  // namespace QVN_J_RWT
