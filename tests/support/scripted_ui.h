// Scripted user-interface services for GoogleTest: the failure handler that turns an
// unexpected message box, popup menu, input box or modal form into a test failure, and a
// fixture member that installs all scripted backends for one test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/InputBox.h"
#include "platform/ModalDriver.h"
#include "platform/MousePointer.h"
#include "platform/ScriptedMessageBox.h"
#include "platform/ScriptedPopupMenu.h"

namespace testing_ui {

// Reports a script fault as a non-fatal failure of the running test.
inline platform::ScriptFailure FailTest() {
  return [](const std::string& what) { ADD_FAILURE() << what; };
}

// Every scripted service installed for the lifetime of the object; at its end, scripted
// answers nobody asked for are reported too.
struct ScriptedUi {
  platform::ScriptedMessageBox boxes{FailTest()};
  platform::ScriptedInputBox inputs{FailTest()};
  platform::ScriptedPopupMenu popups{FailTest()};
  platform::ScriptedModalDriver modal{FailTest()};
  platform::RecordingMousePointer pointer;

  platform::ScopedService<platform::MessageBoxBackend> use_boxes{boxes};
  platform::ScopedService<platform::InputBoxBackend> use_inputs{inputs};
  platform::ScopedService<platform::PopupMenuBackend> use_popups{popups};
  platform::ScopedService<platform::ModalDriver> use_modal{modal};
  platform::ScopedService<platform::MousePointerBackend> use_pointer{pointer};

  ~ScriptedUi() {
    EXPECT_EQ(boxes.Pending(), 0u) << "scripted message boxes were never shown";
    EXPECT_EQ(inputs.Pending(), 0u) << "scripted input answers were never asked for";
    EXPECT_EQ(popups.Pending(), 0u) << "scripted menu choices were never used";
    EXPECT_EQ(modal.Pending(), 0u) << "scripted modal steps were never run";
  }
};

}  // namespace testing_ui
