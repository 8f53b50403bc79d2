// Adding accounts in FmBkmAdd on its own: proposed codes, the parent's settings, the code
// box, the checks before a save and the save itself, on the demo store under both drivers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "host/DatabaseHooks.h"
#include "platform/Screen.h"
#include "support/editform_form.h"

namespace {

using ::testing::ElementsAre;
using testsupport::EditFormFixture;

// Works on the form without the account list control. OpenForNew names a base category, a
// reference account and whether the new account goes below it (true) or beside it (false); a test
// then fills boxes and presses buttons. Cmd(5) saves, Cmd(4) saves and starts another account in
// the same relation. Results are read from the form, from the store and from raised, which records
// the form's messages and its reports of saved accounts. FailStatement makes the database refuse a
// chosen statement or the commit, to show that a failed save leaves nothing behind.
class FormAddTest : public EditFormFixture {};

// 1002 already has 100201 and 100202, hence 100203 on level 2. Category, direction and the listed
// check boxes are copied from 1002 and disabled, so a sub-account cannot be given settings that
// differ from its parent's.
TEST_P(FormAddTest, SubAccountStartsWithTheParentsSettingsLocked) {
  OpenForNew(*form, "100", "1002", true);
  auto& f = *form;
  EXPECT_EQ(f.Caption(), "新增下级");
  EXPECT_EQ(f.Txt(0).Text(), "100203");
  EXPECT_EQ(f.Txt(3).Text(), "2");
  EXPECT_EQ(f.Combo(1).Text(), "流动资产");
  EXPECT_TRUE(f.opt(0).Value());
  for (int i : {10, 13, 9, 8}) EXPECT_EQ(f.Chk(i).Value(), 1) << i;
  for (int i : {11, 6, 17, 18, 19}) EXPECT_EQ(f.Chk(i).Value(), 0) << i;
  // The casts give the list a single element type; the boxes, options and checks are of different
  // classes.
  for (platform::Control* c :
       {static_cast<platform::Control*>(&f.Combo(1)), static_cast<platform::Control*>(&f.opt(0)),
        static_cast<platform::Control*>(&f.opt(1)), static_cast<platform::Control*>(&f.Chk(10)),
        static_cast<platform::Control*>(&f.Chk(13)), static_cast<platform::Control*>(&f.Chk(9)),
        static_cast<platform::Control*>(&f.Chk(8)), static_cast<platform::Control*>(&f.Chk(11))})
    EXPECT_FALSE(c->Enabled()) << c->Name() << c->Index();
  for (int i = 0; i <= 3; ++i) EXPECT_FALSE(f.Cmd(i).Enabled());
  EXPECT_TRUE(f.Cmd(4).Enabled());
  // Filling in the proposal does not count as a change, so closing at this point would ask
  // nothing.
  EXPECT_FALSE(f.DataChanged());
  EXPECT_TRUE(f.Ready());
  EXPECT_EQ(f.SetupCode(), "100203");
  EXPECT_TRUE(raised.errors.empty());
}

TEST_P(FormAddTest, SiblingOfAFirstLevelAccountIsFirstLevel) {
  OpenForNew(*form, "400", "5001", false);
  EXPECT_EQ(form->Caption(), "新增同级");
  // The expected code is worked out from the store, whatever the reference account is: the highest
  // four-digit code of the category plus one, so a highest code of 5301 would give 5302.
  const std::string highest =
      store.Scalar("select max(科目编码) from qvnkjkm where 科目类别ID=6 and length(科目编码)=4")
          .ToText();
  EXPECT_EQ(form->Txt(0).Text(), std::to_string(std::stoi(highest) + 1));
  EXPECT_EQ(form->Txt(3).Text(), "1");
  EXPECT_EQ(form->Combo(1).ListIndex(), 0);
  // A first-level account has no parent to take settings from, so category and direction stay open
  // to the user.
  EXPECT_TRUE(form->Combo(1).Enabled());
  EXPECT_TRUE(form->opt(0).Enabled());
}

TEST_P(FormAddTest, ListsHintAndInitialStatesAtLoad) {
  form->py_SubLb("500");
  auto& f = *form;
  // The rule gives the number of digits each level adds: 4, 2, 2, 2. Codes are therefore 4, 6, 8
  // or 10 digits long, as in 1002, 100203, 10020301 and 1002030101.
  EXPECT_EQ(f.Lbl(4).Caption(), "提示:当前编码规则-->4222");
  EXPECT_EQ(f.CodeRule(), "4222");
  ASSERT_EQ(f.Combo(1).ListCount(), 4);
  EXPECT_EQ(f.Combo(1).List(0), "营业收入");
  EXPECT_EQ(f.Combo(1).ItemData(0), 7);
  ASSERT_EQ(f.Combo(2).ListCount(), 6);
  EXPECT_EQ(f.Combo(2).List(0), "<无>");
  // -1 stands for no choice, and it is also what a save writes to the store for an account without
  // one.
  EXPECT_EQ(f.Combo(2).ItemData(0), -1);
  EXPECT_EQ(f.Combo(2).ListIndex(), 0);
  EXPECT_EQ(f.Combo(0).ListCount(), 5);
  EXPECT_EQ(f.Combo(0).ListIndex(), -1);
  EXPECT_EQ(f.Combo(3).ListCount(), 5);
  for (int i : {12, 3, 4, 5, 17, 18, 19, 11, 6}) EXPECT_FALSE(f.Chk(i).Enabled()) << i;
  EXPECT_FALSE(f.Lbl(6).Enabled());
  EXPECT_FALSE(f.Combo(0).Enabled());
  EXPECT_FALSE(f.Combo(3).Enabled());
  EXPECT_FALSE(f.Frame5.Visible());
  EXPECT_FALSE(f.Chk(3).Visible());
  EXPECT_FALSE(f.Chk(6).Visible());
  EXPECT_TRUE(f.KeyPreview());
}

// Without categories the lists in Combo(1), Combo(2) and Combo(3) stay empty, while Combo(0) is
// filled all the same. An empty category table is a normal state here and raises no message.
TEST_P(FormAddTest, BaseCategoryWithoutCategoriesLeavesTheListsEmpty) {
  store.Exec("delete from qvnkmlb where 基类编号=300");
  form->py_SubLb("300");
  EXPECT_EQ(form->Combo(1).ListCount(), 0);
  EXPECT_EQ(form->Combo(2).ListCount(), 0);
  EXPECT_EQ(form->Combo(3).ListCount(), 0);
  EXPECT_EQ(form->Combo(0).ListCount(), 5);
  EXPECT_EQ(form->CategoryTable(), nullptr);
  EXPECT_TRUE(raised.errors.empty());
}

TEST_P(FormAddTest, BaseCategoryThatIsNoNumberNeverReachesAStatement) {
  form->py_SubLb("100 or 1=1");
  ASSERT_EQ(raised.errors.size(), 1u);
  // rfind with start 0 can match only at the beginning, so this checks the prefix naming the
  // method.
  EXPECT_EQ(raised.errors[0].msg.rfind("py_SubLb->", 0), 0u);
  EXPECT_EQ(raised.errors[0].msg, "py_SubLb->基类编号必须是整数:100 or 1=1");
  EXPECT_EQ(raised.errors[0].level, 8);
  // The refused value is not kept: the form still has no base category.
  EXPECT_EQ(form->SubLb(), std::nullopt);
  EXPECT_EQ(form->Combo(1).ListCount(), 0);
  std::string code;
  // NextBm makes the same check on its own argument, independent of py_SubLb, and reports it with
  // its own prefix and level 2 instead of 8.
  EXPECT_FALSE(form->NextBm("1001", "100 or 1=1", code, false));
  EXPECT_EQ(raised.errors.back().msg.rfind("-->NextBm::", 0), 0u);
  EXPECT_EQ(raised.errors.back().msg, "-->NextBm::基类编号必须是整数");
  EXPECT_EQ(raised.errors.back().level, 2);
}

TEST_P(FormAddTest, CodeBoxKeepsOnlyDigits) {
  OpenForNew(*form, "100", "1002", true);
  form->Txt(0).SetFocus();
  form->Txt(0).SelStart(0);
  // Longer than the text, so the whole code is selected and the paste replaces it.
  form->Txt(0).SelLength(99);
  form->Txt(0).UserPaste("10a02");
  EXPECT_EQ(form->Txt(0).Text(), "1002");
  // The caret stays where the letter was taken out, behind "10", not at the end of the text.
  EXPECT_EQ(form->Txt(0).SelStart(), 2);
  EXPECT_TRUE(form->CodeChanged());
  form->Txt(0).Text("");
  form->UserType("1x0我0");
  EXPECT_EQ(form->Txt(0).Text(), "100");
}

// Only the base category is set here, so the form is not ready. Until it is, the digit filter and
// the change mark are off, which lets a stored code appear exactly as it is.
TEST_P(FormAddTest, CodeIsShownAsStoredWhileTheFormIsNotReady) {
  form->py_SubLb("100");
  form->Txt(0).Text("10a02");
  EXPECT_EQ(form->Txt(0).Text(), "10a02");
  EXPECT_FALSE(form->CodeChanged());
}

TEST_P(FormAddTest, LeavingTheCodeBoxChecksAChangedCode) {
  OpenForNew(*form, "100", "1002", true);
  EnterCode(*form, "100201");
  // The refusal names the account that has the code.
  EXPECT_THAT(raised.ErrorTexts(), ElementsAre("编码重复（已有科目：100201 工商银行）"));
  EXPECT_EQ(raised.errors[0].level, 2);
  EXPECT_EQ(raised.errors[0].title, "QVN_RWT");
  // After a refusal the focus goes back and the code still counts as changed, so leaving the box
  // again repeats the check.
  EXPECT_TRUE(form->Txt(0).HasFocus());
  EXPECT_TRUE(form->CodeChanged());
  EnterCode(*form, "990101");
  EXPECT_EQ(raised.ErrorTexts().back(), "找不到它的上级编码");
  // A first-level code takes the other duplicate message, and the level box follows the typed code
  // to 1 even though the code is refused.
  EnterCode(*form, "1001");
  EXPECT_EQ(raised.ErrorTexts().back(), "编码重复!（已有科目：1001 库存现金）");
  EXPECT_EQ(form->Txt(3).Text(), "1");
  // 222103 is free and its parent 2221 exists, so the count of messages stays at three and the
  // change mark is cleared.
  EnterCode(*form, "222103");
  EXPECT_EQ(raised.errors.size(), 3u);
  EXPECT_FALSE(form->CodeChanged());
  EXPECT_EQ(form->Combo(1).Text(), "");  // 流动负债 is not a category of this tab
  EXPECT_TRUE(form->opt(1).Value());     // 2221's direction 贷 is copied all the same
  EXPECT_EQ(pointer.History().back(), platform::vbDefault);
}

// The level is worked out from the code's length on leaving the box, so the 9 written here becomes
// 2 for six digits. The code check itself is skipped, as nothing was typed.
TEST_P(FormAddTest, LeavingTheCodeBoxUnchangedOnlySetsTheLevel) {
  OpenForNew(*form, "100", "1002", true);
  form->Txt(3).Text("9");
  form->Txt(0).SetFocus();
  form->Txt(1).SetFocus();
  EXPECT_EQ(form->Txt(3).Text(), "2");
  EXPECT_TRUE(raised.errors.empty());
}

TEST_P(FormAddTest, SavingANewSubAccount) {
  OpenForNew(*form, "100", "1002", true);
  // The apostrophe would end a text literal in SQL, so the name arrives whole only if the save
  // handles quotes.
  EnterName(*form, "招商银行 O'Neil");
  const int before = store.AccountCount();
  form->Cmd(5).PerformClick();
  EXPECT_TRUE(raised.errors.empty()) << raised.ErrorTexts()[0];
  EXPECT_EQ(store.AccountCount(), before + 1);
  EXPECT_EQ(store.ColumnOf("100203", "科目名称"), "招商银行 O'Neil");
  EXPECT_EQ(store.ColumnOf("100203", "是否出银行帐"), "1");
  EXPECT_EQ(store.ColumnOf("100203", "级次"), "2");
  EXPECT_EQ(store.ColumnOf("100203", "核算项目ID"), "-1");
  EXPECT_EQ(store.ColumnOf("100203", "数量单位ID"), "-1");
  EXPECT_EQ(store.ColumnOf("1002", "是否明细"), "0");
  // The form takes over the new account's ID. That is what makes its next save change this account
  // instead of adding another.
  EXPECT_EQ(form->Txt(2).Text(), std::to_string(store.IdOf("100203")));
  // The recorded flag is true for an added account and false for a changed one.
  EXPECT_THAT(raised.loads, ElementsAre(true));
  EXPECT_FALSE(form->DataChanged());
  EXPECT_EQ(raised.messages.back(), "");
  EXPECT_EQ(pointer.History().back(), platform::vbDefault);
  // The next save changes the stored account.
  EnterName(*form, "招商银行");
  form->Cmd(5).PerformClick();
  EXPECT_EQ(store.AccountCount(), before + 1);
  EXPECT_EQ(store.ColumnOf("100203", "科目名称"), "招商银行");
  EXPECT_THAT(raised.loads, ElementsAre(true, false));
}

TEST_P(FormAddTest, HiddenCashBoxStoresZero) {
  OpenForNew(*form, "100", "1501", false);
  EXPECT_TRUE(form->Chk(8).Visible());
  EnterName(*form, "x");
  form->Combo(1).ListIndex(1);  // 非流动资产 has no cash
  EXPECT_FALSE(form->Chk(8).Visible());
  // Ticks the box while it is hidden. A save that copied the value without looking at visibility
  // would store 1.
  form->Chk(8).Value(1);
  form->Cmd(5).PerformClick();
  // The code is read from the form because the proposal beside 1501 depends on the demo data.
  const std::string code = form->Txt(0).Text();
  EXPECT_EQ(store.ColumnOf(code, "是否现金科目"), "0");
}

TEST_P(FormAddTest, SaveRefusals) {
  OpenForNew(*form, "100", "1002", true);
  form->Cmd(5).PerformClick();  // nothing changed: nothing happens
  EXPECT_TRUE(raised.errors.empty());
  EnterName(*form, "  ");
  form->Cmd(5).PerformClick();
  EXPECT_THAT(raised.ErrorTexts(), ElementsAre("科目名称为空！"));
  EXPECT_TRUE(form->Txt(1).HasFocus());
  EnterName(*form, "名");
  form->opt(3).Value(true);  // one foreign currency: the first one is proposed
  EXPECT_EQ(form->Combo(0).ListIndex(), 0);
  EXPECT_TRUE(form->Chk(12).Enabled());
  // Takes back the proposed currency, leaving the option for foreign currency set without one.
  form->Combo(0).ListIndex(-1);
  form->Cmd(5).PerformClick();
  EXPECT_EQ(raised.ErrorTexts().back(), "无核算外币，请选择！");
  EXPECT_TRUE(form->opt(3).HasFocus());
  // The currency is still missing at this point, yet the empty code is what gets reported: the
  // code is checked first.
  form->Txt(0).Text(" ");
  form->Cmd(5).PerformClick();
  EXPECT_EQ(raised.ErrorTexts().back(), "科目编码为空！");
  EXPECT_TRUE(form->Txt(0).HasFocus());
  EXPECT_EQ(store.IdOf("100203"), -1);
}

// An option that opens further boxes must also clear them when it closes them, or a disabled box
// would keep a tick the user can no longer remove. Each part sets a value first so that the
// clearing shows.
TEST_P(FormAddTest, OptionsAndBoxesEnableTheirDependents) {
  OpenForNew(*form, "100", "1002", true);
  auto& f = *form;
  f.opt(5).Value(true);
  for (int i : {3, 4, 5, 17, 18, 19}) EXPECT_TRUE(f.Chk(i).Enabled()) << i;
  f.Chk(4).Value(1);
  f.opt(6).Value(true);
  for (int i : {3, 4, 5, 17, 18, 19}) {
    EXPECT_FALSE(f.Chk(i).Enabled()) << i;
    EXPECT_EQ(f.Chk(i).Value(), 0) << i;
  }
  // opt(4) opens Chk(12) without opening the list in Combo(0).
  f.opt(4).Value(true);
  EXPECT_FALSE(f.Combo(0).Enabled());
  EXPECT_TRUE(f.Chk(12).Enabled());
  f.Chk(12).Value(1);
  f.opt(2).Value(true);
  EXPECT_FALSE(f.Chk(12).Enabled());
  EXPECT_EQ(f.Chk(12).Value(), 0);
  f.Chk(7).Value(1);
  EXPECT_TRUE(f.Combo(3).Enabled());
  EXPECT_TRUE(f.Lbl(6).Enabled());
  // Any entry will do; it is there so that the reset to -1 can be seen.
  f.Combo(3).ListIndex(2);
  f.Chk(7).Value(0);
  EXPECT_FALSE(f.Combo(3).Enabled());
  EXPECT_EQ(f.Combo(3).ListIndex(), -1);
  EXPECT_TRUE(f.DataChanged());
}

// Choosing a category sets the direction to that category's own: 营业成本 gives 借 (opt 0), 营业收入 gives
// 贷 (opt 1).
TEST_P(FormAddTest, CategoryProposesTheDirectionOnceReady) {
  OpenForNew(*form, "500", "6001", false);
  form->Combo(1).ListIndex(1);  // 营业成本: 借
  EXPECT_TRUE(form->opt(0).Value());
  form->Combo(1).ListIndex(0);  // 营业收入: 贷
  EXPECT_TRUE(form->opt(1).Value());
  // With no category chosen there is nothing to propose: the last direction stays, and the cash
  // box is hidden.
  form->Combo(1).ListIndex(-1);
  form->Txt(3).Text("1");
  EXPECT_TRUE(form->opt(1).Value());
  EXPECT_FALSE(form->Chk(8).Visible());
}

TEST_P(FormAddTest, AddCommandTwiceBelowTheNewAccount) {
  OpenForNew(*form, "100", "1002", true);
  EnterName(*form, "招商银行");
  form->Cmd(4).PerformClick();  // saves, then proposes below 100203
  EXPECT_EQ(store.ColumnOf("100203", "科目名称"), "招商银行");
  EXPECT_EQ(form->Txt(0).Text(), "10020301");
  // A further account started in the same form shows -1 here, whereas the first one after opening
  // shows an empty box. Both mean not stored yet.
  EXPECT_EQ(form->Txt(2).Text(), "-1");
  EXPECT_EQ(form->Txt(1).Text(), "");
  EXPECT_EQ(form->Txt(3).Text(), "3");
  // From here to Chk(0) the entry fields are back at their starting values; only settings such as
  // Chk(10) come from the account just saved.
  EXPECT_EQ(form->Combo(2).ListIndex(), 0);
  EXPECT_TRUE(form->opt(2).Value());
  EXPECT_TRUE(form->opt(6).Value());
  EXPECT_EQ(form->Chk(0).Value(), 1);
  EXPECT_EQ(form->Chk(10).Value(), 1);  // taken over from 100203
  EXPECT_FALSE(form->DataChanged());
  EXPECT_FALSE(form->CodeChanged());
  EXPECT_EQ(form->SetupCode(), "10020301");
  EXPECT_TRUE(form->Txt(0).HasFocus());
  EnterName(*form, "一部");
  form->Cmd(4).PerformClick();
  EXPECT_EQ(store.ColumnOf("10020301", "科目名称"), "一部");
  // 100203 gave up its detail mark when 10020301 was stored, not when the code was proposed.
  EXPECT_EQ(store.ColumnOf("100203", "是否明细"), "0");
  EXPECT_EQ(form->Txt(0).Text(), "1002030101");
  EXPECT_THAT(raised.loads, ElementsAre(true, true));
}

// A proposal reserves nothing: both forms are offered 100203 because neither has saved. The first
// save wins and the second form keeps its text as an unsaved change.
TEST_P(FormAddTest, SameProposedCodeSavedTwiceFailsTheSecondTime) {
  QVN_J_RWT::FmBkmAdd other;
  testsupport::FormRecorder other_raised;
  // A recorder of its own keeps the second form's messages apart from those of the fixture's form.
  other_raised.Connect(other);
  OpenForNew(*form, "100", "1002", true);
  OpenForNew(other, "100", "1002", true);
  ASSERT_EQ(other.Txt(0).Text(), form->Txt(0).Text());
  EnterName(*form, "甲");
  EnterName(other, "乙");
  form->Cmd(5).PerformClick();
  other.Cmd(5).PerformClick();
  EXPECT_EQ(store.ColumnOf("100203", "科目名称"), "甲");
  // The proposed code is checked before the save as a typed one is: already stored.
  ASSERT_EQ(other_raised.errors.size(), 1u);
  EXPECT_EQ(other_raised.errors[0].msg, "编码重复（已有科目：100203 甲）");
  EXPECT_EQ(other_raised.errors[0].level, 2);
  EXPECT_EQ(other.Txt(2).Text(), "");
  EXPECT_TRUE(other.DataChanged());
  EXPECT_FALSE(store.Db().InTransaction());
}

// Fails every statement whose text contains a given piece, or (with an empty piece) the
// commit.
class FailStatement : public host::DatabaseHooks {
 public:
  explicit FailStatement(std::string piece) : piece_(std::move(piece)) {}
  std::string BeforeStatement(std::string_view sql) override {
    // An empty answer lets the statement run; other text becomes the error. The test for an empty
    // piece is needed because find of an empty string succeeds in any text, and then each
    // statement would fail instead of the commit.
    return !piece_.empty() && sql.find(piece_) != std::string_view::npos ? "注入的错误" : "";
  }
  std::string BeforeCommit() override { return piece_.empty() ? "提交失败" : ""; }
  std::string BeforeNewId(std::string_view, std::string_view) override { return ""; }

 private:
  std::string piece_;
};

TEST_P(FormAddTest, RefusedCommitIsAFailedSave) {
  OpenForNew(*form, "100", "1002", true);
  EnterName(*form, "招商银行");
  // With an empty piece the statements go through and only the commit is refused, the last moment
  // at which a save can fail.
  store.Db().Hooks(std::make_shared<FailStatement>(""));
  form->Cmd(5).PerformClick();
  store.Db().Hooks(nullptr);
  EXPECT_THAT(raised.ErrorTexts(), ElementsAre("提交失败"));
  EXPECT_EQ(store.IdOf("100203"), -1);
  EXPECT_FALSE(store.Db().InTransaction());
  EXPECT_TRUE(raised.loads.empty());
  // No ID is taken over from an account that was rolled back; otherwise a retry would try to
  // change something that does not exist.
  EXPECT_EQ(form->Txt(2).Text(), "");
}

// The first save through Cmd(4) brings the form into the state where Txt(2) reads -1, and the
// failure is then tested from there.
TEST_P(FormAddTest, FailingParentUpdateLeavesNothingStored) {
  OpenForNew(*form, "100", "100202", false);
  EnterName(*form, "招商银行");
  form->Cmd(4).PerformClick();  // stores 100203 and starts the next one, 100204
  ASSERT_EQ(form->Txt(2).Text(), "-1");
  // Drops the report of the first, successful save so that the check below concerns the failed one
  // alone.
  raised.loads.clear();
  EnterName(*form, "农业银行");
  // Matches the statement that takes the detail mark off the parent. The new account's own insert
  // does not contain this piece, so it must be undone together with the failed update.
  store.Db().Hooks(std::make_shared<FailStatement>("set 是否明细=0"));
  const int before = store.AccountCount();
  form->Cmd(5).PerformClick();
  store.Db().Hooks(nullptr);
  EXPECT_THAT(raised.ErrorTexts(), ElementsAre("注入的错误"));
  // Level 8 marks a failure of the database, unlike the level 2 of refused input.
  EXPECT_EQ(raised.errors[0].level, 8);
  EXPECT_EQ(store.AccountCount(), before);
  EXPECT_EQ(form->Txt(2).Text(), "-1");
  EXPECT_TRUE(form->DataChanged());
  EXPECT_TRUE(raised.loads.empty());
  EXPECT_FALSE(store.Db().InTransaction());
  EXPECT_EQ(pointer.History().back(), platform::vbDefault);
}

TEST_P(FormAddTest, SaveThatCannotStartItsTransactionStoresNothing) {
  OpenForNew(*form, "100", "1002", true);
  EnterName(*form, "招商银行");
  ASSERT_TRUE(store.Db().BeginTrans());  // another piece of work holds the transaction
  form->Cmd(5).PerformClick();
  // Ends the foreign transaction before the store is read, so the checks see only what is really
  // stored.
  store.Db().RollbackTrans();
  ASSERT_EQ(raised.errors.size(), 1u);
  EXPECT_NE(raised.errors[0].msg, "");
  EXPECT_EQ(raised.errors[0].level, 8);
  EXPECT_EQ(store.IdOf("100203"), -1);
  // The entry remains marked as unsaved, so the user can try again or is asked on closing.
  EXPECT_TRUE(form->DataChanged());
  EXPECT_TRUE(raised.loads.empty());
}

TEST_P(FormAddTest, CloseWithUnsavedChanges) {
  OpenForNew(*form, "100", "1002", true);
  EnterName(*form, "名");
  boxes.Expect({"数据在关闭之前未保存，是否保存？", platform::vbNo, 68, "QVN_RWT"});
  // The answer tells whether the form may close; the form itself stays usable, so the test goes on
  // with it.
  EXPECT_TRUE(form->CloseForm());
  // An empty name makes the save behind Yes fail, which leads to the second question. Its answer
  // decides alone: No keeps the form open, Yes closes it and loses the entry.
  EnterName(*form, "");
  boxes.Expect({"数据在关闭之前未保存，是否保存？", platform::vbYes, 68, "QVN_RWT"});
  boxes.Expect({"保存数据出错，是否关闭窗体？", platform::vbNo, 68, "QVN_RWT"});
  EXPECT_FALSE(form->CloseForm());
  EXPECT_EQ(raised.ErrorTexts().back(), "科目名称为空！");
  boxes.Expect({"数据在关闭之前未保存，是否保存？", platform::vbYes, 68, "QVN_RWT"});
  boxes.Expect({"保存数据出错，是否关闭窗体？", platform::vbYes, 68, "QVN_RWT"});
  EXPECT_TRUE(form->CloseForm());
  // No queued question may be left over, which shows that each one was really asked.
  EXPECT_EQ(boxes.Pending(), 0u);
  EXPECT_EQ(store.IdOf("100203"), -1);
}

TEST_P(FormAddTest, NavigationKeysDoNothingWhileAdding) {
  int moves = 0;
  // Counts requests to move to another account. While one is being added, none of the four keys
  // may send such a request.
  form->EvHasRecordMove.Connect([&](int16_t, int32_t, bool&) { ++moves; });
  OpenForNew(*form, "100", "1002", true);
  form->Txt(1).SetFocus();
  for (int key :
       {platform::vbKeyHome, platform::vbKeyEnd, platform::vbKeyPageUp, platform::vbKeyPageDown})
    form->UserKeyDown(key);
  EXPECT_EQ(moves, 0);
}

TEST_P(FormAddTest, GrowsOnALargeScreen) {
  platform::ScreenInfo big(1024, 768);
  // Replaces the screen until the end of the test, so the form under test is created after it.
  platform::ScopedService<platform::ScreenInfo> use(big);
  QVN_J_RWT::FmBkmAdd f;
  const int w = f.Width(), h = f.Height();
  f.py_SubLb("100");
  // The outer size grows by 1.6. The controls are placed by x and y below, the inner size divided
  // by the design size, which need not be exactly 1.6 in both directions.
  EXPECT_EQ(f.Width(), static_cast<int>(std::lround(w * 1.6)));
  EXPECT_EQ(f.Height(), static_cast<int>(std::lround(h * 1.6)));
  const double x = static_cast<double>(f.ScaleWidth()) / QVN_J_RWT::kDesignWidth;
  const double y = static_cast<double>(f.ScaleHeight()) / QVN_J_RWT::kDesignHeight;
  EXPECT_EQ(f.Lbl(0).Left(), std::lround(195 * x));
  EXPECT_EQ(f.Lbl(0).Top(), std::lround(450 * y));
  // Labels, check boxes and options move with the form but keep their own size. Text boxes and
  // buttons grow in width, a text box keeps its height, and frames grow in height.
  EXPECT_EQ(f.Lbl(0).Width(), 990);
  EXPECT_EQ(f.Chk(7).Width(), 1740);
  EXPECT_EQ(f.opt(0).Height(), 180);
  EXPECT_EQ(f.Txt(0).Width(), std::lround(2235 * x));
  EXPECT_EQ(f.Txt(0).Height(), 285);
  EXPECT_EQ(f.Frame3.Height(), std::lround(3420 * y));
  EXPECT_EQ(f.Cmd(5).Width(), std::lround(915 * x));
}

// Here the fixture's own screen applies. The form keeps its design size, the factor is 1, and the
// label stays at its designed 195.
TEST_P(FormAddTest, KeepsItsSizeOnASmallScreen) {
  QVN_J_RWT::FmBkmAdd f;
  const int w = f.Width();
  f.py_SubLb("100");
  EXPECT_EQ(f.Width(), w);
  EXPECT_EQ(f.ScaleWidth(), QVN_J_RWT::kDesignWidth);
  EXPECT_EQ(f.Lbl(0).Left(), 195);
}

INSTANTIATE_TEST_SUITE_P(Stores, FormAddTest, testsupport::EveryStore(),
                         testsupport::StoreCaseName);

}  // namespace
