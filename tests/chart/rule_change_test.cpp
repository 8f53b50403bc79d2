// Changing a store's code rule: the code arithmetic, the refusals that leave the store as it
// was, and random charts under random rule pairs on every engine (the tree, the levels and
// the ids stay, every code is the mapped one, a fault at any statement changes nothing).
#include "apps/chart/rule_change.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "apps/chart/chart_export.h"
#include "apps/chart/store_settings.h"
#include "chart_fixture.h"
#include "host/operation_log.h"
#include "platform/files.h"
#include "support/reliability_faults.h"
#include "support/store_cases.h"
#include "support/temp_dir.h"
#include "support/test_store.h"

namespace chart_test {
namespace {

using testsupport::StoreCase;
using testsupport::TestStore;

TEST(RecodeAccountCode, KeepsEachSegmentsNumberAtTheNewWidth) {
  struct Case {
    const char* code;
    const char* from;
    const char* to;
    const char* want;  // nullptr: cannot be re-coded
  } cases[] = {
      {"1002", "4222", "4322", "1002"},
      {"100201", "4222", "4322", "1002001"},
      {"10020101", "4222", "4322", "100200101"},
      {"100201", "4222", "42222", "100201"},  // a level added at the end
      {"1002001", "4322", "4222", "100201"},  // narrowing where it fits
      {"1002100", "4322", "4222", nullptr},   // 100 does not fit two digits
      {"10020101", "4222", "42", nullptr},    // more levels than the new rule
      {"100", "4222", "4322", nullptr},       // no level of the old rule
      {"1002a1", "4222", "4322", nullptr},    // not digits
      {"", "4222", "4322", nullptr},
      {"0001", "4222", "5222", "00001"},    // zeros are a number too
      {"100200", "4222", "4122", "10020"},  // 00 is the number 0, one digit wide
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.from + "→" + c.to);
    const std::optional<std::string> got = chart::RecodeAccountCode(c.code, c.from, c.to);
    if (c.want == nullptr) {
      EXPECT_FALSE(got.has_value()) << *got;
    } else {
      ASSERT_TRUE(got.has_value());
      EXPECT_EQ(*got, c.want);
    }
  }
}

// A store of the case whose chart is one the test makes: codes under rule, one account per
// line of `codes` (parents first), every account in 流动资产.
class RuleChange : public testing::TestWithParam<StoreCase> {
 protected:
  std::shared_ptr<host::Database> Store(const std::string& rule,
                                        const std::vector<std::string>& codes) {
    store_ = std::make_unique<TestStore>(GetParam().engine, TestStore::Place::File);
    EXPECT_EQ(chart::CreateStoreFromTemplate(store_->Target(), "empty", rule), "");
    auto db = store_->Open(GetParam().driver);
    std::string csv = "科目编码,科目名称,科目类别\n";
    for (const std::string& c : codes) csv += c + ",名" + c + ",流动资产\n";
    const chart::ImportResult r = chart::ImportChartText(db, csv, {});
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.rejected.empty()) << chart::FormatRejection(r.rejected.front());
    return db;
  }

  // 科目ID → every column but the code and the row version (the last), and 科目ID → code.
  static std::map<std::string, std::string> RowsById(host::Database& db, bool codes) {
    const platform::ValueArray a = QVN_J_RWT::QueryRows(db, "select * from qvnkjkm");
    std::map<std::string, std::string> out;
    for (int r = 0; r < a.Rows(); ++r) {
      std::string s;
      for (int c = 2; c + 1 < a.Cols(); ++c) s += a.At(c, r).ToText() + "|";
      out[a.At(0, r).ToText()] = codes ? a.At(1, r).ToText() : s;
    }
    return out;
  }

  std::string ExportText(host::Database& db) {
    const std::string path = dir_.File("chart.csv");
    EXPECT_EQ(chart::ExportChart(db, path), "");
    return platform::ReadWholeFile(path);
  }

  std::unique_ptr<TestStore> store_;
  testing_support::TempDir dir_;
};

TEST_P(RuleChange, WideningRecodesEveryAccountAndKeepsTheRest) {
  auto db = Store("4222", {"1002", "100201", "10020101", "100202"});
  const auto others = RowsById(*db, false);
  const chart::RuleChangeResult r = chart::ChangeCodeRule(*db, "4322");
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.plan.changed, 3u);
  EXPECT_EQ(chart::RuleChangeSummary(r.plan),
            "编码规则“4222”→“4322”：3 个科目编码改变（共 4 个科目）");
  const platform::ValueArray codes =
      QVN_J_RWT::QueryRows(*db, "select 科目编码 from qvnkjkm order by 科目编码");
  std::vector<std::string> got;
  for (int i = 0; i < codes.Rows(); ++i) got.push_back(codes.At(0, i).ToText());
  EXPECT_EQ(got, (std::vector<std::string>{"1002", "1002001", "100200101", "1002002"}));
  EXPECT_EQ(RowsById(*db, false), others);
  EXPECT_EQ(chart::ReadStoreCodeRule(*db).rule, "4322");
}

TEST_P(RuleChange, RefusalsNameTheCodesAndChangeNothing) {
  struct Case {
    const char* to;
    const char* message;
  } cases[] = {
      {"4122",
       "编码规则不能由“4222”改为“4122”：以下科目编码的某一级在新编码规则下位数不够："
       "100210、10021001、100211（共 3 个）"},
      {"42",
       "编码规则不能由“4222”改为“42”：新编码规则只有 2 级，以下科目编码的级次更多："
       "10021001（共 1 个）"},
      {"4022",
       "编码规则“4022”不可用：新账套的编码规则为 1 至 5 级，每级的长度是 1 至 9 的一位数字"},
      {"422222",
       "编码规则“422222”不可用：新账套的编码规则为 1 至 5 级，每级的长度是 1 至 9 的一位数字"},
  };
  auto db = Store("4222", {"1002", "100210", "100211", "10021001", "100201"});
  const auto before = RowsById(*db, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    const chart::RuleChangeResult r = chart::ChangeCodeRule(*db, c.to);
    EXPECT_EQ(r.error, c.message);
    EXPECT_EQ(RowsById(*db, true), before);
    EXPECT_EQ(chart::ReadStoreCodeRule(*db).rule, "4222");
  }
}

TEST_P(RuleChange, CodesOffTheCurrentRuleAreListedAndTheSameRuleIsNothingToDo) {
  auto db = Store("4222", {"1002", "100201"});
  ASSERT_EQ(
      QVN_J_RWT::RunStatement(*db, "update qvnkjkm set 科目编码='10020' where 科目编码='100201'"),
      "");
  const chart::RuleChangeResult off = chart::ChangeCodeRule(*db, "4322");
  EXPECT_EQ(off.error,
            "编码规则不能由“4222”改为“4322”：以下科目编码不符合现有编码规则：10020（共 1 个）");
  const chart::RuleChangeResult same = chart::ChangeCodeRule(*db, "4222");
  EXPECT_EQ(same.error, "");
  EXPECT_TRUE(same.plan.nothing_to_do);
  EXPECT_EQ(chart::RuleChangeSummary(same.plan), "编码规则已是“4222”，无需修改");
}

TEST_P(RuleChange, AFaultAtAnyStatementOrTheCommitChangesAllOrNothing) {
  auto db = Store("4222", {"1002", "100201", "10020101", "1122", "112201"});
  const auto before = RowsById(*db, true);
  ASSERT_EQ(chart::ChangeCodeRule(*db, "4333").error, "");
  const auto changed = RowsById(*db, true);
  ASSERT_EQ(chart::ChangeCodeRule(*db, "4222").error, "");
  ASSERT_EQ(RowsById(*db, true), before);
  // A fault the change cannot get past leaves the store as it was; one it reads past (the
  // settings read that falls back to the old rule, which is the rule here) leaves it whole.
  auto change_with = [&](std::shared_ptr<reliability::FaultPlan> plan) {
    db->Hooks(plan);
    const chart::RuleChangeResult r = chart::ChangeCodeRule(*db, "4333");
    db->Hooks(nullptr);
    if (!r.error.empty()) {
      EXPECT_EQ(RowsById(*db, true), before);
      EXPECT_EQ(chart::ReadStoreCodeRule(*db).rule, "4222");
      return plan->Fired();
    }
    EXPECT_EQ(RowsById(*db, true), changed);
    EXPECT_EQ(chart::ChangeCodeRule(*db, "4222").error, "");
    return plan->Fired();
  };
  int failed = 0;
  for (int nth = 1;; ++nth) {
    SCOPED_TRACE(nth);
    if (!change_with(
            std::make_shared<reliability::FaultPlan>(reliability::FaultAt::kStatement, nth)))
      break;
    ++failed;
  }
  EXPECT_GE(failed, 4);  // the reads, the two updates, the rule's statements
  change_with(std::make_shared<reliability::FaultPlan>(reliability::FaultAt::kCommit));
  EXPECT_EQ(RowsById(*db, true), before);
}

// A random chart under rule: first-level codes and sub-accounts, each segment a number that
// fits `fit` digits (so narrowing to that width stays possible).
std::vector<std::string> RandomChart(std::mt19937& rng, const std::string& rule,
                                     const std::vector<int>& fit) {
  std::vector<std::string> codes;
  std::vector<std::string> level{""};
  for (std::size_t l = 0; l < rule.size() && !level.empty(); ++l) {
    const int width = rule[l] - '0';
    std::vector<std::string> next;
    for (const std::string& parent : level) {
      const int children = l == 0 ? 4 : static_cast<int>(rng() % 4);
      long top = 1;
      for (int i = 0; i < std::min(width, fit[l]); ++i) top *= 10;
      std::set<long> used;
      for (int k = 0; k < children; ++k) {
        const long n = 1 + static_cast<long>(rng() % static_cast<unsigned>(top - 1));
        if (!used.insert(n).second) continue;
        std::string seg = std::to_string(n);
        seg.insert(0, static_cast<std::size_t>(width) - seg.size(), '0');
        if (l == 0) seg[0] = '1' + static_cast<char>(k % 5);  // a base category's first digit
        codes.push_back(parent + seg);
        next.push_back(parent + seg);
      }
    }
    level = std::move(next);
  }
  return codes;
}

// An export's text with the code that starts each account line replaced as `mapped` says.
std::string WithCodesMapped(const std::string& csv,
                            const std::map<std::string, std::string>& mapped) {
  std::string out;
  std::size_t at = 0;
  while (at < csv.size()) {
    std::size_t end = csv.find('\n', at);
    end = end == std::string::npos ? csv.size() : end + 1;
    const std::string line = csv.substr(at, end - at);
    const std::size_t comma = line.find(',');
    const auto m = mapped.find(line.substr(0, comma));
    out += m == mapped.end() ? line : m->second + line.substr(comma);
    at = end;
  }
  return out;
}

TEST_P(RuleChange, RandomChartsUnderRandomRulePairsKeepTheirTreeAndFollowTheMap) {
  std::mt19937 rng(20270102);
  const int rounds = GetParam().engine == testsupport::Engine::SQLite ? 24 : 8;
  for (int round = 0; round < rounds; ++round) {
    std::string from, to;
    std::vector<int> fit;
    const int levels = 2 + static_cast<int>(rng() % 3);
    // 0 widen, 1 add a level, 2 narrow where it fits, 3 widen the second level and narrow
    // the others below the first
    const int kind = round % 4;
    for (int l = 0; l < levels; ++l) {
      const int w = (l == 0 ? 4 : 2 + static_cast<int>(rng() % 2));
      from += static_cast<char>('0' + w);
      int nw = w;
      if (kind == 0) nw = w + static_cast<int>(rng() % 2);
      if ((kind == 2 || kind == 3) && l > 0) nw = w - 1;
      if (kind == 3 && l == 1) nw = w + 1;
      to += static_cast<char>('0' + nw);
      fit.push_back(std::min(w, nw));
    }
    if (kind == 1) to += '2';
    SCOPED_TRACE(from + "→" + to);
    auto db = Store(from, RandomChart(rng, from, fit));
    const auto others = RowsById(*db, false);
    const auto codes = RowsById(*db, true);
    const std::string exported = ExportText(*db);
    const chart::RuleChangeResult r = chart::ChangeCodeRule(*db, to);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(RowsById(*db, false), others);
    const auto after = RowsById(*db, true);
    std::map<std::string, std::string> mapped;
    for (const auto& [id, code] : codes) {
      const std::optional<std::string> want = chart::RecodeAccountCode(code, from, to);
      ASSERT_TRUE(want.has_value()) << code;
      EXPECT_EQ(after.at(id), *want) << code;
      mapped[code] = *want;
    }
    EXPECT_EQ(ExportText(*db), WithCodesMapped(exported, mapped));
  }
}

TEST_P(RuleChange, TheLogGetsOne改编码PerChangedAccountAndOneChangeOfTheRule) {
  auto db = Store("4222", {"1002", "100201", "10020101", "100202"});
  std::vector<host::LogEntry> before;
  std::string error;
  ASSERT_TRUE(host::QueryOperationLog(*db, {}, before, error)) << error;
  ASSERT_EQ(chart::ChangeCodeRule(*db, "4322").error, "");
  std::vector<host::LogEntry> all;
  ASSERT_TRUE(host::QueryOperationLog(*db, {}, all, error)) << error;
  ASSERT_EQ(all.size(), before.size() + 4);
  std::vector<std::string> changes;
  for (std::size_t i = before.size(); i < all.size(); ++i) {
    changes.push_back(all[i].action + " " + all[i].change);
    EXPECT_EQ(all[i].operation, "修改编码规则为 4322");
    EXPECT_EQ(all[i].operation_id, all[before.size()].operation_id);
  }
  std::sort(changes.begin(), changes.end());
  EXPECT_EQ(changes,
            (std::vector<std::string>{
                "修改 设置值: 4222 → 4322", "改编码 科目编码: 100201 → 1002001",
                "改编码 科目编码: 10020101 → 100200101", "改编码 科目编码: 100202 → 1002002"}));
  EXPECT_TRUE(host::VerifyOperationLog(*db).intact);
}

TEST_P(RuleChange, TheMapListsEveryAccountAndADryRunChangesNothing) {
  auto db = Store("4222", {"1002", "100201"});
  const auto before = RowsById(*db, true);
  const chart::RuleChangePlan plan = chart::PlanRuleChange(*db, "4322");
  ASSERT_EQ(plan.error, "");
  const std::string path = dir_.File("map.csv");
  ASSERT_EQ(chart::WriteCodeMap(plan, path), "");
  EXPECT_EQ(platform::ReadWholeFile(path),
            "\xEF\xBB\xBF原科目编码,新科目编码\r\n1002,1002\r\n100201,1002001\r\n");
  EXPECT_EQ(RowsById(*db, true), before);
}

INSTANTIATE_TEST_SUITE_P(Stores, RuleChange, testsupport::EveryStore(), testsupport::StoreCaseName);

}  // namespace
}  // namespace chart_test
