// Search and record moves on the current grid through GridNavigator.
#include "host/GridNavigator.h"
#include "support/listctl_fixture.h"

namespace {

using testsupport::KjkmFixture;

// Drives the control's search and record-move commands and reads their effect from the current row
// of grid 0, which SetUp loads before each test. A search test sets the current column, queues the
// text in ui.inputs, then calls Find; FindNext reuses that text without asking again. Both return
// true even when nothing matches, so a failed search shows only as an entry in errors.
class KjkmNavigate : public KjkmFixture {
 protected:
  void SetUp() override {
    KjkmFixture::SetUp();
    InitAndRefresh();
  }
  platform::VSFlexGrid& Grid() { return ctl->VS(0); }
};

TEST_P(KjkmNavigate, RecordMovesWalkTheAccountRows) {
  platform::VSFlexGrid& g = Grid();
  // Each move starts from the row the one before it left, so the order of these calls matters.
  EXPECT_TRUE(ctl->RecordBottom());
  EXPECT_EQ(g.Row(), g.Rows() - 1);
  EXPECT_TRUE(ctl->RecordPrevious());
  EXPECT_EQ(g.Row(), g.Rows() - 2);
  EXPECT_TRUE(ctl->RecordTop());
  EXPECT_EQ(g.Row(), 1);
  EXPECT_TRUE(ctl->RecordNext());
  EXPECT_EQ(g.Row(), 2);
}

TEST_P(KjkmNavigate, FindSearchesTheCurrentColumnAndFindNextGoesOn) {
  platform::VSFlexGrid& g = Grid();
  g.Col(QVN_J_RWT::SubjectName);
  ui.inputs.Answer("应收");
  EXPECT_TRUE(ctl->Find(platform::Value()));
  const int first = g.Row();
  // Stops here on row 0, the heading, since the checks below read the found row's name.
  ASSERT_GT(first, 0);
  EXPECT_NE(g.TextMatrix(first, 1).find("应收"), std::string::npos);
  EXPECT_TRUE(ctl->FindNext());
  EXPECT_GT(g.Row(), first);
  EXPECT_NE(g.TextMatrix(g.Row(), 1).find("应收"), std::string::npos);
}

TEST_P(KjkmNavigate, FindInAHiddenColumnSearchesTheCodes) {
  platform::VSFlexGrid& g = Grid();
  g.Col(QVN_J_RWT::SubjectLevel);  // hidden
  ui.inputs.Answer("1405");
  EXPECT_TRUE(ctl->Find(platform::Value()));
  EXPECT_EQ(g.TextMatrix(g.Row(), 0), "1405");
}

TEST_P(KjkmNavigate, FindNextBeforeAnyFindSearchesNothing) {
  platform::VSFlexGrid& g = Grid();
  // A row other than the first, so that any move by FindNext would show.
  g.Row(3);
  EXPECT_TRUE(ctl->FindNext());  // column 0 from row 0 with an empty text
  EXPECT_EQ(g.Row(), 3);
  EXPECT_TRUE(ui.inputs.Asked().empty());
}

// 查找下一个 goes on from the row it found last: each time the next match, then a notice.
TEST_P(KjkmNavigate, FindNextWalksEveryMatchThenSaysNotFound) {
  platform::VSFlexGrid& g = Grid();
  g.Col(QVN_J_RWT::SubjectName);
  std::vector<int> matches;
  // The expected rows are gathered from the grid itself, so the test does not depend on row
  // numbers in the demo chart.
  for (int r = g.FixedRows(); r < g.Rows(); ++r)
    if (g.TextMatrix(r, QVN_J_RWT::SubjectName).find("银行") != std::string::npos)
      matches.push_back(r);
  // With three matches the loop below runs at least twice, so one FindNext goes on from a row that
  // FindNext itself found.
  ASSERT_GE(matches.size(), 3u);
  ui.inputs.Answer("银行");
  ASSERT_TRUE(ctl->Find(platform::Value()));
  EXPECT_EQ(g.Row(), matches[0]);
  for (std::size_t i = 1; i < matches.size(); ++i) {
    ASSERT_TRUE(ctl->FindNext());
    EXPECT_EQ(g.Row(), matches[i]) << i;
  }
  EXPECT_TRUE(errors.empty());
  ASSERT_TRUE(ctl->FindNext());
  // The search does not wrap round: the row stays on the last match.
  EXPECT_EQ(g.Row(), matches.back());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].msg, "未找到“银行”。");
  // A new 查找 starts again at the first account row.
  ui.inputs.Answer("银行");
  ASSERT_TRUE(ctl->Find(platform::Value()));
  EXPECT_EQ(g.Row(), matches[0]);
}

// In the code column a search finds names too, in row order; in the name column only names.
TEST_P(KjkmNavigate, FindInTheCodeColumnAlsoFindsNames) {
  platform::VSFlexGrid& g = Grid();
  struct Case {
    int col;
    const char* text;
    std::vector<std::string> codes;  // the codes found by 查找 then each 查找下一个
  } cases[] = {
      {QVN_J_RWT::SubjectCode, "库存现金", {"1001"}},
      {QVN_J_RWT::SubjectCode, "1001", {"1001"}},
      {QVN_J_RWT::SubjectName, "1001", {}},
  };
  for (const Case& c : cases) {
    // An entry in errors ends the search loop below, so one left by the previous case would end
    // this one early.
    errors.clear();
    g.Col(c.col);
    ui.inputs.Answer(c.text);
    ASSERT_TRUE(ctl->Find(platform::Value()));
    std::vector<std::string> found;
    // For 1001 in the name column Find itself gives the notice and found stays empty; for 库存现金 in
    // the code column Find adds 1001 and the first FindNext gives the notice.
    if (errors.empty()) found.push_back(g.TextMatrix(g.Row(), QVN_J_RWT::SubjectCode));
    while (errors.empty()) {
      ASSERT_TRUE(ctl->FindNext());
      if (errors.empty()) found.push_back(g.TextMatrix(g.Row(), QVN_J_RWT::SubjectCode));
    }
    EXPECT_EQ(found, c.codes) << c.text << " in column " << c.col;
  }
}

TEST_P(KjkmNavigate, FilterGoesThroughTheNavigatorAndAnswersFalse) {
  Grid().Col(QVN_J_RWT::SubjectName);
  ui.inputs.Answer("应收");
  EXPECT_FALSE(ctl->Filter(platform::Value("ignored")));
  // Exactly one prompt, and the assertion guards the index below.
  ASSERT_EQ(ui.inputs.Asked().size(), 1u);
  EXPECT_EQ(ui.inputs.Asked()[0].prompt, host::GridNavigator::kFilterPrompt);
}

INSTANTIATE_TEST_SUITE_P(Stores, KjkmNavigate, testsupport::EveryStore(),
                         testsupport::StoreCaseName);

}  // namespace
