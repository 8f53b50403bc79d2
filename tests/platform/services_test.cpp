// User-interface services: scripted message boxes (recording, answers, unexpected boxes),
// input boxes, the mouse pointer history and the screen; guards nest and restore the
// previous backend.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/BusyPointer.h"
#include "platform/InputBox.h"
#include "platform/MousePointer.h"
#include "platform/Screen.h"
#include "platform/ScriptedMessageBox.h"
#include "tests/platform/script_faults.h"

namespace platform {
namespace {

// Calls MsgBox, InputBox, MousePointer and Screen the way program code does and checks which
// backend answered. A ScopedService installs a backend for its scope and puts the previous one
// back at the end; without one, a default backend answers. Scripted backends use up queued answers
// in order and record the calls, and a fault either throws ScriptError or goes to the handler
// given at construction. Where a test installs a backend, the guard is declared after it and so is
// destroyed first, which keeps the installed reference valid.
TEST(MessageBoxTest, DefaultBackendAnswersTheDefaultButton) {
  struct Case {
    // A style is a sum of button set, icon and default-button flag. For example vbYesNo +
    // vbDefaultButton2 is 4 + 256 = 260, and its second button is No.
    int style, want;
  } cases[] = {{vbOKOnly, vbOK},
               {vbYesNo + vbInformation, vbYes},
               {vbYesNo + vbDefaultButton2, vbNo},
               {vbYesNoCancel + vbDefaultButton3, vbCancel},
               {vbOKCancel + vbDefaultButton3, vbOK},  // no third button: the first
               {vbRetryCancel + vbCritical, vbRetry}};
  for (const auto& c : cases) EXPECT_EQ(MsgBox("t", c.style, "x"), c.want) << c.style;
}

TEST(MessageBoxTest, ScriptedBoxesAreRecordedAndAnswered) {
  ScriptedMessageBox box;
  ScopedService<MessageBoxBackend> use(box);
  // Expectations are matched in the order they are added. This one gives only text and answer, so
  // the style and title of the call are recorded but not compared.
  box.Expect("是否删除当前科目：1001 库存现金", vbNo)
      .Expect({.text = "", .answer = vbOK, .style = vbOKOnly, .title = "QVN_RWT"});
  // 68 is vbYesNo (4) plus vbInformation (64), so the scripted vbNo is a button this box really
  // has.
  EXPECT_EQ(MsgBox("是否删除当前科目：1001 库存现金", 68, "提示："), vbNo);
  EXPECT_EQ(MsgBox("请选择欲取消使用的科目！", vbOKOnly, "QVN_RWT"), vbOK);
  // ASSERT stops the test here if a record is missing, since the lines below index into the list.
  ASSERT_EQ(box.Shown().size(), 2u);
  EXPECT_EQ(box.Shown()[0].text, "是否删除当前科目：1001 库存现金");
  EXPECT_EQ(box.Shown()[0].style, 68);
  EXPECT_EQ(box.Shown()[0].title, "提示：");
  EXPECT_EQ(box.Shown()[0].answer, vbNo);
  EXPECT_EQ(box.Shown()[1].text, "请选择欲取消使用的科目！");
  EXPECT_EQ(box.Pending(), 0u);
}

TEST(MessageBoxTest, UnexpectedBoxFailsClearly) {
  // No handler is passed, so a fault comes out of MsgBox as a ScriptError.
  ScriptedMessageBox box;
  ScopedService<MessageBoxBackend> use(box);
  try {
    MsgBox("数据在关闭之前未保存，是否保存？", vbYesNo + vbInformation, "QVN_RWT");
    FAIL() << "an unexpected box must throw";
  } catch (const ScriptError& e) {
    EXPECT_NE(std::string(e.what()).find("unexpected message box"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("数据在关闭之前未保存"), std::string::npos);
  }
  EXPECT_EQ(box.Shown().size(), 1u);  // recorded all the same
}

TEST(MessageBoxTest, MismatchedBoxesAreReportedAndAnsweredByDefault) {
  ScriptFaults faults;
  // With a handler, faults are collected and MsgBox still returns, so one test can go through five
  // of them. The handler captures the address of faults, which must therefore outlive the box and
  // stay where it is.
  ScriptedMessageBox box(faults.Handler());
  ScopedService<MessageBoxBackend> use(box);
  box.Expect("科目名称为空！", vbOK)
      .Expect({.text = "x", .answer = vbYes, .style = vbYesNo, .title = {}})
      .Expect({.text = "y", .answer = vbOK, .style = {}, .title = "QVN_RWT"})
      .Expect("z", vbYes);  // Yes is not a button of an OK box
  // A mismatch still uses up its expectation, so the next call is compared with the next entry.
  // Five calls against four entries give four mismatches and one unexpected box.
  EXPECT_EQ(MsgBox("科目编码为空！"), vbOK);
  // The scripted vbYes is dropped along with the failed match. The call's style is 4 + 256 = 260
  // against the expected 4, and its default button, No, is the answer.
  EXPECT_EQ(MsgBox("x", vbYesNo + vbDefaultButton2), vbNo);  // style differs
  EXPECT_EQ(MsgBox("y", vbOKOnly, "提示："), vbOK);          // title differs
  EXPECT_EQ(MsgBox("z", vbOKOnly), vbOK);
  EXPECT_EQ(MsgBox("one too many", vbOKCancel), vbOK);
  ASSERT_EQ(faults.seen.size(), 5u);
  EXPECT_NE(faults.seen[0].find("expected text \"科目名称为空！\""), std::string::npos);
  EXPECT_NE(faults.seen[1].find("expected style 4"), std::string::npos);
  EXPECT_NE(faults.seen[2].find("expected title"), std::string::npos);
  EXPECT_NE(faults.seen[3].find("not one of its buttons"), std::string::npos);
  EXPECT_NE(faults.seen[4].find("unexpected"), std::string::npos);
}

TEST(MessageBoxTest, GuardsNestAndRestore) {
  ScriptedMessageBox outer, inner;
  outer.Expect("outer", vbOK).Expect("outer again", vbOK);
  inner.Expect("inner", vbOK);
  {
    ScopedService<MessageBoxBackend> use_outer(outer);
    MsgBox("outer");
    {
      ScopedService<MessageBoxBackend> use_inner(inner);
      MsgBox("inner");
    }
    // The outer script goes on at its second entry; the inner box did not use up any of it.
    MsgBox("outer again");
  }
  EXPECT_EQ(outer.Shown().size(), 2u);
  EXPECT_EQ(inner.Shown().size(), 1u);
  EXPECT_EQ(MsgBox("no script", vbYesNo), vbYes);  // back to the default backend
}

TEST(InputBoxTest, ScriptedAnswersAndCancel) {
  ScriptFaults faults;
  ScriptedInputBox input(faults.Handler());
  ScopedService<InputBoxBackend> use(input);
  // Two answers for three calls: the second call uses a scripted empty answer and is no fault,
  // while the third finds the queue used up and is the single fault reported.
  input.Answer("1002").Answer("");
  EXPECT_EQ(InputBox("请输入查找内容：", "查找", "10"), "1002");
  EXPECT_EQ(InputBox("请输入查找内容：", "查找"), "");  // cancelled
  EXPECT_EQ(InputBox("again"), "");
  ASSERT_EQ(input.Asked().size(), 3u);
  EXPECT_EQ(input.Asked()[0].default_text, "10");
  EXPECT_EQ(input.Asked()[0].title, "查找");
  ASSERT_EQ(faults.seen.size(), 1u);
  EXPECT_NE(faults.seen[0].find("unexpected input box \"again\""), std::string::npos);
}

TEST(InputBoxTest, DefaultBackendCancels) { EXPECT_EQ(InputBox("prompt", "t", "default"), ""); }

// A routine that shows the hourglass and must put the default pointer back on every way
// out, the normal end and an early failure.
bool BusyWork(bool fail) {
  // With an argument MousePointer sets the pointer, without one it reads it.
  MousePointer(vbHourglass);
  if (fail) {
    MousePointer(vbDefault);
    return false;
  }
  MousePointer(vbDefault);
  return true;
}

TEST(MousePointerTest, HistoryShowsThePointerRestoredOnEveryWayOut) {
  RecordingMousePointer pointer;
  ScopedService<MousePointerBackend> use(pointer);
  EXPECT_EQ(MousePointer(), vbDefault);
  for (bool fail : {false, true}) {
    pointer.ClearHistory();
    BusyWork(fail);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(pointer.History(), (std::vector<int>{vbHourglass, vbDefault})) << fail;
    EXPECT_EQ(MousePointer(), vbDefault);
  }
  MousePointer(vbHourglass);
  EXPECT_EQ(MousePointer(), vbHourglass);
}

TEST(MousePointerTest, BusyPointerRestoresOnReturnAndOnException) {
  RecordingMousePointer pointer;
  ScopedService<MousePointerBackend> use(pointer);
  {
    BusyPointer busy;
    EXPECT_EQ(MousePointer(), vbHourglass);
  }
  try {
    BusyPointer busy;
    // Unwinding destroys busy before the handler body runs, so the second hourglass is followed by
    // its own default entry in the history.
    throw std::runtime_error("store failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(pointer.History(), (std::vector<int>{vbHourglass, vbDefault, vbHourglass, vbDefault}));
  EXPECT_EQ(MousePointer(), vbDefault);
}

TEST(MousePointerTest, DefaultBackendKeepsTheValue) {
  MousePointer(vbHourglass);
  EXPECT_EQ(MousePointer(), vbHourglass);
  // The default backend keeps its value between calls and tests, so it is put back before the test
  // ends.
  MousePointer(vbDefault);
  EXPECT_EQ(MousePointer(), vbDefault);
}

TEST(ScreenTest, DefaultAndInstalledScreens) {
  // Sizes are in twips: 640 pixels x 15 = 9600 and 480 x 15 = 7200.
  EXPECT_EQ(Screen().Width(), 9600);
  EXPECT_EQ(Screen().Height(), 7200);
  EXPECT_EQ(Screen().TwipsPerPixelX(), 15);
  EXPECT_EQ(Screen().TwipsPerPixelY(), 15);
  // The constructor takes pixels and, with no further arguments, uses 15 twips per pixel: 1024 x
  // 15 = 15360 and 768 x 15 = 11520.
  ScreenInfo big(1024, 768);
  {
    ScopedService<ScreenInfo> use(big);
    EXPECT_EQ(Screen().Width(), 15360);
    EXPECT_EQ(Screen().Height(), 11520);
  }
  // The last two arguments replace the twips per pixel, so the width is 1920 x 12 = 23040.
  ScreenInfo dense(1920, 1080, 12, 12);
  ScopedService<ScreenInfo> use(dense);
  EXPECT_EQ(Screen().Width(), 23040);
  EXPECT_EQ(Screen().TwipsPerPixelY(), 12);
}

}  // namespace
}  // namespace platform
