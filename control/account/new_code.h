// The next free account code beside or below a given code, within one base category.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {
class Database;
class CodeRuleCalc;
}  // namespace host

namespace QVN_J_RWT {

inline constexpr std::string_view kMsgNoRoomForCode = " 已经没有空间容纳新的编码!";

// " 本软件仅支持" + levels + "级编码!": a sub-account below the deepest level.
std::string DeepestLevelMessage(int levels);

struct NewCode {
  std::string code;     // the proposed code when refusal is ""
  std::string refusal;  // "" or the notice (message level 2) that there is none
};

// The next code at the level of old_code (sub false: a sibling, same parent) or one level
// below it (sub true: a child). Codes are counted among the accounts of base category
// base only. The highest existing code at the target length has its last segment
// incremented, keeping the segment's width with leading zeros; a last segment of nines
// only gives kMsgNoRoomForCode. Without such a code the first one is the prefix followed
// by 1 padded with zeros. An unusable rule gives its CodeRuleProblem; a sub request below
// a code of no level gives the rule's level message; one below the deepest level gives
// DeepestLevelMessage. Reads the store afresh on every call. Throws StoreError when the
// query fails.
NewCode NextCode(host::Database& db, host::CodeRuleCalc& calc, std::string_view rule,
                 std::string_view old_code, int32_t base, bool sub);

// The statement finding the highest code of length target_len beginning with prefix in
// base category base: the Jet form (the accounts joined with their category, first row
// sorted by code descending; no row when there is none) or the other (the maximum, one
// column 科目编码, null when there is none). Both take the highest code of each category
// of the base category through the index on (科目类别ID, length(科目编码), 科目编码), so
// neither reads every code of the level; the answer is the highest matching code in byte
// order, whatever its characters.
std::string HighestCodeSql(std::string_view prefix, int target_len, int32_t base, bool jet);

}  // namespace QVN_J_RWT
