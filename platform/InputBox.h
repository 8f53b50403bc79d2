// platform::InputBox — the modal one-line input dialog, through the thread's backend,
// and a scripted backend for tests.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ScriptFailure.h"
#include "platform/ServiceSlot.h"

namespace platform {

class InputBoxBackend {
 public:
  virtual ~InputBoxBackend() = default;
  // Asks for a text; returns what the user entered, "" when the user cancelled.
  virtual std::string Ask(const std::string& prompt, const std::string& title,
                          const std::string& default_text) = 0;
};
// Default backend (no user at hand): every dialog is cancelled.
template <>
InputBoxBackend& ServiceSlot<InputBoxBackend>::Default();

// Shows the dialog with default_text filled in; returns the text entered, "" on cancel.
std::string InputBox(std::string_view prompt, std::string_view title = "",
                     std::string_view default_text = "");

struct AskedInput {
  std::string prompt;
  std::string title;
  std::string default_text;
  std::string answer;
};

// Answers from a queue of texts ("" answers as cancel) and records every dialog. A dialog
// with the queue empty is reported to the failure handler (default: throw ScriptError)
// and, if the handler returns, cancelled.
class ScriptedInputBox : public InputBoxBackend {
 public:
  explicit ScriptedInputBox(ScriptFailure on_failure = ThrowScriptError())
      : on_failure_(std::move(on_failure)) {}

  ScriptedInputBox& Answer(std::string text) {
    answers_.push_back(std::move(text));
    return *this;
  }
  const std::vector<AskedInput>& Asked() const { return asked_; }
  std::size_t Pending() const { return answers_.size(); }

  std::string Ask(const std::string& prompt, const std::string& title,
                  const std::string& default_text) override;

 private:
  ScriptFailure on_failure_;
  std::deque<std::string> answers_;
  std::vector<AskedInput> asked_;
};

}  // namespace platform
