// The bound on modal waits: a message box or an edit form that nobody answers fails the
// test and is closed, so the waiting call returns instead of hanging; a message box that no
// test step waits for fails the test at once, without waiting for the bound.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/MessageBox.h"
#include "qt_app.h"
#include "sample_form.h"

namespace qt_test {
namespace {

// A message box that nobody answers fails the test and then answers no button: one that
// a step waits for (the step acts on another window) when the bound ends, one that no step
// waits for at once.
void UnansweredQuestion(bool waited_for) {
  ScopedModalBound bound(300);
  if (waited_for) WhenShown([](QWidget&) {});
  const int answer = platform::MsgBox("没有人回答", platform::vbYesNo, "QVN_RWT");
  EXPECT_NE(answer, platform::vbYes);
  EXPECT_NE(answer, platform::vbNo);
}

// A modal form whose steps never close it fails the test and is hidden.
void FormLeftOpen() {
  ScopedModalBound bound(300);
  SampleForm form;
  form.refuse_close = true;
  form.Show(platform::vbModal);
  EXPECT_FALSE(form.Visible());
}

TEST(ModalBound, UnansweredMessageBoxFailsInsteadOfHanging) {
  Services();
  EXPECT_NONFATAL_FAILURE(
      UnansweredQuestion(true),
      "a modal wait did not end within 300 ms (QMessageBox QVN_RWT: 没有人回答)");
  EXPECT_EQ(TopWindow(), nullptr);
}

// Regression: such a box waited for the bound (30 s) before the test could report it.
TEST(ModalBound, MessageBoxNoStepWaitsForFailsAtOnce) {
  Services();
  EXPECT_NONFATAL_FAILURE(UnansweredQuestion(false),
                          "unexpected message box (QVN_RWT): 没有人回答");
  EXPECT_EQ(TopWindow(), nullptr);
}

TEST(ModalBound, ModalFormLeftOpenFailsInsteadOfHanging) {
  Services();
  EXPECT_NONFATAL_FAILURE(FormLeftOpen(), "a modal wait did not end within 300 ms");
  EXPECT_EQ(TopWindow(), nullptr);
}

}  // namespace
}  // namespace qt_test
