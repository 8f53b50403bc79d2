// Loading the five account trees: Refresh, DoRefresh and BuildOutline on the demo store.
#include "support/grid_tree_checker.h"
#include "support/listctl_fixture.h"

namespace {

using testsupport::KjkmFixture;
constexpr platform::Color kSystem = 0xFFFFF0, kDisabled = 0xC0E0FF;

class KjkmLoad : public KjkmFixture {};

TEST_P(KjkmLoad, RefreshLoadsFiveCollapsedTreesFromTheStoredLevels) {
  InitAndRefresh();
  EXPECT_EQ(ctl->SubLb(), "100");
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("tab " + std::to_string(i));
    platform::VSFlexGrid& g = ctl->VS(i);
    ASSERT_EQ(g.Rows() - 1, StoredAccounts(std::to_string(100 * (i + 1))));
    for (int r = 1; r < g.Rows(); ++r) {
      EXPECT_TRUE(g.IsSubtotal(r));
      EXPECT_EQ(g.RowOutlineLevel(r), g.Cell(r, QVN_J_RWT::SubjectLevel).ToInt() - 1);
      EXPECT_TRUE(g.CellFontBold(r, 0));
      EXPECT_EQ(g.RowHidden(r), g.RowOutlineLevel(r) > 0) << g.TextMatrix(r, 0);
      if (r > 1) {
        EXPECT_LT(g.TextMatrix(r - 1, 0), g.TextMatrix(r, 0));
      }
      EXPECT_EQ(g.TextMatrix(r, QVN_J_RWT::SubjectBaseType), std::to_string(100 * (i + 1)));
    }
    EXPECT_TRUE(testsupport::GridTreeAgrees(g));
  }
  // 应交税费 has a third level: two branches collapsed below it.
  const int vat = RowOf("222101", 1);
  ASSERT_GT(vat, 0);
  EXPECT_EQ(ctl->VS(1).GetNodeRow(vat, 1), RowOf("2221", 1));
  EXPECT_EQ(ctl->VS(1).GetNodeRow(RowOf("22210102", 1), 1), vat);
  EXPECT_EQ(ctl->VS(1).TextMatrix(vat, QVN_J_RWT::SubjectName), "应交增值税");
}

TEST_P(KjkmLoad, RowsAreColouredForSystemAndDisabledAccounts) {
  // A disabled system account shows as a system account.
  Exec("update qvnkjkm set 是否使用=0 where 科目编码='1001'");
  InitAndRefresh();
  platform::VSFlexGrid& g = ctl->VS(0);
  struct Case {
    const char* code;
    platform::Color colour;
  } cases[] = {{"1001", kSystem}, {"1002", kSystem}, {"1012", kDisabled}, {"1101", 0}};
  for (const Case& c : cases) {
    const int r = RowOf(c.code);
    ASSERT_GT(r, 0) << c.code;
    EXPECT_EQ(g.CellBackColor(r, 0), c.colour) << c.code;
    EXPECT_EQ(g.CellBackColor(r, 34), c.colour) << c.code;
  }
}

TEST_P(KjkmLoad, DisabledAccountsAreLoadedOnlyWhileChkIsChecked) {
  ASSERT_TRUE(ctl->Init(system, 0));
  ctl->Chk.Value(0);
  ASSERT_TRUE(ctl->Refresh());
  EXPECT_EQ(RowOf("1012"), -1);
  EXPECT_EQ(ctl->VS(0).Rows() - 1, StoredAccounts("100", true));
  ctl->Chk.Value(1);
  ASSERT_TRUE(ctl->Refresh());
  EXPECT_GT(RowOf("1012"), 0);
  EXPECT_EQ(ctl->VS(0).Rows() - 1, StoredAccounts("100"));
}

TEST_P(KjkmLoad, ALevelThatSkipsHangsBelowTheNearestHigherAccount) {
  // Stored with 级次 3 right after the first-level 交易性金融资产.
  Exec(
      "insert into qvnkjkm (科目ID,科目编码,科目名称,科目类别ID,级次,是否使用,是否明细,"
      "是否系统科目) select 90001,'11010101','跳级科目',科目类别ID,3,1,1,0 from qvnkjkm "
      "where 科目编码='1101'");
  InitAndRefresh();
  platform::VSFlexGrid& g = ctl->VS(0);
  const int parent = RowOf("1101");
  const int skipped = RowOf("11010101");
  ASSERT_EQ(skipped, parent + 1);
  EXPECT_EQ(g.RowOutlineLevel(skipped), 2);
  EXPECT_EQ(g.GetNodeRow(skipped, 1), parent);
  EXPECT_TRUE(g.RowHidden(skipped));
  EXPECT_TRUE(testsupport::GridTreeAgrees(g));
}

TEST_P(KjkmLoad, ACategoryWithoutAccountsKeepsOnlyTheCaptionRow) {
  Exec("delete from qvnkjkm where 科目类别ID in (select 类别编号 from qvnkmlb where 基类编号=400)");
  InitAndRefresh();
  platform::VSFlexGrid& g = ctl->VS(3);
  EXPECT_EQ(g.Rows(), 1);
  EXPECT_EQ(g.TextMatrix(0, 0), "科目编码");
  EXPECT_EQ(g.ColWidth(0), 2000);  // no AutoSize ran
  EXPECT_GT(ctl->VS(4).Rows(), 1);
}

TEST_P(KjkmLoad, EachLoadShowsTheBusyPointerAndProgressAndRestoresBoth) {
  ASSERT_TRUE(ctl->Init(system, 0));
  ui.pointer.ClearHistory();
  messages.clear();
  ASSERT_TRUE(ctl->Refresh());
  const std::vector<int> pointer{11, 0, 11, 0, 11, 0, 11, 0, 11, 0};
  EXPECT_EQ(ui.pointer.History(), pointer);
  const std::vector<std::string> progress{"正在加载数据", "", "正在加载数据", "",
                                          "正在加载数据", "", "正在加载数据", "",
                                          "正在加载数据", ""};
  EXPECT_EQ(messages, progress);
  // A second Refresh replaces the rows instead of adding to them.
  const int rows = ctl->VS(0).Rows();
  ASSERT_TRUE(ctl->Refresh());
  EXPECT_EQ(ctl->VS(0).Rows(), rows);
}

TEST_P(KjkmLoad, AnErrorOutsideTheLoadsIsReportedByRefresh) {
  InitAndRefresh();
  ctl->XTab.Tabs(6);  // a tab without a grid
  errors.clear();
  EXPECT_FALSE(ctl->Refresh());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].msg.rfind("刷新数据时出错：", 0), 0u) << errors[0].msg;
  EXPECT_EQ(errors[0].level, 8);
  EXPECT_GT(ctl->VS(4).Rows(), 1);  // the five tabs before it loaded
  // The text after the prefix is the error's own description.
  std::string description;
  try {
    ctl->VS(5);
  } catch (const std::exception& e) {
    description = e.what();
  }
  ASSERT_FALSE(description.empty());
  EXPECT_EQ(errors[0].msg, "刷新数据时出错：" + description);
}

// Makes the load of 权益类 (300) fail with a store error: its category names come from
// a view whose expression fails for that base category only (an integer overflow on
// SQLite, a division by zero on PostgreSQL, where 1/0 is an error).
class KjkmFailingLoad : public KjkmFixture {
 protected:
  void BreakEquityLoad() {
    const bool sqlite = store->engine() == testsupport::Engine::SQLite;
    Exec("alter table qvnkmlb rename to qvnkmlb_rows");
    Exec(std::string("create view qvnkmlb as select 类别编号, case when 基类编号=300 then ") +
         (sqlite ? "abs(-9223372036854775807-1)" : "(1/(基类编号-300))::text") +
         " else 科目类别 end as 科目类别, 基类编号, 记帐方向, 是否现金存在 from qvnkmlb_rows");
  }
};

TEST_P(KjkmFailingLoad, StopsRefreshAndLeavesTheBaseCategoryEmptyBeyondIt) {
  InitAndRefresh();
  const int cost_rows = ctl->VS(3).Rows();
  Exec("delete from qvnkjkm where 科目编码 like '5%'");  // would show if 成本类 reloaded
  BreakEquityLoad();
  ChooseTab(3);
  ASSERT_EQ(ctl->SubLb(), "400");
  errors.clear();
  ui.pointer.ClearHistory();
  EXPECT_FALSE(ctl->Refresh());
  EXPECT_EQ(ctl->SubLb(), "");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].msg.rfind("DoRefresh", 0), 0u);
  EXPECT_GT(errors[0].msg.size(), std::string("DoRefresh").size());
  EXPECT_EQ(errors[0].level, 8);
  EXPECT_EQ(errors[0].title, "QVN_RWT");
  EXPECT_EQ(ctl->VS(2).Rows(), 1);          // emptied before its query failed
  EXPECT_EQ(ctl->VS(3).Rows(), cost_rows);  // not reached: keeps its rows
  EXPECT_GT(ctl->VS(0).Rows(), 1);
  EXPECT_EQ(ui.pointer.History().back(), 0);
  EXPECT_EQ(messages.back(), "");
}

// The load's report is its routine's name followed directly by the store's own text,
// nothing added or dropped.
TEST_P(KjkmFailingLoad, TheLoadErrorIsTheRoutineNameFollowedByTheStoresText) {
  ASSERT_TRUE(ctl->Init(system, 0));
  BreakEquityLoad();
  db->CreateCommand("select 科目类别 from qvnkmlb where 基类编号=300").OpenRecordset();
  const std::string store_text = db->LastError().Description();
  ASSERT_FALSE(store_text.empty());
  db->EndQuery();
  errors.clear();
  EXPECT_FALSE(ctl->Refresh());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].msg, "DoRefresh" + store_text);
}

TEST_P(KjkmFailingLoad, KeepsTheActiveBaseCategoryWhenTheFailureComesLater) {
  ASSERT_TRUE(ctl->Init(system, 0));
  BreakEquityLoad();
  EXPECT_FALSE(ctl->Refresh());
  EXPECT_EQ(ctl->SubLb(), "100");
  EXPECT_GT(ctl->VS(1).Rows(), 1);
  EXPECT_EQ(ctl->VS(4).Rows(), 1);
}

INSTANTIATE_TEST_SUITE_P(Stores, KjkmLoad, testsupport::EveryStore(), testsupport::StoreCaseName);
INSTANTIATE_TEST_SUITE_P(Stores, KjkmFailingLoad, testsupport::EveryStore(),
                         testsupport::StoreCaseName);

}  // namespace
