/*
 * Supplies two drivers for modal shows without a user: the default treats a show as an error, the
 * scripted one plays a queued step.
 */
#include "platform/ModalDriver.h"

#include "platform/Form.h"

namespace platform {
namespace {

std::string Describe(const Form& form) {
  return "modal form \"" + form.Name() + "\" (caption \"" + form.Caption() + "\")";
}

class NoUser : public ModalDriver {
 public:
  void RunModal(Form& form) override {
    form.Hide();
    throw ScriptError(Describe(form) + " shown with no modal driver installed");
  }
};

}  // namespace

template <>
ModalDriver& ServiceSlot<ModalDriver>::Default() {
  thread_local NoUser driver;
  return driver;
}

void ScriptedModalDriver::RunModal(Form& form) {
  shown_.push_back({form.Name(), form.Caption()});
  if (steps_.empty()) {
    form.Hide();
    on_failure_(Describe(form) + " shown, but no step was scripted");
    return;
  }
  Step step = std::move(steps_.front());
  // Removed before it runs, so a step that shows another modal form gets the next step in the
  // queue.
  steps_.pop_front();
  step(form);
  if (form.Visible()) {
    // Hidden first, since the failure handler may throw.
    form.Hide();
    on_failure_(Describe(form) + " still shown after its scripted step");
  }
}

}  // namespace platform
