#include "control/account/new_code.h"

#include <string>

#include "control/account/code_prefix.h"
#include "control/account/code_rule.h"
#include "control/account/dialect.h"
#include "control/account/sql_literal.h"
#include "control/account/store_query.h"
#include "host/CodeRuleCalc.h"
#include "platform/text.h"

namespace QVN_J_RWT {
namespace {

// Where the new code goes: prefix, target length and the level length of the prefix.
struct Target {
  std::string prefix;
  int length = 0;
  int prefix_length = 0;
};

std::string Padded(long long n, int width) {
  std::string digits = std::to_string(n);
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width - static_cast<int>(digits.size())), '0');
  return digits;
}

// The highest code with its last segment (the characters after prefix_length) plus one,
// or "" when the segment has no room for it.
std::string Incremented(std::string_view highest, const Target& t) {
  const int width = t.length - t.prefix_length;
  const std::string segment = platform::Mid(highest, t.prefix_length + 1);
  const auto next = static_cast<long long>(platform::NumericValue(segment)) + 1;
  std::string tail = Padded(next, width);
  if (width <= 0 || static_cast<int>(tail.size()) > width) return "";
  return platform::Left(highest, t.prefix_length) + tail;
}

platform::Value HighestCode(host::Database& db, const Target& t, int32_t base) {
  const bool jet = IsJet(db);
  const std::string sql = HighestCodeSql(t.prefix, t.length, base, jet);
  if (!jet) return QueryScalar(db, sql);
  auto row = QueryFirstRow(db, sql);
  return row ? (*row)[0] : platform::Value::Null();
}

// Why a code of no level (which has no place for accounts below it) gets no sub-account:
// the code rule's level message, "编码长度不对" for a code that fits only once trimmed.
std::string NoLevelMessage(std::string_view code, std::string_view rule) {
  std::string message = CheckCodeLevel(code, rule).message;
  return message.empty() ? std::string(kMsgCodeLengthWrong) : message;
}

// The highest code of length target_len beginning with prefix among the accounts of the
// category row B (a correlated subquery; null when the category has none). The index on
// (科目类别ID, length(科目编码), 科目编码) answers it with one seek, so the search costs a
// seek per category of the base category rather than a read of every code of the level.
std::string CategoryHighestCode(std::string_view prefix, int target_len) {
  return "(select max(科目编码) from qvnkjkm where 科目类别ID=B.类别编号 and " +
         CodeBeginsWith(prefix) + " and len(科目编码)=" + SqlNumber(target_len) + ")";
}

}  // namespace

std::string DeepestLevelMessage(int levels) {
  return " 本软件仅支持" + std::to_string(levels) + "级编码!";
}

std::string HighestCodeSql(std::string_view prefix, int target_len, int32_t base, bool jet) {
  const std::string highest = CategoryHighestCode(prefix, target_len);
  if (jet) {
    return "select A.科目编码 from qvnkmlb B inner join qvnkjkm A on A.科目类别ID=B.类别编号"
           " where B.基类编号=" +
           SqlNumber(base) + " and A.科目编码=" + highest + " order by 科目编码 desc";
  }
  return "select max(科目编码) as 科目编码 from (select " + highest +
         " as 科目编码 from qvnkmlb B where B.基类编号=" + SqlText(std::to_string(base)) + ") as T";
}

NewCode NextCode(host::Database& db, host::CodeRuleCalc& calc, std::string_view rule,
                 std::string_view old_code, int32_t base, bool sub) {
  if (std::string problem = CodeRuleProblem(rule); !problem.empty()) return {"", problem};
  const std::string r(rule);
  const std::string c(old_code);
  Target t;
  if (sub) {
    const int k = calc.CodeLevel(c, r);
    if (k == 0) return {"", NoLevelMessage(c, r)};
    const int levels = static_cast<int>(platform::CharLength(rule));
    if (k >= levels) return {"", DeepestLevelMessage(levels)};
    t = {c, calc.LevelLength(static_cast<int16_t>(k + 1), r),
         calc.LevelLength(static_cast<int16_t>(k), r)};
  } else {
    std::string p = calc.ParentCode(c, r);
    const int k = calc.CodeLevel(p, r);
    t = {std::move(p), static_cast<int>(platform::CharLength(c)),
         calc.LevelLength(static_cast<int16_t>(k), r)};
  }
  const platform::Value highest = HighestCode(db, t, base);
  if (highest.IsNull() || highest.IsEmpty())
    return {t.prefix + Padded(1, t.length - t.prefix_length), ""};
  std::string next = Incremented(highest.ToText(), t);
  if (next.empty()) return {"", std::string(kMsgNoRoomForCode)};
  return {std::move(next), ""};
}

}  // namespace QVN_J_RWT
