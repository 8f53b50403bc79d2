// Search and record moves on the current grid through GridNavigator.
#include "host/GridNavigator.h"
#include "support/listctl_fixture.h"

namespace {

using testsupport::KjkmFixture;

class KjkmNavigate : public KjkmFixture {
 protected:
  void SetUp() override {
    KjkmFixture::SetUp();
    // The cases need account rows below the caption row, so the trees are loaded here and not just
    // formatted.
    InitAndRefresh();
  }
  platform::VSFlexGrid& Grid() { return ctl->VS(0); }
};

// The order gives each move room: RecordPrevious starts from the last row and RecordNext from the
// first. Row 0 holds the captions, so the top is row 1 and the next row is 2.
TEST_P(KjkmNavigate, RecordMovesWalkTheAccountRows) {
  platform::VSFlexGrid& g = Grid();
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
  ASSERT_GT(first, 0);
  EXPECT_NE(g.TextMatrix(first, 1).find("应收"), std::string::npos);
  EXPECT_TRUE(ctl->FindNext());
  // Strictly greater, so the demo accounts must hold a second matching name below the first.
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
  // Starting on row 3 makes a jump to the caption row or to the first account visible; the call
  // answers true although nothing is found.
  g.Row(3);
  EXPECT_TRUE(ctl->FindNext());  // column 0 from row 0 with an empty text
  EXPECT_EQ(g.Row(), 3);
  EXPECT_TRUE(ui.inputs.Asked().empty());
}

TEST_P(KjkmNavigate, FindNextSearchesOnFromTheRowLastFound) {
  platform::VSFlexGrid& g = Grid();
  g.Col(QVN_J_RWT::SubjectName);
  ui.inputs.Answer("应收");
  ASSERT_TRUE(ctl->Find(platform::Value()));
  const int first = g.Row();
  ASSERT_TRUE(ctl->FindNext());
  const int second = g.Row();
  // The find row is passed by value: searching again starts after the row Find found.
  ASSERT_TRUE(ctl->FindNext());
  // With matches in rows a < b < c, Find stops at a and both FindNext calls stop at b, so c is not
  // reached this way.
  EXPECT_EQ(g.Row(), second);
  EXPECT_GT(second, first);
}

TEST_P(KjkmNavigate, FilterGoesThroughTheNavigatorAndAnswersFalse) {
  Grid().Col(QVN_J_RWT::SubjectName);
  ui.inputs.Answer("应收");
  // False does not mean that nothing happened: the prompt has been shown by then.
  EXPECT_FALSE(ctl->Filter(platform::Value("ignored")));
  ASSERT_EQ(ui.inputs.Asked().size(), 1u);
  EXPECT_EQ(ui.inputs.Asked()[0].prompt, host::GridNavigator::kFilterPrompt);
}

INSTANTIATE_TEST_SUITE_P(Stores, KjkmNavigate, testsupport::EveryStore(),
                         testsupport::StoreCaseName);

}  // namespace
