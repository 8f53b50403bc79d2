// The account grids from the keyboard: the grid's own keys move and fold, Enter, Insert
// and Delete run the commands of the menu with their confirmations, digits jump to a code,
// and a search that finds nothing says so.
#include "control/editform/FmBkmAdd.h"
#include "platform/keys.h"
#include "support/grid_tree_checker.h"
#include "support/listctl_fixture.h"

namespace {

using testsupport::KjkmFixture;

class KjkmKeys : public KjkmFixture {
 protected:
  void SetUp() override {
    KjkmFixture::SetUp();
    InitAndRefresh();
    ChooseTab(1);  // 负债类: 2211 with 221101, 221102; 2221 three levels deep
  }
  platform::VSFlexGrid& Grid() { return ctl->VS(1); }
  std::string Current() { return Grid().TextMatrix(Grid().Row(), QVN_J_RWT::SubjectCode); }
  void Type(const std::string& digits) {
    for (char c : digits) Grid().UserKeyPress(c);
  }
  // The next modal show of the edit form: records its caption and code, then closes it.
  void ExpectFormShown(std::string& caption, std::string& code) {
    ui.modal.Then([&caption, &code](platform::Form& f) {
      auto& form = static_cast<QVN_J_RWT::FmBkmAdd&>(f);
      caption = form.Caption();
      code = form.Txt(0).Text();
      form.Cmd(QVN_J_RWT::kCloseButton).PerformClick();
    });
  }
};

TEST_P(KjkmKeys, ArrowsMoveTheCurrentAccountAndTheMenuFollows) {
  Select("2211");
  Grid().UserKeyDown(platform::vbKeyRight);  // opens 2211
  Grid().UserKeyDown(platform::vbKeyDown);
  EXPECT_EQ(Current(), "221101");
  Grid().UserKeyDown(platform::vbKeyLeft);  // a leaf: up to its parent
  EXPECT_EQ(Current(), "2211");
  Grid().UserKeyDown(platform::vbKeyLeft);  // closes 2211
  Grid().UserKeyDown(platform::vbKeyDown);
  EXPECT_NE(Current().substr(0, 4), "2211");
  Grid().UserKeyDown(platform::vbKeyHome);
  EXPECT_EQ(Grid().Row(), 1);
  EXPECT_EQ(ctl->mnu.Caption(), "取消使用");
  EXPECT_TRUE(testsupport::GridTreeAgrees(Grid()));
}

TEST_P(KjkmKeys, EnterEditsAndInsertAddsASiblingThroughTheForm) {
  Select("2211");
  std::string caption, code;
  ExpectFormShown(caption, code);
  Grid().UserKeyDown(platform::vbKeyReturn);
  EXPECT_EQ(caption, "修改");
  EXPECT_EQ(code, "2211");
  ExpectFormShown(caption, code);
  Grid().UserKeyDown(platform::vbKeyInsert);
  EXPECT_EQ(caption, "新增同级");
  EXPECT_EQ(code.size(), 4u);
  EXPECT_NE(code, "2211");
}

TEST_P(KjkmKeys, DeleteAsksAsTheMenuCommandDoes) {
  Type("221102");
  ASSERT_EQ(Current(), "221102");
  ui.boxes.Expect({"是否删除当前科目：221102 职工福利", platform::vbNo, 68, "提示："});
  Grid().UserKeyDown(platform::vbKeyDelete);
  EXPECT_EQ(Scalar("select count(*) from qvnkjkm where 科目编码='221102'").ToInt(), 1);
  ui.boxes.Expect({"是否删除当前科目：221102 职工福利", platform::vbYes, 68, "提示："});
  Grid().UserKeyDown(platform::vbKeyDelete);
  EXPECT_EQ(Scalar("select count(*) from qvnkjkm where 科目编码='221102'").ToInt(), 0);
  EXPECT_EQ(RowOf("221102", 1), -1);
}

TEST_P(KjkmKeys, DigitsJumpToTheFirstCodeThatBeginsWithThem) {
  struct Step {
    const char* typed;
    const char* then;
  } steps[] = {
      {"2", "2001"},     {"2", "2201"},    {"2", "2221"},
      {"1", "2221"},     {"01", "222101"}, {"02", "22210102"},  // deep: its branch is opened
      {"9", "22210102"},  // no code begins with 9: nothing moves
      {"2211", "2211"},   // no match after 9: the digits start again
  };
  for (const Step& s : steps) {
    Type(s.typed);
    EXPECT_EQ(Current(), s.then) << "after " << s.typed;
    EXPECT_FALSE(Grid().RowHidden(Grid().Row())) << s.then;
  }
  // Any other key ends the type-ahead.
  Grid().UserKeyDown(platform::vbKeyUp);
  Type("2");
  EXPECT_EQ(Current(), "2001");
  EXPECT_TRUE(testsupport::GridTreeAgrees(Grid()));
}

TEST_P(KjkmKeys, FindThatFindsNothingSaysSo) {
  ui.inputs.Answer("没有这个科目");
  EXPECT_TRUE(ctl->Find(platform::Value()));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].msg, "未找到“没有这个科目”。");
  EXPECT_EQ(errors[0].level, 2);
  EXPECT_TRUE(ctl->FindNext());
  EXPECT_EQ(errors.size(), 2u);
  ui.inputs.Answer("");  // cancelled: nothing searched, nothing said
  EXPECT_TRUE(ctl->Find(platform::Value()));
  EXPECT_EQ(errors.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Stores, KjkmKeys, testsupport::EveryStore(), testsupport::StoreCaseName);

}  // namespace
