// No lost update through the account list control: a delete, a disable or an enable, and
// a save in the edit form, of an account that another client changed or deleted since the
// grid was loaded is refused with who and when, and changes nothing; the control's own
// changes never make its next change look like another client's.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "control/account/mEmVswz.h"
#include "control/account/sql_literal.h"
#include "support/conflict_message.h"
#include "support/form_typing.h"
#include "support/grid_tree_checker.h"
#include "support/listctl_fixture.h"

namespace {

using QVN_J_RWT::FmBkmAdd;
using QVN_J_RWT::SqlText;

class KjkmConflict : public testsupport::KjkmFixture {
 protected:
  void SetUp() override {
    KjkmFixture::SetUp();
    InitAndRefresh();
  }
  // A change by another client: another clerk's statement the control does not see.
  void OtherClient(const std::string& sql) {
    db->OperatorName("王会计");
    Exec(sql);
    db->OperatorName("");
  }
  std::string Stored(const std::string& code, const std::string& column) {
    return Scalar("select " + column + " from qvnkjkm where 科目编码=" + SqlText(code)).ToText();
  }
  int Count(const std::string& where) {
    return Scalar("select count(*) from qvnkjkm where " + where).ToInt();
  }
  int Entries(const std::string& code, const std::string& action) {
    return Scalar("select count(*) from qvnczrz where 编码=" + SqlText(code) +
                  " and 动作=" + SqlText(action))
        .ToInt();
  }
  // The one message raised: the refusal naming the other client's newest entry of code.
  void ExpectRefusedFor(const std::string& code) {
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].msg, testsupport::ConflictText(testsupport::NewestEntryOf(*db, code)));
    EXPECT_NE(errors[0].msg.find("（王会计，"), std::string::npos) << errors[0].msg;
    EXPECT_EQ(errors[0].level, 2);
    errors.clear();
  }
  void WhileShown(std::function<void(FmBkmAdd&)> step) {
    ui.modal.Then([step](platform::Form& f) { step(static_cast<FmBkmAdd&>(f)); });
  }
  static void TypeName(FmBkmAdd& f, const std::string& name) {
    testsupport::TypeInto(f.Txt(1), name);
  }
  // Saves the form with the save button; true when it was stored (no message, nothing left
  // unsaved).
  bool ClickSave(FmBkmAdd& f) {
    const std::size_t before = errors.size();
    f.Cmd(5).UserClick();
    return errors.size() == before && !f.DataChanged();
  }
};

// Each command on an account (and its subtree) that another client renamed or deleted;
// every case has accounts of its own in tab 1.
struct CommandCase {
  const char* command;  // delete, disable, enable
  const char* code;
  const char* other;  // what the other client did
  bool other_deletes;
};

TEST_P(KjkmConflict, DeleteDisableAndEnableOfAnAccountAnotherClientChangedOrDeletedChangeNothing) {
  const CommandCase cases[] = {
      {"delete", "2211", "update qvnkjkm set 科目名称='他改' where 科目编码='2211'", false},
      {"delete", "2001", "delete from qvnkjkm where 科目编码='2001'", true},
      {"disable", "222101", "update qvnkjkm set 助忆词='tg' where 科目编码='222101'", false},
      {"disable", "2202", "delete from qvnkjkm where 科目编码='2202'", true},
      {"enable", "2203", "update qvnkjkm set 科目名称='他改' where 科目编码='2203'", false},
      {"enable", "2231", "delete from qvnkjkm where 科目编码='2231'", true},
  };
  Exec("update qvnkjkm set 是否使用=0 where 科目编码 in ('2203','2231')");
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " after: " + c.other);
    const bool enable = std::string(c.command) == "enable";
    ASSERT_TRUE(ctl->Refresh());
    ChooseTab(1);
    Select(c.code);
    OtherClient(c.other);
    const int accounts = Count("1=1");
    const int in_use = Count("是否使用=1");
    if (std::string(c.command) == "delete") {
      ui.boxes.Expect({"", platform::vbYes, 68, "提示："});
      EXPECT_FALSE(ctl->FileDelete());
    } else {
      ctl->FileUse();
    }
    ExpectRefusedFor(c.code);
    EXPECT_EQ(Count("1=1"), accounts);  // the subtree below 2211 and 222101 included
    EXPECT_EQ(Count("是否使用=1"), in_use);
    EXPECT_EQ(Count("科目编码=" + SqlText(c.code)), c.other_deletes ? 0 : 1);
    const int row = RowOf(c.code, 1);
    ASSERT_GT(row, 0);  // the grid still shows what it showed
    EXPECT_EQ(ctl->VS(1).Cell(row, QVN_J_RWT::IsUse).ToInt(), enable ? 0 : 1);
    EXPECT_TRUE(testsupport::GridTreeAgrees(ctl->VS(1)));
  }
}

TEST_P(KjkmConflict, SaveOfAnAccountAnotherClientChangedIsRefusedAndTheFormShowsTheStoredValues) {
  Select("100201");
  int refused_saves = 0;
  WhileShown([&](FmBkmAdd& f) {
    OtherClient("update qvnkjkm set 科目名称='他改',助忆词='tg' where 科目编码='100201'");
    TypeName(f, "我改");
    if (!ClickSave(f)) ++refused_saves;
    EXPECT_EQ(f.Txt(1).Text(), "他改");  // the stored values are offered
    EXPECT_EQ(f.Txt(4).Text(), "tg");
    EXPECT_FALSE(f.DataChanged());
    ExpectRefusedFor("100201");
    EXPECT_EQ(Stored("100201", "科目名称"), "他改");
    EXPECT_EQ(Entries("100201", "修改"), 1);  // the other client's alone
    // Saved again on the stored values, the clerk's change goes in.
    TypeName(f, "我改");
    EXPECT_TRUE(ClickSave(f));
    f.Cmd(6).UserClick();
  });
  ctl->FileEdit();
  EXPECT_EQ(refused_saves, 1);
  EXPECT_EQ(Stored("100201", "科目名称"), "我改");
  EXPECT_EQ(Stored("100201", "助忆词"), "tg");
  EXPECT_TRUE(errors.empty());
}

TEST_P(KjkmConflict, SaveOfAnAccountAnotherClientDeletedIsRefusedAndStoresNothing) {
  Select("100202");
  const int accounts = Count("1=1");
  WhileShown([&](FmBkmAdd& f) {
    OtherClient("delete from qvnkjkm where 科目编码='100202'");
    TypeName(f, "我改");
    EXPECT_FALSE(ClickSave(f));
    ExpectRefusedFor("100202");
    EXPECT_EQ(f.Txt(1).Text(), "我改");  // nothing stored to offer: the clerk's text stays
    // Closing asks about the unsaved change; the clerk lets it go.
    ui.boxes.Expect({"数据在关闭之前未保存，是否保存？", platform::vbNo, 68, "QVN_RWT"});
    f.Cmd(6).UserClick();
  });
  ctl->FileEdit();
  EXPECT_EQ(Count("1=1"), accounts - 1);
  EXPECT_EQ(Count("科目名称='我改'"), 0);
  EXPECT_EQ(Entries("100202", "删除"), 1);
  EXPECT_EQ(Entries("100202", "修改"), 0);
  EXPECT_TRUE(errors.empty()) << errors.front().msg;
}

// The control's own statements move the versions of the rows they change (the saved
// account, its parent's detail flag, the siblings' inherited settings, a disabled
// subtree); none of them may make the next change look like another client's.
TEST_P(KjkmConflict, TheControlsOwnChangesDoNotRefuseItsNextChange) {
  Select("100201");  // a detail account: its first sub-account changes it
  WhileShown([&](FmBkmAdd& f) {
    TypeName(f, "新下级");
    EXPECT_TRUE(ClickSave(f));
    f.Cmd(6).UserClick();
  });
  ctl->FileNewNext();
  ASSERT_EQ(Stored("100201", "是否明细"), "0");
  Select("100201");
  WhileShown([&](FmBkmAdd& f) {
    TypeName(f, "工行一");
    EXPECT_TRUE(ClickSave(f));
    TypeName(f, "工行二");  // the same form saves twice
    EXPECT_TRUE(ClickSave(f));
    f.Cmd(6).UserClick();
  });
  ctl->FileEdit();
  Select("100202");  // its save copies its inherited settings to every account below 1002
  WhileShown([&](FmBkmAdd& f) {
    TypeName(f, "建行");
    EXPECT_TRUE(ClickSave(f));
    f.Cmd(6).UserClick();
  });
  ctl->FileEdit();
  Select("10020101");
  WhileShown([&](FmBkmAdd& f) {
    TypeName(f, "下级改");
    EXPECT_TRUE(ClickSave(f));
    f.Cmd(6).UserClick();
  });
  ctl->FileEdit();
  Select("100201");
  ctl->FileUse();  // disables 100201 and 10020101
  ctl->FileUse();  // and enables them again
  EXPECT_EQ(Stored("10020101", "是否使用"), "1");
  Select("10020101");
  ui.boxes.Expect({"", platform::vbYes, 68, "提示："});
  EXPECT_TRUE(ctl->FileDelete());
  EXPECT_EQ(Stored("100201", "科目名称"), "工行二");
  EXPECT_EQ(Count("科目编码='10020101'"), 0);
  EXPECT_TRUE(errors.empty()) << errors.front().msg;
}

INSTANTIATE_TEST_SUITE_P(Stores, KjkmConflict, testsupport::EveryStore(),
                         testsupport::StoreCaseName);

}  // namespace
