// platform::ModalDriver — runs a form's modal show: the desktop host runs an event loop
// until the form is hidden; tests script what the user does while it is shown.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/ScriptFailure.h"
#include "platform/ServiceSlot.h"

namespace platform {

class Form;

class ModalDriver {
 public:
  virtual ~ModalDriver() = default;
  // Called by Form::Show(vbModal) with the form visible; returns when the modal show is
  // over, normally once the form has been hidden or unloaded.
  virtual void RunModal(Form& form) = 0;
  // The form was hidden during its modal show; a driver running an event loop leaves it.
  virtual void EndModal(Form& form) { (void)form; }
};
// Default driver (no user at hand): a modal show is a fault; it hides the form and throws
// ScriptError naming it.
template <>
ModalDriver& ServiceSlot<ModalDriver>::Default();

struct ShownForm {
  std::string name;
  std::string caption;  // at the moment the form was shown
};

// Runs one scripted step per modal show, in order. A step is what the user does while the
// form is shown (type, click, close); it ends the show by hiding or unloading the form.
// A show with no step left, or a step that returns with the form still shown, is
// reported to the failure handler (default: throw ScriptError) after the form is hidden.
class ScriptedModalDriver : public ModalDriver {
 public:
  using Step = std::function<void(Form&)>;

  explicit ScriptedModalDriver(ScriptFailure on_failure = ThrowScriptError())
      : on_failure_(std::move(on_failure)) {}

  ScriptedModalDriver& Then(Step step) {
    steps_.push_back(std::move(step));
    return *this;
  }
  const std::vector<ShownForm>& Shown() const { return shown_; }
  std::size_t Pending() const { return steps_.size(); }

  void RunModal(Form& form) override;

 private:
  ScriptFailure on_failure_;
  std::deque<Step> steps_;
  std::vector<ShownForm> shown_;
};

}  // namespace platform
