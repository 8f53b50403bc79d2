/*
 * Passes each input dialog to the current backend; the default one answers with an empty text,
 * which a caller cannot tell from a user entering nothing.
 */
#include "platform/InputBox.h"

namespace platform {
namespace {

class Cancelled : public InputBoxBackend {
 public:
  std::string Ask(const std::string&, const std::string&, const std::string&) override {
    return "";
  }
};

}  // namespace

template <>
InputBoxBackend& ServiceSlot<InputBoxBackend>::Default() {
  // One instance per thread, built on first use and alive until the thread ends.
  thread_local Cancelled backend;
  return backend;
}

std::string InputBox(std::string_view prompt, std::string_view title,
                     std::string_view default_text) {
  return ServiceSlot<InputBoxBackend>::Current().Ask(std::string(prompt), std::string(title),
                                                     std::string(default_text));
}

std::string ScriptedInputBox::Ask(const std::string& prompt, const std::string& title,
                                  const std::string& default_text) {
  AskedInput asked{prompt, title, default_text, ""};
  const bool unexpected = answers_.empty();
  if (!unexpected) {
    asked.answer = std::move(answers_.front());
    answers_.pop_front();
  }
  // Recorded before the failure handler runs, so the dialog is listed even if the handler throws.
  asked_.push_back(asked);
  if (unexpected) on_failure_("unexpected input box \"" + prompt + "\" (title \"" + title + "\")");
  return asked.answer;
}

}  // namespace platform
