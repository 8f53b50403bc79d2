// The bound on modal waits: a message box or an edit form that nobody answers fails the
// test and is closed, so the waiting call returns instead of hanging.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/MessageBox.h"
#include "qt_app.h"
#include "sample_form.h"

namespace qt_test {
namespace {

// A message box that nobody answers fails the test and then answers no button.
void UnansweredQuestion() {
  ScopedModalBound bound(300);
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
  EXPECT_NONFATAL_FAILURE(UnansweredQuestion(), "没有人回答");
  EXPECT_EQ(TopWindow(), nullptr);
}

TEST(ModalBound, ModalFormLeftOpenFailsInsteadOfHanging) {
  Services();
  EXPECT_NONFATAL_FAILURE(FormLeftOpen(), "a modal wait did not end within 300 ms");
  EXPECT_EQ(TopWindow(), nullptr);
}

}  // namespace
}  // namespace qt_test
