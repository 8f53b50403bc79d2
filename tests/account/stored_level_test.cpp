// The level of a stored account when its stored 级次 cannot be trusted, and the notice
// that names such accounts.
#include "control/account/stored_level.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::Value;
using QVN_J_RWT::LevelOfStoredRow;
using QVN_J_RWT::WrongLevelNotice;

struct Case {
  Value stored;
  const char* code;
  const char* rule;
  int level;
  bool wrong;
};

TEST(LevelOfStoredRow, TakesAStoredLevelFromOneToFiveElseTheCodesLevel) {
  const std::vector<Case> cases = {
      {Value(1), "1001", "4222", 1, false},
      {Value(5), "1001", "4222", 5, false},  // a right stored level is not second-guessed
      {Value("3"), "100201", "4222", 3, false},
      {Value(0), "100201", "4222", 2, true},
      {Value(-1), "10020101", "4222", 3, true},
      {Value(6), "1001", "4222", 1, true},
      {Value(2147483647), "1002010101", "4222", 4, true},
      {Value(2.5), "100201", "4222", 2, true},
      {Value("abc"), "100201", "4222", 2, true},
      {Value("2 "), "100201", "4222", 2, true},
      {Value("12"), "1001", "4222", 1, true},
      {Value::Null(), "100201", "4222", 2, true},
      {Value(0), "100", "4222", 1, true},     // a code of no level goes to the top
      {Value(0), "100201", "0", 1, true},     // as every code does under an unusable rule
      {Value(0), "100201", "4022", 3, true},  // the zero digit's level is never reached
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.stored.ToText() + " " + c.rule);
    const QVN_J_RWT::RowLevel r = LevelOfStoredRow(c.stored, c.code, c.rule);
    EXPECT_EQ(r.level, c.level);
    EXPECT_EQ(r.stored_wrong, c.wrong);
  }
}

TEST(WrongLevelNotice, NamesTheFirstFiveCodesAndHowManyInAll) {
  EXPECT_EQ(WrongLevelNotice({}), "");
  const std::string one = WrongLevelNotice({"1001"});
  EXPECT_NE(one.find("1001"), std::string::npos);
  EXPECT_EQ(one.find("共"), std::string::npos);
  const std::string many = WrongLevelNotice({"a1", "a2", "a3", "a4", "a5", "a6", "a7"});
  EXPECT_NE(many.find("a1、a2、a3、a4、a5 等共7个科目"), std::string::npos) << many;
  EXPECT_EQ(many.find("a6"), std::string::npos);
  const std::string long_code = WrongLevelNotice({std::string(40000, '9')});
  EXPECT_LT(long_code.size(), 200u);
  EXPECT_NE(long_code.find(std::string(24, '9') + "…"), std::string::npos);
}

}  // namespace
