// HighestCodeSql on random stores against a direct reading of the same accounts, the plan
// of its statement on each engine, and the first-level NextCode cases that depend on which
// code is the highest one: gaps, nines, codes of other lengths, codes that are not digits.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "control/account/new_code.h"
#include "control/account/sql_literal.h"
#include "control/account/store_query.h"
#include "control/account/thread_objects.h"
#include "host/CodeRuleCalc.h"
#include "host/Recordset.h"
#include "platform/text.h"
#include "platform/utf8.h"
#include "support/editform_store.h"

namespace {

using QVN_J_RWT::HighestCodeSql;

struct Account {
  std::string code;
  int category = 0;
};

struct Category {
  int id = 0;
  int base = 0;
};

// The store's answer: the first row's code (Jet form) or the maximum (the other form);
// nullopt when there is none.
std::optional<std::string> StoredHighest(host::Database& db, std::string_view prefix, int length,
                                         int base, bool jet) {
  const std::string sql = HighestCodeSql(prefix, length, base, jet);
  platform::Value v = platform::Value::Null();
  if (jet) {
    if (auto row = QVN_J_RWT::QueryFirstRow(db, sql)) v = (*row)[0];
  } else {
    v = QVN_J_RWT::QueryScalar(db, sql);
  }
  if (v.IsNull()) return std::nullopt;
  return v.ToText();
}

// The reference: every account read as it is, the highest code in byte order among those
// of the base category that begin with prefix (bytewise) and have length characters.
std::optional<std::string> ReferenceHighest(const std::vector<Account>& accounts,
                                            const std::vector<Category>& categories,
                                            std::string_view prefix, int length, int base) {
  std::optional<std::string> best;
  for (const Account& a : accounts) {
    const bool in_base = std::any_of(categories.begin(), categories.end(), [&](const Category& c) {
      return c.id == a.category && c.base == base;
    });
    if (!in_base || !a.code.starts_with(prefix)) continue;
    if (static_cast<int>(platform::CharLength(a.code)) != length) continue;
    if (!best || a.code > *best) best = a.code;
  }
  return best;
}

// Random charts: hierarchical codes (a stored code extended by one to three characters),
// mostly digits with many nines, some letters, Chinese characters, SQL wildcards and
// quotes; categories spread over the base categories, some accounts of a category that
// does not exist.
class RandomChart {
 public:
  explicit RandomChart(uint32_t seed) : rng_(seed) {
    for (int id = 1; id <= 7; ++id) categories_.push_back({id, 100 * Pick(1, 5)});
    while (accounts_.size() < 150) AddAccount();
  }
  const std::vector<Account>& accounts() const { return accounts_; }
  const std::vector<Category>& categories() const { return categories_; }

  // The statements replacing the store's categories and accounts with this chart.
  std::vector<std::string> Statements() const {
    std::vector<std::string> sql = {"delete from qvnkjkm", "delete from qvnkmlb"};
    for (const Category& c : categories_)
      sql.push_back("insert into qvnkmlb (类别编号,科目类别,基类编号,记帐方向) values (" +
                    QVN_J_RWT::SqlNumber(c.id) + ",'c'," + QVN_J_RWT::SqlNumber(c.base) + ",'借')");
    std::string insert = "insert into qvnkjkm (科目ID,科目编码,科目名称,科目类别ID) values ";
    for (std::size_t i = 0; i < accounts_.size(); ++i)
      insert += (i ? "," : "") + std::string("(") + QVN_J_RWT::SqlNumber(i + 1) + "," +
                QVN_J_RWT::SqlText(accounts_[i].code) + ",'x'," +
                QVN_J_RWT::SqlNumber(accounts_[i].category) + ")";
    sql.push_back(insert);
    return sql;
  }

  // A query: a prefix (empty, the beginning of a stored code, or a stray text), a target
  // length near the prefix's and a base category (600 has no category).
  struct Query {
    std::string prefix;
    int length = 0;
    int base = 0;
  };
  Query NextQuery() {
    Query q;
    const int kind = Pick(0, 9);
    if (kind >= 4 && kind <= 8) {
      const std::vector<char32_t> cps = platform::CodePoints(accounts_[Index()].code);
      std::string prefix;
      const int keep = Pick(1, static_cast<int>(cps.size()));
      for (int i = 0; i < keep; ++i) prefix += platform::Utf8Of(cps[static_cast<std::size_t>(i)]);
      q.prefix = prefix;
    } else if (kind == 9) {
      q.prefix = Piece(Pick(1, 3));
    }
    q.length = static_cast<int>(platform::CharLength(q.prefix)) + Pick(kind == 0 ? 0 : 1, 4);
    q.base = 100 * Pick(1, 6);
    return q;
  }

 private:
  int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  std::size_t Index() {
    return static_cast<std::size_t>(Pick(0, static_cast<int>(accounts_.size()) - 1));
  }

  std::string Piece(int chars) {
    static const std::vector<std::string> kChars = {"0", "1",  "2", "5", "9", "9", "9", "A",
                                                    "z", "科", "%", "_", "'", "*", " "};
    std::string s;
    for (int i = 0; i < chars; ++i)
      s += kChars[static_cast<std::size_t>(Pick(0, static_cast<int>(kChars.size()) - 1))];
    return s;
  }

  void AddAccount() {
    const bool child = !accounts_.empty() && Pick(0, 2) > 0;
    const std::string code = (child ? accounts_[Index()].code : "") + Piece(Pick(1, 3));
    for (const Account& a : accounts_)
      if (a.code == code) return;
    accounts_.push_back({code, Pick(0, 8)});  // 0 and 8: categories that do not exist
  }

  std::mt19937 rng_;
  std::vector<Account> accounts_;
  std::vector<Category> categories_;
};

class HighestCodeTest : public ::testing::TestWithParam<testsupport::StoreCase> {
 protected:
  bool Jet() const { return std::string(GetParam().driver) == "jet"; }
  testsupport::EditFormStore store{GetParam()};
};

TEST_P(HighestCodeTest, EqualsTheHighestMatchingCodeOnRandomCharts) {
  for (uint32_t seed = 1; seed <= 5; ++seed) {
    RandomChart chart(seed);
    for (const std::string& sql : chart.Statements()) store.Exec(sql);
    for (int i = 0; i < 60; ++i) {
      const RandomChart::Query q = chart.NextQuery();
      EXPECT_EQ(StoredHighest(store.Db(), q.prefix, q.length, q.base, Jet()),
                ReferenceHighest(chart.accounts(), chart.categories(), q.prefix, q.length, q.base))
          << "seed " << seed << " prefix '" << q.prefix << "' length " << q.length << " base "
          << q.base;
    }
  }
}

// The plan of the first-level search (the prefix selects nothing): the index on category,
// length and code, and no full read of the account table. PostgreSQL is asked with
// sequential scans priced out, as the demo store is too small for its planner to prefer
// an index on its own: the question is whether the statement can use it.
TEST_P(HighestCodeTest, FirstLevelSearchIsServedByTheCategoryLengthIndex) {
  const bool pg = GetParam().engine == testsupport::Engine::PostgreSQL;
  if (pg) store.Exec("set enable_seqscan = off");
  const std::string sql = HighestCodeSql("", 4, 100, Jet());
  host::Recordset plan =
      store.Db().CreateCommand(pg ? "explain " + sql : "explain query plan " + sql).OpenRecordset();
  ASSERT_EQ(store.Db().LastError().Description(), "");
  std::string details;
  for (; !plan.IsEOF(); plan.MoveNext()) details += plan.Fields(pg ? 0 : 3).Value().ToText() + "\n";
  EXPECT_NE(details.find("qvnkjkm_类别编码长度"), std::string::npos) << details;
  EXPECT_EQ(details.find(pg ? "Seq Scan on qvnkjkm" : "SCAN qvnkjkm"), std::string::npos)
      << details;
  if (pg) {
    EXPECT_NE(details.find("length("), std::string::npos) << details;
  } else {
    EXPECT_NE(details.find("(科目类别ID=? AND <expr>=?"), std::string::npos) << details;
  }
}

// First-level NextCode in a store of only these codes (category 1, base 100, unless
// marked "@5": category 5 of base 200), rule 4222, beside the account 1001.
struct FirstLevelCase {
  const char* name;
  std::vector<std::string> codes;
  const char* code;
  const char* refusal;
};

class FirstLevelNextCodeTest
    : public ::testing::TestWithParam<std::tuple<testsupport::StoreCase, FirstLevelCase>> {};

TEST_P(FirstLevelNextCodeTest, FollowsTheHighestCodeOfTheLevel) {
  const auto& [store_case, c] = GetParam();
  testsupport::EditFormStore store(store_case);
  store.Exec("delete from qvnkjkm");
  int id = 0;
  for (const std::string& entry : c.codes) {
    const bool other = entry.ends_with("@5");
    const std::string code = other ? entry.substr(0, entry.size() - 2) : entry;
    store.Exec("insert into qvnkjkm (科目ID,科目编码,科目名称,科目类别ID) values (" +
               QVN_J_RWT::SqlNumber(++id) + "," + QVN_J_RWT::SqlText(code) + ",'x'," +
               (other ? "5" : "1") + ")");
  }
  const QVN_J_RWT::NewCode n = QVN_J_RWT::NextCode(store.Db(), *QVN_J_RWT::Thread().CodeRuleCalc,
                                                   "4222", "1001", 100, false);
  EXPECT_EQ(n.code, c.code);
  EXPECT_EQ(n.refusal, c.refusal);
}

constexpr const char* kNoRoom = " 已经没有空间容纳新的编码!";

const FirstLevelCase kFirstLevelCases[] = {
    {"GapsAreNotFilled", {"1001", "1005", "100501"}, "1006", ""},
    {"NoCodeOfTheLevel", {"10", "100101"}, "0001", ""},
    {"NinesHaveNoRoom", {"1001", "9999"}, "", kNoRoom},
    {"NinesOfAnotherBaseDoNotCount", {"1001", "9999@5", "2001@5"}, "1002", ""},
    {"LongerAndShorterCodesDoNotCount", {"1001", "99999", "999", "1002"}, "1003", ""},
    {"LettersSortAboveDigits", {"1001", "10A1"}, "0011", ""},
    {"ChineseSortsAboveLetters", {"1001", "AAAA", "科目一二"}, "0001", ""},
    {"LengthCountsCharactersNotBytes", {"1001", "科1"}, "1002", ""},
    {"QuoteAndWildcardAreLiteral", {"1001", "9'%_", "1%"}, "0010", ""},
};

INSTANTIATE_TEST_SUITE_P(Stores, HighestCodeTest, testsupport::EveryStore(),
                         testsupport::StoreCaseName);

INSTANTIATE_TEST_SUITE_P(Cases, FirstLevelNextCodeTest,
                         ::testing::Combine(testsupport::EveryStore(),
                                            ::testing::ValuesIn(kFirstLevelCases)),
                         [](const auto& info) {
                           return testsupport::StoreCaseName(
                                      {std::get<0>(info.param), info.index}) +
                                  "_" + std::get<1>(info.param).name;
                         });

}  // namespace
