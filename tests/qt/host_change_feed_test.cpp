// The window follows what another client changes in its store: after each change of the
// other client (a process of its own, or a database object of its own on the same store)
// the window's grids equal
// grids loaded afresh with the same branches open, the same current account
// and the same first row shown, and the status bar names the change. Both engines.
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QThread>
#include <optional>
#include <regex>

#include "apps/chart/rule_change.h"
#include "apps/chart/store_firm.h"
#include "apps/kjkm-host/fold_state.h"
#include "control/editform/FmBkmAdd.h"
#include "host_fixture.h"
#include "platform/qt/FormDialog.h"
#include "qt_app.h"
#include "support/grid_tree_checker.h"
#include "support/reliability_process.h"
#include "support/store_cases.h"
#include "support/test_store.h"

namespace qt_test {
namespace {

using kjkm_host::ChangeFeed;
using platform::qt::FormDialog;
using testsupport::Engine;
using testsupport::StoreCase;

// PostgreSQL: the server database, made before the host opens it; SQLite: the host's file.
struct ServerDatabase {
  ServerDatabase() {
    if (::testing::WithParamInterface<StoreCase>::GetParam().engine == Engine::PostgreSQL)
      server.emplace(Engine::PostgreSQL);
  }
  std::string Target() const { return server ? server->Target() : std::string(); }
  std::optional<testsupport::TestStore> server;
};

// One grid as a user sees it and as a load leaves it: every row's cells, tree marks and
// colours, which node is open, which rows are hidden, the current and first shown account.
std::vector<std::string> GridState(platform::VSFlexGrid& g) {
  std::vector<std::string> out;
  for (int r = 0; r < g.Rows(); ++r) {
    std::string row;
    for (int c = 0; c < g.Cols(); ++c) row += g.TextMatrix(r, c) + "|";
    const auto node = g.GetNode(r);
    row += std::to_string(g.RowOutlineLevel(r)) + (g.IsSubtotal(r) ? "n" : "") +
           (node && node->Expanded() ? "+" : "") + (g.RowHidden(r) ? "h" : "") + "#" +
           std::to_string(g.CellBackColor(r, 0)) + (g.CellFontBold(r, 0) ? "b" : "");
    out.push_back(row);
  }
  out.push_back("row " + g.TextMatrix(g.Row(), 0) + " top " + g.TextMatrix(g.TopRow(), 0) +
                " width " + std::to_string(g.ColWidth(0)));
  return out;
}

class ChangeFeedTest : protected ServerDatabase,
                       public HostTest,
                       public ::testing::WithParamInterface<StoreCase> {
 protected:
  ChangeFeedTest() : HostTest(Target()) {
    other = std::make_shared<host::Database>();
    EXPECT_TRUE(other->Open(store.name)) << other->LastError().Description();
    other->OperatorName("王会计");
  }

  // A statement of the other client.
  void OtherRuns(const std::string& sql) {
    other->CreateCommand(sql).Execute();
    ASSERT_EQ(other->LastError().Description(), "") << sql;
  }

  // The status bar names the other client's change.
  void ExpectStatus(const std::string& change) {
    const std::regex said("王会计 [0-9]{2}:[0-9]{2} " + change);
    EXPECT_TRUE(std::regex_match(window->StatusText().toStdString(), said))
        << "status: " << window->StatusText().toStdString() << ", expected " << change;
  }

  // Every grid of the window, then as a load gives them with the user's folds kept.
  void ExpectAsLoadedAfresh(const std::string& step) {
    std::vector<std::vector<std::string>> shown, fresh;
    for (int i = 0; i < 5; ++i) {
      shown.push_back(GridState(K().VS(i)));
      EXPECT_TRUE(testsupport::GridTreeAgrees(K().VS(i))) << step << " tab " << i;
    }
    const kjkm_host::FoldState folds = kjkm_host::SaveFoldState(K());
    ASSERT_TRUE(K().Refresh());
    kjkm_host::RestoreFoldState(K(), folds);
    for (int i = 0; i < 5; ++i) fresh.push_back(GridState(K().VS(i)));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(shown[i], fresh[i]) << step << " tab " << i;
  }

  // Looks for changes, not through the timer, until one is shown or 2 s have passed.
  kjkm_host::ChangeFeed::Outcome LookUntilShown() {
    auto done = kjkm_host::ChangeFeed::Outcome::Nothing;
    for (int i = 0; i < 200 && done == kjkm_host::ChangeFeed::Outcome::Nothing; ++i) {
      done = window->LookForChanges();
      if (done == kjkm_host::ChangeFeed::Outcome::Nothing) QThread::msleep(10);
    }
    return done;
  }

  // The row of code on the first tab.
  int RowOfCode(const std::string& code) { return K().VS(0).FindRow(platform::Value(code), -1, 0); }

  std::shared_ptr<host::Database> other;
};

TEST_P(ChangeFeedTest, EachChangeOfAnotherClientIsShownAsAFreshLoadWouldShowIt) {
  ExpandBranch("1002");
  ClickRow("100201");
  const int top = K().VS(0).TopRow();
  struct Step {
    const char* sql;
    const char* change;  // as the status bar names it
  };
  const Step steps[] = {
      {"insert into qvnkjkm (科目ID, 科目编码, 科目名称, 科目类别ID, 余额方向, 级次, 是否明细) "
       "select (select max(科目ID) + 1 from qvnkjkm), '100203', '测试三', 科目类别ID, 余额方向, "
       "2, 1 from qvnkjkm where 科目编码 = '100201'",
       "新增 100203 测试三"},
      {"update qvnkjkm set 科目名称 = '测试三改', 助忆词 = 'cs' where 科目编码 = '100203'",
       "修改 100203 测试三改"},
      {"update qvnkjkm set 科目编码 = '101201' where 科目编码 = '100203'",
       "改编码 101201 测试三改"},
      {"update qvnkjkm set 是否使用 = 0 where 科目编码 = '101201'", "停用 101201 测试三改"},
      {"update qvnkjkm set 是否使用 = 1 where 科目编码 = '101201'", "启用 101201 测试三改"},
      {"delete from qvnkjkm where 科目编码 = '101201'", "删除 101201 测试三改"},
      // An account of another tab, whose tree the user has not opened.
      {"update qvnkjkm set 科目名称 = '短期借款二' where 科目编码 = '2001'",
       "修改 2001 短期借款二"},
  };
  // The other client is a process of its own, one step for each byte it is given.
  std::vector<std::string> args = {store.name, "王会计"};
  for (const Step& s : steps) args.push_back(s.sql);
  reliability::ChildProcess writer(KJKM_WRITER_CHILD, args);
  for (const Step& s : steps) {
    ASSERT_TRUE(writer.Release());
    EXPECT_EQ(LookUntilShown(), kjkm_host::ChangeFeed::Outcome::Repaired) << s.change;
    ExpectStatus(s.change);
    EXPECT_EQ(K().VS(0).TextMatrix(K().VS(0).Row(), 0), "100201") << s.change;
    EXPECT_EQ(K().VS(0).TopRow(), top) << s.change;
    ExpectAsLoadedAfresh(s.change);
  }
  EXPECT_EQ(writer.Wait(), 0);
}

TEST_P(ChangeFeedTest, WithDisabledAccountsHiddenADisabledSubtreeGoesAndComesBack) {
  K().Chk.UserClick();  // 显示取消使用科目 off
  ASSERT_EQ(K().Chk.Value(), platform::vbUnchecked);
  ExpandBranch("1002");
  ClickRow("1001");
  const char* steps[] = {"update qvnkjkm set 是否使用 = 0 where 科目编码 like '1002%'",
                         "update qvnkjkm set 是否使用 = 1 where 科目编码 = '1002'",
                         "update qvnkjkm set 是否使用 = 1 where 科目编码 like '1002%'"};
  for (const char* sql : steps) {
    OtherRuns(sql);
    EXPECT_EQ(LookUntilShown(), ChangeFeed::Outcome::Repaired) << sql;
    EXPECT_EQ(K().VS(0).TextMatrix(K().VS(0).Row(), 0), "1001") << sql;
    ExpectAsLoadedAfresh(sql);
  }
  EXPECT_GE(RowOfCode("100202"), 0);
}

TEST_P(ChangeFeedTest, ACodeRuleAndAFirmTheOtherClientGivesTheStoreAreTakenOver) {
  ExpandBranch("1002");
  ClickRow("100201");
  ASSERT_EQ(chart::ChangeCodeRule(*other, "4322").error, "");
  ASSERT_EQ(chart::SaveStoreFirm(*other, {.name = "测试公司"}), "");
  EXPECT_EQ(LookUntilShown(), ChangeFeed::Outcome::Refreshed);
  // The rule's new codes, shown under the new rule: 1002's sub-account is its child still.
  const int row = RowOfCode("1002001");
  ASSERT_GE(row, 0);
  EXPECT_EQ(K().VS(0).GetNodeRow(row, platform::VSFlexGrid::NodeParent), RowOfCode("1002"));
  EXPECT_TRUE(window->windowTitle().contains(QString::fromUtf8("测试公司")));
  ExpectAsLoadedAfresh("rule");
}

TEST_P(ChangeFeedTest, ALargeBatchIsShownByALoadKeepingTheOpenBranches) {
  ExpandBranch("1002");
  ClickRow("100202");
  // Every account changed three times in one transaction: more entries than are repaired
  // one by one.
  const int accounts = StoreValue("select count(*) from qvnkjkm").ToInt();
  ASSERT_GT(3 * accounts, static_cast<int>(kjkm_host::ChangeFeed::kRepairLimit));
  ASSERT_TRUE(other->BeginTrans());
  for (const char* mnemonic : {"x", "y", "zz"})
    OtherRuns(std::string("update qvnkjkm set 助忆词 = '") + mnemonic + "'");
  ASSERT_TRUE(other->CommitTrans());
  // Looks taken here, not by the timer (no events are processed meanwhile), until the
  // change arrives (a notification may take a moment).
  EXPECT_EQ(LookUntilShown(), kjkm_host::ChangeFeed::Outcome::Refreshed);
  EXPECT_EQ(K().VS(0).TextMatrix(K().VS(0).Row(), 0), "100202");
  EXPECT_EQ(K().VS(0).TextMatrix(K().VS(0).Row(), 2), "zz");
  EXPECT_TRUE(K().VS(0).GetNode(RowOfCode("1002"))->Expanded());
  ExpectAsLoadedAfresh("batch");
}

TEST_P(ChangeFeedTest, TheWindowsOwnChangesAreNotRepairedAndAModalWindowIsNotChangedUnder) {
  // A change of the window's own database object, then one of the other client: only the
  // other's account is read again.
  store.database->CreateCommand("update qvnkjkm set 助忆词 = 'own' where 科目编码 = '1001'")
      .Execute();
  ASSERT_EQ(store.database->LastError().Description(), "");
  OtherRuns("update qvnkjkm set 科目名称 = '银行' where 科目编码 = '1002'");
  EXPECT_EQ(LookUntilShown(), kjkm_host::ChangeFeed::Outcome::Repaired);
  EXPECT_EQ(K().VS(0).TextMatrix(RowOfCode("1002"), 1), "银行");
  EXPECT_NE(K().VS(0).TextMatrix(RowOfCode("1001"), 2), "own");
  // The other client's change waits while a modal window is open, and is shown after it.
  OtherRuns("update qvnkjkm set 科目名称 = '现金' where 科目编码 = '1001'");
  QDialog question(window.get());
  question.setModal(true);
  question.show();
  QApplication::processEvents();
  EXPECT_EQ(LookUntilShown(), kjkm_host::ChangeFeed::Outcome::Nothing);
  EXPECT_EQ(K().VS(0).TextMatrix(RowOfCode("1001"), 1), "库存现金");
  question.close();
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return K().VS(0).TextMatrix(RowOfCode("1001"), 1) == "现金"; }, 2000));
}

TEST_P(ChangeFeedTest, AnAccountIsNotChangedUnderTheOpenEditFormAndIsShownWhenItCloses) {
  ClickRow("1122");
  ChangeFeed::Outcome while_open = ChangeFeed::Outcome::Nothing;
  std::string form_name, grid_name;
  WhenShown([&](QWidget& w) {
    auto& form = dynamic_cast<QVN_J_RWT::FmBkmAdd&>(dynamic_cast<FormDialog&>(w).Source());
    OtherRuns("update qvnkjkm set 科目名称 = '应收账款二' where 科目编码 = '1122'");
    // The feed itself, past the window's own check for a modal window: it waits.
    for (int i = 0; i < 200 && while_open == ChangeFeed::Outcome::Nothing; ++i) {
      while_open = window->Feed().Poll();
      QThread::msleep(10);
    }
    form_name = form.Txt(1).Text();
    grid_name = K().VS(0).TextMatrix(RowOfCode("1122"), 1);
    form.Hide();
  });
  window->Run(kjkm_host::Command::FileEdit);
  EXPECT_EQ(while_open, ChangeFeed::Outcome::Postponed);
  EXPECT_EQ(form_name, "应收账款");
  EXPECT_EQ(grid_name, "应收账款");
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return K().VS(0).TextMatrix(RowOfCode("1122"), 1) == "应收账款二"; }, 2000));
  ExpectStatus("修改 1122 应收账款二");
}

INSTANTIATE_TEST_SUITE_P(Stores, ChangeFeedTest, testsupport::EveryEngine(),
                         testsupport::StoreCaseName);

}  // namespace
}  // namespace qt_test
