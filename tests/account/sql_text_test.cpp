// Client text enters SQL only as a literal with its quotes doubled; statements built from
// the fixed pieces stay exactly as the store expects them.
#include <gtest/gtest.h>

#include "control/account/dialect.h"
#include "control/account/load_query.h"
#include "control/account/sql_literal.h"

namespace QVN_J_RWT {
namespace {

TEST(SqlText, DoublesEveryQuoteAndNothingElse) {
  struct Case {
    std::string_view in, out;
  } cases[] = {
      {"", "''"},
      {"库存现金", "'库存现金'"},
      {"O'Neil", "'O''Neil'"},
      {"''", "''''''"},
      {"'; drop table qvnkjkm; --", "'''; drop table qvnkjkm; --'"},
      {"a\\b\"c", "'a\\b\"c'"},
  };
  for (const auto& c : cases) EXPECT_EQ(SqlText(c.in), c.out) << c.in;
}

TEST(SqlNumber, WritesPlainDecimal) {
  EXPECT_EQ(SqlNumber(-1), "-1");
  EXPECT_EQ(SqlNumber(111), "111");
  EXPECT_EQ(SqlNumber(int64_t{1} << 40), "1099511627776");
}

TEST(LoadQuery, EndsWithTheBaseCategoryFilterAndOrder) {
  std::string all = BuildLoadQuery(100, false);
  std::string used = BuildLoadQuery(300, true);
  EXPECT_TRUE(all.starts_with("select 科目编码,科目名称,助忆词,余额方向,"));
  EXPECT_TRUE(all.ends_with(" where 基类编号=100 order by 科目编码"));
  EXPECT_TRUE(used.ends_with(" where 基类编号=300 and 是否使用=1 order by 科目编码"));
  EXPECT_NE(all.find("'' as Status,是否期末调汇"), std::string::npos);
  EXPECT_NE(all.find(" left join qvnhsbbzl E on A.核算币别种类ID=E.编号 where"), std::string::npos);
}

TEST(Dialect, OnlyTheExactTextJetSelectsJet) {
  EXPECT_TRUE(IsJetDriver(platform::Value("jet")));
  EXPECT_FALSE(IsJetDriver(platform::Value("Jet")));
  EXPECT_FALSE(IsJetDriver(platform::Value("JET")));
  EXPECT_FALSE(IsJetDriver(platform::Value("jet ")));
  EXPECT_FALSE(IsJetDriver(platform::Value("sqlserver")));
  EXPECT_FALSE(IsJetDriver(platform::Value()));
  EXPECT_EQ(DeleteFrom(true, "qvnkjkm"), "DELETE FROM qvnkjkm");
  EXPECT_EQ(DeleteFrom(false, "qvnkjkm"), "DELETE qvnkjkm");
}

}  // namespace
}  // namespace QVN_J_RWT
