// Fixture of the edit-form tests that drive FmBkmAdd on its own: the demo store under the
// test's engine and driver (EditFormStore), scripted message boxes, a recording mouse pointer, and
// one form whose Message, ErrMessage and EvHasLoad are recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control/editform/FmBkmAdd.h"
#include "editform_store.h"
#include "platform/MousePointer.h"
#include "platform/ScriptedMessageBox.h"
#include "platform/ServiceSlot.h"

namespace testsupport {

struct FormError {
  std::string msg;
  int32_t level = 0;
  std::string title;
};

// Records what a form raises.
struct FormRecorder {
  void Connect(QVN_J_RWT::FmBkmAdd& form);
  // The texts of the ErrMessages raised so far.
  std::vector<std::string> ErrorTexts() const;

  std::vector<FormError> errors;
  std::vector<std::string> messages;
  std::vector<bool> loads;
};

class EditFormFixture : public ::testing::TestWithParam<StoreCase> {
 protected:
  EditFormFixture();

  // The control's set-up of the form for adding: py_SubLb, then py_SubProgram.
  void OpenForNew(QVN_J_RWT::FmBkmAdd& f, const std::string& base, const std::string& code,
                  bool sub);
  // The user puts the focus on the code box, replaces its text by pasting text and leaves
  // the box for the name box.
  void EnterCode(QVN_J_RWT::FmBkmAdd& f, const std::string& text);
  // The user types the name into the name box (replacing what it holds).
  void EnterName(QVN_J_RWT::FmBkmAdd& f, const std::string& text);

  EditFormStore store{GetParam()};
  platform::ScriptedMessageBox boxes;
  platform::ScopedService<platform::MessageBoxBackend> use_boxes{boxes};
  platform::RecordingMousePointer pointer;
  platform::ScopedService<platform::MousePointerBackend> use_pointer{pointer};
  std::unique_ptr<QVN_J_RWT::FmBkmAdd> form = std::make_unique<QVN_J_RWT::FmBkmAdd>();
  FormRecorder raised;
};

}  // namespace testsupport
