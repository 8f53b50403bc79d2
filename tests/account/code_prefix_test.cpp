// "Codes that begin with this code": the range's upper bound, the literal match on a real
// store under both dialects, and the code index serving it.
#include "control/account/code_prefix.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "control/account/sql_literal.h"
#include "support/editform_store.h"

namespace {

using QVN_J_RWT::CodeBeginsWith;
using QVN_J_RWT::CodePrefixSuccessor;
using QVN_J_RWT::SqlText;

struct SuccessorCase {
  std::string code;
  std::optional<std::string> next;
};

TEST(CodePrefixSuccessor, IsTheSmallestTextAfterEveryTextWithThePrefix) {
  const std::vector<SuccessorCase> cases = {
      {"1002", "1003"},
      {"1009", "100:"},
      {"10%", "10&"},
      {"1_", "1`"},
      {"\x7f", "\xc2\x80"},                // U+007F -> U+0080
      {"资", "赅"},                        // U+8D44 -> U+8D45
      {"\xed\x9f\xbf", "\xee\x80\x80"},    // U+D7FF -> U+E000, past the surrogates
      {"1\xf4\x8f\xbf\xbf", "2"},          // a last U+10FFFF is dropped
      {"\xf4\x8f\xbf\xbf", std::nullopt},  // nothing follows U+10FFFF
      {"", std::nullopt},                  // every text begins with ""
      {"a\xff", "b"},                      // not UTF-8: bytes, a 0xFF dropped
      {"\xff\xff", std::nullopt},
      {std::string("1\xc3", 2), "1\xc4"},  // a cut-off sequence
  };
  for (const SuccessorCase& c : cases) EXPECT_EQ(CodePrefixSuccessor(c.code), c.next) << c.code;
}

TEST(CodeBeginsWith, IsAByteOrderRangeOfLiterals) {
  EXPECT_EQ(CodeBeginsWith("1'0"),
            "(科目编码>='1''0' COLLATE BINARY and 科目编码<'1''1' COLLATE BINARY)");
  EXPECT_EQ(CodeBeginsWith(""), "(科目编码>='' COLLATE BINARY)");
}

TEST(AccountAndSubtree, TakesTheCodesBelowOnlyForACodeOfALevel) {
  using QVN_J_RWT::AccountAndSubtree;
  EXPECT_EQ(AccountAndSubtree("1001", "4222").Sql(), CodeBeginsWith("1001"));
  EXPECT_EQ(AccountAndSubtree("10%1", "4222").Sql(), CodeBeginsWith("10%1"));
  EXPECT_EQ(AccountAndSubtree("100", "4222").Sql(), "(科目编码='100')");
  EXPECT_EQ(AccountAndSubtree("", "4222").Sql(), "(科目编码='')");
  EXPECT_EQ(AccountAndSubtree("1001", "0").Sql(), "(科目编码='1001')");
  EXPECT_EQ(AccountAndSubtree("1001", "").Sql(), "(科目编码='1001')");
}

// Codes a hostile store may hold next to the demo chart: wildcards of both dialects,
// codes that are prefixes of system accounts, characters around the range's ends.
const std::vector<std::string> kStrangeCodes = {"%",
                                                "_",
                                                "*",
                                                "10%",
                                                "1_01",
                                                "1*",
                                                "10",
                                                "100",
                                                "1_",
                                                "[1]%",
                                                "1001%",
                                                "100_",
                                                "1\\",
                                                "1\\1",
                                                "资产",
                                                "资产01",
                                                "1\x7f",
                                                "1\xc2\x80",
                                                "1\xf4\x8f\xbf\xbf",
                                                "1\xf4\x8f\xbf\xbf\x31",
                                                "2"};

// True when the store keeps any bytes in a text (PostgreSQL takes only valid UTF-8).
bool TakesAnyBytes(const testsupport::StoreCase& c) {
  return c.engine == testsupport::Engine::SQLite;
}

// Texts that are not valid UTF-8, for the stores that keep them.
const std::vector<std::string> kInvalidUtf8Codes = {"1ÿ", "1Ã", "ÿ"};

class CodeBeginsWithStore : public ::testing::TestWithParam<testsupport::StoreCase> {
 protected:
  void SetUp() override {
    codes = kStrangeCodes;
    if (TakesAnyBytes(GetParam()))
      codes.insert(codes.end(), kInvalidUtf8Codes.begin(), kInvalidUtf8Codes.end());
    int id = 90000;
    for (const std::string& code : codes)
      store.Exec("insert into qvnkjkm (科目ID,科目编码,科目名称) values (" +
                 QVN_J_RWT::SqlNumber(++id) + "," + SqlText(code) + ",'x')");
  }
  std::multiset<std::string> Selected(const std::string& condition) {
    std::multiset<std::string> out;
    host::Recordset rs =
        store.Db().CreateCommand("select 科目编码 from qvnkjkm where " + condition).OpenRecordset();
    EXPECT_EQ(store.Db().LastError().Description(), "") << condition;
    for (; !rs.IsEOF(); rs.MoveNext()) out.insert(rs.Fields("科目编码").Value().ToText());
    return out;
  }
  testsupport::EditFormStore store{GetParam()};
  std::vector<std::string> codes;
};

TEST_P(CodeBeginsWithStore, SelectsExactlyTheCodesThatBeginWithTheCodeLiterally) {
  const std::multiset<std::string> all = Selected("1=1");
  std::vector<std::string> prefixes = codes;
  for (const char* demo : {"1001", "2221", "222101", "5", ""}) prefixes.emplace_back(demo);
  for (const std::string& prefix : prefixes) {
    std::multiset<std::string> expected;
    for (const std::string& code : all)
      if (code.starts_with(prefix)) expected.insert(code);
    EXPECT_EQ(Selected(CodeBeginsWith(prefix)), expected) << "prefix " << prefix;
  }
}

TEST_P(CodeBeginsWithStore, TheGridsChoiceIsTheStoresChoice) {
  const std::multiset<std::string> all = Selected("1=1");
  for (const char* rule : {"4222", "1", "0"}) {
    for (const std::string& code : codes) {
      const QVN_J_RWT::AccountAndSubtree acted(code, rule);
      std::multiset<std::string> expected;
      for (const std::string& candidate : all)
        if (acted.Holds(candidate)) expected.insert(candidate);
      EXPECT_EQ(Selected(acted.Sql()), expected) << "code " << code << " rule " << rule;
    }
  }
}

// The plan's details, one per line.
// On PostgreSQL sequential scans are switched off for the session first: on a table this
// small the planner would rightly read every row, and the question is whether the index
// can serve the condition at all.
std::string PlanOf(host::Database& db, testsupport::Engine engine, const std::string& sql) {
  const bool sqlite = engine == testsupport::Engine::SQLite;
  if (!sqlite) db.CreateCommand("set enable_seqscan = off").Execute();
  host::Recordset plan =
      db.CreateCommand((sqlite ? "explain query plan " : "explain ") + sql).OpenRecordset();
  std::string details;
  for (; !plan.IsEOF(); plan.MoveNext())
    details += plan.Fields(sqlite ? "detail" : "QUERY PLAN").Value().ToText() + "\n";
  return details;
}

TEST_P(CodeBeginsWithStore, TheCodeIndexServesTheRange) {
  const bool sqlite = GetParam().engine == testsupport::Engine::SQLite;
  for (const std::string& sql : {"select count(*) from qvnkjkm where " + CodeBeginsWith("10%"),
                                 "update qvnkjkm set 是否使用=0 where " + CodeBeginsWith("1_01"),
                                 "delete from qvnkjkm where " + CodeBeginsWith("*")}) {
    const std::string plan = PlanOf(store.Db(), GetParam().engine, sql);
    EXPECT_NE(plan.find(sqlite ? "SEARCH" : "Index"), std::string::npos) << sql << "\n" << plan;
    EXPECT_NE(plan.find("qvnkjkm_科目编码"), std::string::npos) << sql << "\n" << plan;
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, CodeBeginsWithStore, testsupport::EveryStore(),
                         testsupport::StoreCaseName);

}  // namespace
