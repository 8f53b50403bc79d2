// Closing FmBkmAdd by its close button, Alt+X and Esc: the close asks about unsaved
// changes and never runs the code box's check, so a refused code cannot hold the form open.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/keys.h"
#include "support/editform_form.h"

namespace {

using ::testing::ElementsAre;
using testsupport::EditFormFixture;

constexpr const char* kAskSave = "数据在关闭之前未保存，是否保存？";
constexpr const char* kAskCloseAfterError = "保存数据出错，是否关闭窗体？";

struct CloseWay {
  const char* name;
  std::function<void(QVN_J_RWT::FmBkmAdd&)> close;
};

const CloseWay kCloseWays[] = {
    {"CloseButton", [](QVN_J_RWT::FmBkmAdd& f) { f.Cmd(6).UserClick(); }},
    {"AltX", [](QVN_J_RWT::FmBkmAdd& f) { f.UserKeyDown('X', platform::vbAltMask); }},
    {"Escape", [](QVN_J_RWT::FmBkmAdd& f) { f.UserKeyDown(platform::vbKeyEscape); }},
};

class FormCloseTest : public EditFormFixture {
 protected:
  static constexpr const char* kRefusal = "编码重复（已有科目：100201 工商银行）";
  // Shows the form for a new sub-account of 1002 and leaves a refused code in the code box
  // (its check has run once and put the focus back there).
  void OpenWithRefusedCode() {
    OpenForNew(*form, "100", "1002", true);
    form->Show();
    EnterCode(*form, "100201");
    ASSERT_THAT(raised.ErrorTexts(), ElementsAre(kRefusal));
    ASSERT_TRUE(form->Txt(0).HasFocus());
  }
};

TEST_P(FormCloseTest, RefusedCodeDoesNotHoldTheFormOpen) {
  for (const CloseWay& way : kCloseWays) {
    SCOPED_TRACE(way.name);
    raised.errors.clear();
    OpenWithRefusedCode();
    boxes.Expect(kAskSave, platform::vbNo);
    way.close(*form);
    EXPECT_FALSE(form->Loaded());
    EXPECT_EQ(boxes.Pending(), 0u);
    EXPECT_THAT(raised.ErrorTexts(), ElementsAre(kRefusal));  // no second code check
  }
}

TEST_P(FormCloseTest, SavingARefusedCodeOnCloseCanKeepTheFormOpen) {
  const int before = store.AccountCount();
  OpenWithRefusedCode();
  EnterName(*form, "招商银行");
  boxes.Expect(kAskSave, platform::vbYes).Expect(kAskCloseAfterError, platform::vbNo);
  form->UserKeyDown(platform::vbKeyEscape);
  EXPECT_TRUE(form->Loaded());
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(form->Txt(0).Text(), "100201");
  EXPECT_EQ(store.AccountCount(), before);
  EXPECT_EQ(boxes.Pending(), 0u);
}

TEST_P(FormCloseTest, EscapeWithoutChangesClosesWithoutAQuestion) {
  OpenForNew(*form, "100", "1002", true);
  form->Show();
  form->Txt(1).SetFocus();
  form->UserKeyDown(platform::vbKeyEscape);
  EXPECT_FALSE(form->Loaded());
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_TRUE(raised.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Stores, FormCloseTest, testsupport::EveryStore(),
                         testsupport::StoreCaseName);

}  // namespace
