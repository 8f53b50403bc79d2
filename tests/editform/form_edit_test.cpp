// FmBkmAdd in its editing mode on its own: set-up, the checks a stored account goes
// through when it is saved, activation and closing through the window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "control/account/thread_objects.h"
#include "host/DatabaseHooks.h"
#include "platform/ModalDriver.h"
#include "support/conflict_message.h"
#include "support/editform_form.h"

namespace {

using ::testing::ElementsAre;

// Each case fills the form through OpenForEdit, does one thing to it and then looks in three
// places: the events gathered in raised, the columns in the store and the form's own fields. Where
// a save fails, all three matter, since the user must get a message, the store must keep its rows
// and the form must keep the edit.
class FormEditTest : public testsupport::EditFormFixture {
 protected:
  // The control's set-up for editing the stored account code (only the fields a save
  // reads are filled here).
  void OpenForEdit(const std::string& base, const std::string& code) {
    // Comes before the fields are filled, because this call loads the form and a load starts from
    // the design again.
    form->py_SubLb(base);
    // Txt(2) and Txt(3) sit in the hidden Frame5 and carry the account's ID and level. A save
    // finds the stored row by this ID, not by the code, which the user may have changed.
    form->Txt(2).Text(std::to_string(store.IdOf(code)));
    form->Txt(0).Text(code);
    form->Txt(1).Text(store.ColumnOf(code, "科目名称"));
    form->Txt(3).Text(store.ColumnOf(code, "级次"));
    // Stays last: the set-up takes the code filled above as SetupCode and leaves DataChanged false
    // although the texts have just been set.
    form->py_SubProgram({.pbNew = false, .pnNewNext = false, .psBm = ""});
  }
};

TEST_P(FormEditTest, SetUpForEditing) {
  OpenForEdit("100", "100201");
  EXPECT_EQ(form->Caption(), "修改");
  // Adding is off while an account is edited; the four move buttons, 0 to 3, stay on.
  EXPECT_FALSE(form->Cmd(4).Enabled());
  for (int i = 0; i <= 3; ++i) EXPECT_TRUE(form->Cmd(i).Enabled());
  EXPECT_EQ(form->SetupCode(), "100201");
  EXPECT_FALSE(form->DataChanged());
  EXPECT_TRUE(raised.errors.empty());
}

TEST_P(FormEditTest, StoredAccountChangesItsName) {
  OpenForEdit("100", "100201");
  form->Txt(1).Text("工行");
  EXPECT_TRUE(form->FileSave());
  EXPECT_EQ(store.ColumnOf("100201", "科目名称"), "工行");
  EXPECT_THAT(raised.loads, ElementsAre(false));
  // The parent 1002 still has sub-accounts, so saving one of them must leave it marked as no
  // detail account.
  EXPECT_EQ(store.ColumnOf("1002", "是否明细"), "0");
}

TEST_P(FormEditTest, AccountDeletedSinceItWasShownIsRefusedAsAnotherClientsChange) {
  OpenForEdit("100", "100201");
  store.Db().OperatorName("王会计");  // the other client's clerk
  store.Exec("delete from qvnkjkm where 科目编码='100201'");
  store.Db().OperatorName("");
  form->Txt(1).Text("工行");
  EXPECT_FALSE(form->FileSave());
  ASSERT_EQ(raised.errors.size(), 1u);
  const host::LogEntry deleted = testsupport::NewestEntryOf(store.Db(), "100201");
  EXPECT_EQ(deleted.action, "删除");
  EXPECT_EQ(raised.errors[0].msg, testsupport::ConflictText(deleted));
  EXPECT_NE(raised.errors[0].msg.find("（王会计，"), std::string::npos);
  EXPECT_EQ(raised.errors[0].level, 2);
  EXPECT_FALSE(store.Db().InTransaction());
  EXPECT_EQ(store.IdOf("100201"), -1);     // nothing written
  EXPECT_EQ(form->Txt(1).Text(), "工行");  // no stored values to offer: the fields stay
}

TEST_P(FormEditTest, CodeChangeBelowItselfIsRefusedBeforeAnyStatement) {
  OpenForEdit("100", "1002");
  // The new code begins with the old one, 1002, so the account would become its own sub-account.
  form->Txt(0).Text("100203");
  form->Txt(1).Text("银行存款");
  EXPECT_FALSE(form->FileSave());
  EXPECT_THAT(raised.ErrorTexts(), ElementsAre("不能将上级编码修改为下级"));
  EXPECT_TRUE(form->DataChanged());
  EXPECT_EQ(store.IdOf("100203"), -1);
}

// A move whose handler fails is reported at level 2 with the routine's name, the button
// and the key reach the same report, and the busy pointer and progress text are undone.
TEST_P(FormEditTest, AFailingRecordMoveIsANoticeWithTheRoutinesName) {
  OpenForEdit("100", "100201");
  // Stays connected for all three moves below, as they share one form.
  form->EvHasRecordMove.Connect(
      [](int16_t, int32_t, bool&) { throw std::runtime_error("记录已被他人删除"); });
  // The same move asked for directly, by the last-record button and by the Home key from a text
  // box. The button and the key give no result of their own, so their lambdas return false to fit
  // the common check; only the first passes on what RecordMove returned.
  const std::vector<std::function<bool()>> moves = {
      [&] { return form->RecordMove(2); },
      [&] { return form->Cmd(3).UserClick(), false; },
      [&] { return form->Txt(1).SetFocus(), form->UserKeyDown(platform::vbKeyHome), false; },
  };
  for (std::size_t i = 0; i < moves.size(); ++i) {
    SCOPED_TRACE("move " + std::to_string(i));
    // Emptied for each move, so that the counts and sequences below belong to this move alone.
    raised.errors.clear();
    raised.messages.clear();
    pointer.ClearHistory();
    EXPECT_FALSE(moves[i]());
    ASSERT_EQ(raised.errors.size(), 1u);
    EXPECT_EQ(raised.errors[0].msg, "RecordMove->记录已被他人删除");
    EXPECT_EQ(raised.errors[0].level, 2);
    EXPECT_EQ(raised.errors[0].title, "QVN_RWT");
    EXPECT_THAT(raised.messages, ElementsAre("正在移动记录", ""));
    EXPECT_THAT(pointer.History(), ElementsAre(platform::vbHourglass, platform::vbDefault));
    EXPECT_EQ(form->Txt(0).Text(), "100201");
    EXPECT_FALSE(form->DataChanged());
  }
}

TEST_P(FormEditTest, ActivationIsHandedToTheFormManager) {
  platform::ScriptedModalDriver user;
  platform::ScopedService<platform::ModalDriver> use(user);
  OpenForEdit("100", "100201");
  // Queued before Show, because a modal Show returns only after the form has been closed.
  user.Then([](platform::Form& f) { EXPECT_TRUE(f.UserClose()); });
  form->Show(platform::vbModal);
  EXPECT_EQ(store.system->FormManager().ActivationCount(), 1);
  EXPECT_EQ(store.system->FormManager().LastActivated(), form.get());
  EXPECT_FALSE(form->Loaded());
}

TEST_P(FormEditTest, InUseTestReportsNoStoredAccountAsInUse) {
  // Starts as true, so the false expected afterwards must have been written by the call. The
  // return value tells that the test could be made, in_use what it found.
  bool in_use = true;
  EXPECT_TRUE(form->IsSubjectUse("", in_use));
  EXPECT_FALSE(in_use);
  in_use = false;
  EXPECT_TRUE(form->IsSubjectUse("1001", in_use));
  EXPECT_FALSE(in_use);
}

// A form whose in-use test reports every account as in use, as a suite with postings does.
class InUseForm : public QVN_J_RWT::FmBkmAdd {
 public:
  bool IsSubjectUse(std::string_view, bool& in_use) override {
    in_use = true;
    return true;
  }
};

// An account in use may not move to another parent; the refused change is dropped, so
// closing the form asks nothing.
TEST_P(FormEditTest, InUseAccountMovedToAnotherParentIsRefusedAndClosingAsksNothing) {
  struct Case {
    const char* code;
    const char* moved_to;
    const char* refusal;
  } cases[] = {
      {"100202", "112201", "不能修改已启用的编码为非同级编码!"},
      {"2001", "100203", "不能修改已启用的编码为其它编码的下级!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    form = std::make_unique<InUseForm>();
    raised = {};
    raised.Connect(*form);
    OpenForEdit(c.code[0] == '1' ? "100" : "200", c.code);
    form->Show();
    form->Txt(0).Text(c.moved_to);
    EXPECT_FALSE(form->FileSave());
    EXPECT_THAT(raised.ErrorTexts(), ElementsAre(c.refusal));
    EXPECT_EQ(raised.errors[0].level, 2);
    EXPECT_EQ(store.IdOf(c.moved_to), -1);
    EXPECT_FALSE(form->DataChanged());
    const std::size_t boxes_before = boxes.Shown().size();
    EXPECT_TRUE(form->UserClose());
    EXPECT_EQ(boxes.Shown().size(), boxes_before);
    EXPECT_FALSE(form->Loaded());
  }
}

// A save shows its progress text and takes it away again, whether it stores or not.
TEST_P(FormEditTest, ASaveSaysSoInTheStatusText) {
  OpenForEdit("100", "100201");
  form->Txt(1).Text("工行");
  ASSERT_TRUE(form->FileSave());
  EXPECT_THAT(raised.messages, ElementsAre("正在保存数据", ""));
  raised.messages.clear();
  form->Txt(1).Text("工商银行");
  store.Exec("delete from qvnkjkm where 科目编码='100201'");
  EXPECT_FALSE(form->FileSave());
  EXPECT_THAT(raised.messages, ElementsAre("正在保存数据", ""));
}

// The store's statements of a save throwing: the save is rolled back and reported with
// the routine's name, at the error level.
class ThrowingStore : public host::DatabaseHooks {
 public:
  std::string BeforeStatement(std::string_view sql) override {
    if (sql.starts_with("update qvnkjkm set ")) throw std::runtime_error("内存不足");
    return "";
  }
  std::string BeforeCommit() override { return ""; }
  std::string BeforeNewId(std::string_view, std::string_view) override { return ""; }
};

TEST_P(FormEditTest, AStoreThatThrowsDuringASaveIsAFileSaveError) {
  OpenForEdit("100", "100201");
  form->Txt(1).Text("工行");
  store.Db().Hooks(std::make_shared<ThrowingStore>());
  EXPECT_FALSE(form->FileSave());
  store.Db().Hooks(nullptr);
  ASSERT_EQ(raised.errors.size(), 1u);
  EXPECT_EQ(raised.errors[0].msg, "FileSave->内存不足");
  EXPECT_EQ(raised.errors[0].level, 8);
  EXPECT_FALSE(store.Db().InTransaction());
  EXPECT_EQ(store.ColumnOf("100201", "科目名称"), "工商银行");
  EXPECT_TRUE(form->DataChanged());
}

// Without a system object the form says so, with the routine that needed it, and stores
// nothing.
TEST_P(FormEditTest, WithoutASystemObjectTheFormSaysSo) {
  OpenForEdit("100", "100201");
  form->Txt(1).Text("工行");
  QVN_J_RWT::Thread().System.reset();
  EXPECT_FALSE(form->FileSave());
  ASSERT_FALSE(raised.errors.empty());
  EXPECT_EQ(raised.errors.back().msg, "FileSave->系统对象未初始化");
  EXPECT_EQ(raised.errors.back().level, 8);
  raised.errors.clear();
  QVN_J_RWT::FmBkmAdd fresh;
  raised.Connect(fresh);
  OpenForNew(fresh, "100", "1002", true);
  EXPECT_THAT(raised.ErrorTexts(),
              ElementsAre("InitBaseValue->系统对象未初始化", "-->NextBm::系统对象未初始化"));
  EXPECT_EQ(store.ColumnOf("100201", "科目名称"), "工商银行");
}

TEST_P(FormEditTest, ParentInfoReportsAFailedQuery) {
  OpenForEdit("100", "100201");
  // Takes away a column the parent query reads, which makes the query fail. The engine's own text
  // follows the prefix and differs by store, so only the prefix is compared.
  store.Exec("alter table qvnkjkm rename column 是否出银行帐 to 银行");
  form->GetParentInfo();
  ASSERT_EQ(raised.errors.size(), 1u);
  EXPECT_EQ(raised.errors[0].msg.rfind("取上级科目信息时出错->", 0), 0u);
  EXPECT_EQ(raised.errors[0].level, 8);
}

TEST_P(FormEditTest, ParentOutsideTheCategoryListStillGivesDirectionAndFlags) {
  OpenForEdit("100", "100201");
  // Category 3 is not in the list filled for base type 100, so the list can select nothing (-1).
  // Direction and flags do not depend on that list and must still arrive: 贷 selects opt(1) and
  // 是否核算客户 checks Chk(17).
  store.Exec(
      "update qvnkjkm set 科目类别ID=3, 余额方向='贷', 是否核算客户=1 where 科目编码='1002'");
  form->GetParentInfo();
  EXPECT_EQ(form->Combo(1).ListIndex(), -1);
  EXPECT_TRUE(form->opt(1).Value());
  EXPECT_EQ(form->Chk(17).Value(), 1);
  EXPECT_EQ(form->Chk(13).Value(), 1);
  EXPECT_TRUE(raised.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Stores, FormEditTest, testsupport::EveryStore(),
                         testsupport::StoreCaseName);

}  // namespace
