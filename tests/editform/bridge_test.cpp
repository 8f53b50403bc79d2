// The edit form driven through the account list control, as the host and a user
// drive it: the host's new, next-new and edit commands open FmBkmAdd modally on
// the selected account, the user works in the form, and the control writes
// saved accounts back into its tree.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "control/QVN_J_RWT.h"
#include "control/account/thread_objects.h"
#include "host/KeyHandler.h"
#include "support/form_typing.h"
#include "support/grid_tree_checker.h"
#include "support/listctl_fixture.h"

namespace {

using QVN_J_RWT::FmBkmAdd;
using ::testing::Contains;
using ::testing::Field;

// Plays the user's part in scripted steps. WhileShown queues a step, and the next command that
// opens the form runs it before returning, so the step has to be queued before FileNew,
// FileNewNext, FileEdit or a double click. Inside a step the tests read the form's boxes; after
// the command they read the database through Stored and Scalar and the tree through Grid. Messages
// gather in errors over the whole test, and answers to message boxes must be queued before the
// click that asks the question.
class EditBridgeTest : public testsupport::KjkmFixture {
 protected:
  void SetUp() override {
    KjkmFixture::SetUp();
    InitAndRefresh();
  }
  // Looks up the current tab at each call, so the same expression means another grid after
  // ChooseTab. RowOf is told its tab separately and the two must agree.
  platform::VSFlexGrid& Grid() { return ctl->VS(ctl->XTab.CurrTab()); }
  // Runs step while the form is shown; the step ends the show itself.
  void WhileShown(std::function<void(FmBkmAdd&)> step) {
    // The cast is unchecked and holds because the commands used here show an FmBkmAdd. The step is
    // copied, but what it captured by reference is not: those locals must live until the command
    // has returned.
    ui.modal.Then([step](platform::Form& f) { step(static_cast<FmBkmAdd&>(f)); });
  }
  static void TypeName(FmBkmAdd& f, const std::string& name) {
    testsupport::TypeInto(f.Txt(1), name);
  }
  // Moving the focus to the name box is what makes the form check the code; typing alone leaves it
  // unchecked.
  static void TypeCode(FmBkmAdd& f, const std::string& code) {
    testsupport::TypeInto(f.Txt(0), code);
    f.Txt(1).SetFocus();
  }
  // Code and column are pasted into the statement as they are, so pass plain literals. The value
  // comes back as text, which is why flags are compared with "0" and "1".
  std::string Stored(const std::string& code, const std::string& column) {
    return Scalar("select " + column + " from qvnkjkm where 科目编码='" + code + "'").ToText();
  }
  // Compares the whole text, leading blanks included, and finds a message raised at any point
  // since errors was last emptied, not just the latest.
  bool Raised(const std::string& msg) {
    for (const auto& e : errors)
      if (e.msg == msg) return true;
    return false;
  }
};

TEST_P(EditBridgeTest, AddSubAccountFromTheTree) {
  Select("1002");
  // Kept beyond the step to show that closing unloads the form but leaves the object alive to be
  // asked.
  FmBkmAdd* shown = nullptr;
  WhileShown([&](FmBkmAdd& f) {
    shown = &f;
    EXPECT_EQ(f.Caption(), "新增下级");
    EXPECT_EQ(f.Txt(0).Text(), "100203");
    EXPECT_EQ(f.Combo(1).Text(), "流动资产");
    EXPECT_FALSE(f.Combo(1).Enabled());
    EXPECT_EQ(f.Chk(13).Value(), 1);
    TypeName(f, "招商银行");
    f.Cmd(5).UserClick();
    f.Cmd(6).UserClick();
  });
  // The command returns false although the account was saved, so the outcome is read from the
  // store and the tree.
  EXPECT_FALSE(ctl->FileNewNext());
  EXPECT_EQ(Stored("100203", "科目名称"), "招商银行");
  const int row = RowOf("100203");
  ASSERT_GT(row, 0);
  EXPECT_EQ(Grid().Row(), row);
  // The new row goes in right behind the last sub-account, which keeps the tree in code order.
  EXPECT_EQ(row, RowOf("100202") + 1);
  EXPECT_EQ(Grid().TextMatrix(row, QVN_J_RWT::SubjectName), "招商银行");
  EXPECT_EQ(Grid().TextMatrix(row, QVN_J_RWT::AutoID), Stored("100203", "科目ID"));
  EXPECT_EQ(Grid().TextMatrix(row, QVN_J_RWT::SubjectBaseType), "100");
  EXPECT_TRUE(Grid().CellFontBold(row, QVN_J_RWT::SubjectCode));
  EXPECT_EQ(Grid().GetNodeRow(row, platform::VSFlexGrid::NodeParent), RowOf("1002"));
  // 1002 now has one more account below it, so its own row must not be marked as a detail account.
  EXPECT_FALSE(Grid().Cell(RowOf("1002"), QVN_J_RWT::IsMx).AsBool());
  EXPECT_TRUE(testsupport::GridTreeAgrees(Grid()));
  EXPECT_FALSE(shown->Loaded());
  EXPECT_EQ(ui.pointer.History().back(), platform::vbDefault);
}

// The sibling of 100201 is proposed as 100203, not 100202, because 100202 is taken. The add
// command then goes down a level at a time: 100203, 10020301, 1002030101, which are 6, 8 and 10
// digits, and ten digits is the deepest code there is.
TEST_P(EditBridgeTest, AddSiblingAndTheAddCommandTwiceBelowIt) {
  Select("100201");
  WhileShown([&](FmBkmAdd& f) {
    EXPECT_EQ(f.Caption(), "新增同级");
    EXPECT_EQ(f.Txt(0).Text(), "100203");
    TypeName(f, "招商银行");
    f.Cmd(5).UserClick();
    f.Cmd(6).UserClick();
  });
  ctl->FileNew();
  Select("100203");
  WhileShown([&](FmBkmAdd& f) {
    EXPECT_EQ(f.Txt(0).Text(), "10020301");
    TypeName(f, "一部");
    // Saves 一部 and at once sets the same form up for an account below it, without a second show.
    f.Cmd(4).UserClick();
    EXPECT_EQ(f.Txt(0).Text(), "1002030101");
    TypeName(f, "一组");
    f.Cmd(4).UserClick();  // saves; below the fourth level there is no code to
                           // propose
    EXPECT_TRUE(Raised(" 本软件仅支持4级编码!"));
    // The save went through, yet the code box keeps the saved code because no further one could be
    // proposed, while Txt(2) already reads -1 as for a new account.
    EXPECT_EQ(f.Txt(0).Text(), "1002030101");
    EXPECT_EQ(f.Txt(2).Text(), "-1");
    EXPECT_FALSE(f.DataChanged());
    // Leaving the code box sets the level field, a change like any other.
    ui.boxes.Expect({"数据在关闭之前未保存，是否保存？", platform::vbNo, 68, "QVN_RWT"});
    f.Cmd(6).UserClick();
  });
  ctl->FileNewNext();
  for (const char* code : {"100203", "10020301", "1002030101"}) EXPECT_GT(RowOf(code), 0) << code;
  EXPECT_EQ(Stored("10020301", "科目名称"), "一部");
  EXPECT_EQ(Stored("1002030101", "科目名称"), "一组");
  EXPECT_FALSE(Grid().Cell(RowOf("10020301"), QVN_J_RWT::IsMx).AsBool());
  EXPECT_TRUE(testsupport::GridTreeAgrees(Grid()));
}

// Changing 410401 to 410301 changes its parent from 4104 to 4103. Both parents must follow: 4104
// has nothing left below it and becomes a detail account, 4103 stops being one.
TEST_P(EditBridgeTest, RecodedAccountMovesToItsNewParent) {
  ChooseTab(2);
  Select("410401");
  WhileShown([&](FmBkmAdd& f) {
    EXPECT_EQ(f.Caption(), "修改");
    EXPECT_EQ(f.Txt(0).Text(), "410401");
    EXPECT_FALSE(f.Cmd(4).Enabled());
    EXPECT_FALSE(f.DataChanged());
    TypeCode(f, "410301");
    // TypeCode has already left the code box, so an empty list here means the new code passed its
    // check before the save.
    EXPECT_TRUE(errors.empty());
    f.Cmd(5).UserClick();
    f.Cmd(6).UserClick();
  });
  ctl->FileEdit();
  // The stored account was given another code; had the save added a second account, the old code
  // would still be found.
  EXPECT_EQ(Scalar("select count(*) from qvnkjkm where 科目编码='410401'").ToInt(), 0);
  EXPECT_EQ(Stored("4104", "是否明细"), "1");
  EXPECT_EQ(Stored("4103", "是否明细"), "0");
  const int row = RowOf("410301", 2);
  ASSERT_GT(row, 0);
  EXPECT_EQ(row, RowOf("4103", 2) + 1);
  // RowOf answers -1 for a code that is not in the tree.
  EXPECT_EQ(RowOf("410401", 2), -1);
  EXPECT_FALSE(Grid().Cell(RowOf("4103", 2), QVN_J_RWT::IsMx).AsBool());
  EXPECT_TRUE(Grid().Cell(RowOf("4104", 2), QVN_J_RWT::IsMx).AsBool());
  EXPECT_EQ(Grid().Row(), row);
  EXPECT_TRUE(testsupport::GridTreeAgrees(Grid()));
}

// 2211 starts with the direction 贷 (opt 1). The step switches it to 借 and clicks Chk(10), and
// saving the parent has to carry both settings into the rows of 221101 and 221102, which were not
// opened.
TEST_P(EditBridgeTest, SavedParentHandsItsSettingsToTheSubAccountsInTheTree) {
  ChooseTab(1);
  Select("2211");
  WhileShown([&](FmBkmAdd& f) {
    EXPECT_TRUE(f.opt(1).Value());
    f.opt(0).UserClick();
    f.Chk(10).UserClick();
    f.Cmd(5).UserClick();
    f.Cmd(6).UserClick();
  });
  ctl->FileEdit();
  EXPECT_EQ(Stored("2211", "余额方向"), "借");
  for (const char* code : {"221101", "221102"}) {
    const int r = RowOf(code, 1);
    EXPECT_EQ(Grid().TextMatrix(r, QVN_J_RWT::Direction), "借") << code;
    EXPECT_TRUE(Grid().Cell(r, QVN_J_RWT::IsRJZ).AsBool()) << code;
  }
}

TEST_P(EditBridgeTest, RefusedEditsOfASystemAccountAndOfAParentsCode) {
  Select("1001");
  WhileShown([&](FmBkmAdd& f) {
    TypeName(f, "现金");
    f.Cmd(5).UserClick();
    // This refusal also drops the change. An empty name is refused differently: there DataChanged
    // stays true and closing would ask.
    EXPECT_FALSE(f.DataChanged());
    f.Cmd(6).UserClick();  // no question: the refused change is dropped
  });
  ctl->FileEdit();
  EXPECT_TRUE(Raised("不能修改系统保留科目!"));
  EXPECT_EQ(Stored("1001", "科目名称"), "库存现金");
  ChooseTab(1);
  Select("222101");
  WhileShown([&](FmBkmAdd& f) {
    TypeCode(f, "222103");
    f.Cmd(5).UserClick();
    f.Cmd(6).UserClick();
  });
  ctl->FileEdit();
  EXPECT_TRUE(Raised("不能修改非明细级编码!"));
  // The pattern covers 222103 itself and codes that begin with it, so a partly recoded branch
  // would be noticed too.
  EXPECT_EQ(Scalar("select count(*) from qvnkjkm where 科目编码 like '222103%'").ToInt(), 0);
  // Both refusals are of the user's input and carry level 2; a control that is not initialised
  // reports level 8.
  for (const auto& e : errors) {
    EXPECT_EQ(e.level, 2) << e.msg;
    EXPECT_EQ(e.title, "QVN_RWT");
  }
}

TEST_P(EditBridgeTest, MovesThroughTheTree) {
  ChooseTab(1);
  Select("221101");
  WhileShown([&](FmBkmAdd& f) {
    int keys_seen = 0;
    // Counts the keys that still reach the name box, since the form acts on Page Down itself. One
    // press must arrive there exactly once.
    f.Txt(1).KeyDown.Connect([&](int&, int) { ++keys_seen; });
    f.Txt(1).SetFocus();
    f.UserKeyDown(platform::vbKeyPageDown);
    EXPECT_EQ(f.Txt(0).Text(), "221102");
    EXPECT_EQ(keys_seen, 1);
    TypeName(f, "");
    f.UserKeyDown(platform::vbKeyPageDown);  // the save is refused: no move
    EXPECT_TRUE(Raised("科目名称为空！"));
    EXPECT_EQ(f.Txt(0).Text(), "221102");
    EXPECT_TRUE(f.DataChanged());
    TypeName(f, "福利");
    f.UserKeyDown(platform::vbKeyPageDown);  // saved, then moved on
    EXPECT_EQ(Stored("221102", "科目名称"), "福利");
    // Only a move away from 221102 is required, because which account comes next depends on the
    // demo data.
    EXPECT_NE(f.Txt(0).Text(), "221102");
    f.UserKeyDown(platform::vbKeyEnd);
    const std::string last = f.Txt(0).Text();
    EXPECT_TRUE(f.RecordMove(2));  // past the last: the last again
    EXPECT_EQ(f.Txt(0).Text(), last);
    f.UserKeyDown(platform::vbKeyHome);
    // Row 0 holds the captions, so the first account is in row 1.
    EXPECT_EQ(f.Txt(0).Text(), Grid().TextMatrix(1, QVN_J_RWT::SubjectCode));
    EXPECT_FALSE(f.DataChanged());
    f.Cmd(6).UserClick();
  });
  ctl->FileEdit();
}

TEST_P(EditBridgeTest, EnterMovesTheFocusOnWhileTheFormIsShown) {
  ChooseTab(1);
  Select("221101");
  WhileShown([&](FmBkmAdd& f) {
    f.Txt(0).SetFocus();
    f.UserKeyDown(platform::vbKeyReturn);
    EXPECT_TRUE(f.Txt(1).HasFocus());  // the name box follows the code box in tab order
    f.UserKeyDown(platform::vbKeyReturn);
    EXPECT_FALSE(f.Txt(1).HasFocus());
    f.Cmd(6).UserClick();
  });
  ctl->FileEdit();
  // Once the show is over the thread's key handler must hold no form, or it would keep pointing at
  // a closed one.
  EXPECT_EQ(QVN_J_RWT::Thread().KeyHandler->ActiveForm(), nullptr);
}

TEST_P(EditBridgeTest, ClosingWithUnsavedChanges) {
  ChooseTab(1);
  Select("221101");
  WhileShown([&](FmBkmAdd& f) {
    TypeName(f, "薪酬");
    ui.boxes.Expect({"数据在关闭之前未保存，是否保存？", platform::vbNo, 68, "QVN_RWT"});
    EXPECT_TRUE(f.UserClose());
  });
  ctl->FileEdit();
  // Answering No closes the form and leaves the stored name alone.
  EXPECT_EQ(Stored("221101", "科目名称"), "工资");
  WhileShown([&](FmBkmAdd& f) {
    // A single blank counts as an empty name, so the save behind Yes fails and a second question
    // follows. No to that keeps the form open with the typed text still in it.
    TypeName(f, " ");
    ui.boxes.Expect({"数据在关闭之前未保存，是否保存？", platform::vbYes, 68, "QVN_RWT"});
    ui.boxes.Expect({"保存数据出错，是否关闭窗体？", platform::vbNo, 68, "QVN_RWT"});
    EXPECT_FALSE(f.UserClose());
    EXPECT_TRUE(f.Loaded());
    EXPECT_EQ(f.Txt(1).Text(), " ");
    TypeName(f, "薪酬");
    ui.boxes.Expect({"数据在关闭之前未保存，是否保存？", platform::vbYes, 68, "QVN_RWT"});
    // The close button asks the same question as closing the window; this time the name is valid,
    // so Yes saves and no second question comes.
    f.Cmd(6).UserClick();
    EXPECT_FALSE(f.Loaded());
  });
  ctl->FileEdit();
  EXPECT_EQ(Stored("221101", "科目名称"), "薪酬");
  EXPECT_EQ(Grid().TextMatrix(RowOf("221101", 1), QVN_J_RWT::SubjectName), "薪酬");
}

TEST_P(EditBridgeTest, DoubleClickEditsAndTheCaptionRowIsRefused) {
  const int row = RowOf("1122");
  WhileShown([&](FmBkmAdd& f) {
    EXPECT_EQ(f.Txt(0).Text(), "1122");
    EXPECT_EQ(f.Chk(17).Value(), 1);  // customer accounting, stored
    EXPECT_TRUE(f.opt(6).Value());
    f.Cmd(6).UserClick();
  });
  ctl->LocateCode("1122", Grid());
  Grid().UserDblClick(row, QVN_J_RWT::SubjectCode);
  // On the caption row there is no account to work from. Both commands refuse before showing a
  // form, so no step is queued for them.
  Grid().Row(0);
  EXPECT_FALSE(ctl->FileEdit());
  EXPECT_FALSE(ctl->FileNew());
  EXPECT_TRUE(Raised("请选择欲修改的科目！"));
  EXPECT_TRUE(Raised("请选择新增参照科目！"));
}

TEST_P(EditBridgeTest, FormsMessagesReachTheHost) {
  Select("1002");
  WhileShown([&](FmBkmAdd& f) {
    // 990101 would belong under 9901, which does not exist. The refusal pulls the focus back from
    // the name box to the code box.
    TypeCode(f, "990101");
    EXPECT_TRUE(f.Txt(0).HasFocus());
    EXPECT_TRUE(f.UserClose());
  });
  // Queued after the step but before the command that runs it, which is early enough.
  ui.boxes.Expect({"数据在关闭之前未保存，是否保存？", platform::vbNo, 68, "QVN_RWT"});
  ctl->FileNewNext();
  EXPECT_TRUE(Raised("找不到它的上级编码"));
  EXPECT_THAT(messages, Contains("正在取新的编码"));
  EXPECT_THAT(messages, Contains("正在验证编码规则"));
  // An empty last message wipes the progress text from the host's display.
  EXPECT_EQ(messages.back(), "");
}

// The credit direction 贷 reaches the store and the tree: chosen by the user for a stored
// account (its sub-accounts' cells follow in the tree), chosen for a new first-level
// account, and taken over from a 贷 parent by a new sub-account.
TEST_P(EditBridgeTest, SavingWithTheCreditDirectionStoresAndShows贷) {
  ChooseTab(3);
  Select("5001");
  WhileShown([&](FmBkmAdd& f) {
    // Makes sure the account starts as 借, so that the click below is a real change.
    ASSERT_TRUE(f.opt(0).Value());
    f.opt(1).UserClick();
    f.Cmd(5).UserClick();
    f.Cmd(6).UserClick();
  });
  ctl->FileEdit();
  EXPECT_EQ(Stored("5001", "余额方向"), "贷");
  for (const char* code : {"5001", "500101", "500102", "500103"})
    EXPECT_EQ(Grid().TextMatrix(RowOf(code, 3), QVN_J_RWT::Direction), "贷") << code;

  ChooseTab(4);
  Select("6602");
  WhileShown([&](FmBkmAdd& f) {
    TypeCode(f, "6604");
    TypeName(f, "贷方测试");
    f.Combo(1).ListIndex(2);  // 期间费用, whose direction is 借
    ASSERT_TRUE(f.opt(0).Value());
    // Has to follow the choice of category, which proposes that category's own direction and would
    // overwrite an earlier click.
    f.opt(1).UserClick();
    f.Cmd(5).UserClick();
    f.Cmd(6).UserClick();
  });
  ctl->FileNew();
  EXPECT_EQ(Stored("6604", "余额方向"), "贷");
  ASSERT_GT(RowOf("6604", 4), 0);
  EXPECT_EQ(Grid().TextMatrix(RowOf("6604", 4), QVN_J_RWT::Direction), "贷");

  // No direction is clicked in this part: what is stored for 221103 can only come from 2211.
  ChooseTab(1);
  Select("2211");
  WhileShown([&](FmBkmAdd& f) {
    EXPECT_TRUE(f.opt(1).Value());
    TypeName(f, "奖金");
    f.Cmd(5).UserClick();
    f.Cmd(6).UserClick();
  });
  ctl->FileNewNext();
  EXPECT_EQ(Stored("221103", "余额方向"), "贷");
  ASSERT_GT(RowOf("221103", 1), 0);
  EXPECT_EQ(Grid().TextMatrix(RowOf("221103", 1), QVN_J_RWT::Direction), "贷");
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front().msg;
}

// After Clear the control holds no edit form: the commands that open it report that the
// control is not initialised and show nothing; a new Init makes a form again.
TEST_P(EditBridgeTest, ClearDropsTheEditFormAndInitMakesANewOne) {
  Select("1002");
  ctl->Clear();
  // Emptied so that the three commands below account for exactly three messages.
  errors.clear();
  EXPECT_FALSE(ctl->FileNew());
  EXPECT_FALSE(ctl->FileNewNext());
  EXPECT_FALSE(ctl->FileEdit());
  EXPECT_TRUE(ui.modal.Shown().empty());
  ASSERT_EQ(errors.size(), 3u);
  for (const auto& e : errors) {
    EXPECT_EQ(e.msg, "ShowEditForm->控件尚未初始化");
    EXPECT_EQ(e.level, 8);
  }
  InitAndRefresh();
  // The selection is made again because Init and the refresh filled the tree anew.
  Select("1002");
  WhileShown([&](FmBkmAdd& f) {
    EXPECT_EQ(f.Txt(0).Text(), "1002");
    f.Cmd(6).UserClick();
  });
  ctl->FileEdit();
  // One show in the whole test: the three refused commands added none.
  EXPECT_EQ(ui.modal.Shown().size(), 1u);
}

// TEST_P alone runs nothing; this line creates one run of each test per store.
INSTANTIATE_TEST_SUITE_P(Stores, EditBridgeTest, testsupport::EveryStore(),
                         testsupport::StoreCaseName);

}  // namespace
