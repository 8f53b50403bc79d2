// platform::ScriptedMessageBox — a message-box backend for tests: it records every box
// shown and answers from a queue of expected boxes.
//
// Each Expect() queues one box the program is to show and the answer the user gives.
// A box is matched against the front of the queue: the text must be equal when the
// expectation names one (empty expected text matches any text); the style and title are
// checked when given. A box when the queue is empty, or one that does not match, or an
// answer its style does not offer, is reported to the failure handler (default: throw
// ScriptError) and, if the handler returns, answered with the style's default button.
// Usage: ScriptedMessageBox box; ScopedService<MessageBoxBackend> use(box);
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/MessageBox.h"
#include "platform/ScriptFailure.h"

namespace platform {

struct ShownBox {
  std::string text;
  int style = 0;
  std::string title;
  int answer = 0;
};

struct ExpectedBox {
  std::string text;  // "" matches any text
  int answer = vbOK;
  std::optional<int> style;          // checked when set
  std::optional<std::string> title;  // checked when set
};

class ScriptedMessageBox : public MessageBoxBackend {
 public:
  explicit ScriptedMessageBox(ScriptFailure on_failure = ThrowScriptError())
      : on_failure_(std::move(on_failure)) {}

  // Queues one expected box; returns *this for chaining.
  ScriptedMessageBox& Expect(ExpectedBox box);
  ScriptedMessageBox& Expect(std::string text, int answer) {
    return Expect(ExpectedBox{std::move(text), answer, {}, {}});
  }

  // Every box shown so far, in order, with the answer given.
  const std::vector<ShownBox>& Shown() const { return shown_; }
  // Expectations not yet met.
  std::size_t Pending() const { return expected_.size(); }

  int Show(const std::string& text, int style, const std::string& title) override;

 private:
  // The mismatch between box and expectation, "" when they match.
  static std::string Mismatch(const ExpectedBox& want, const ShownBox& got);

  ScriptFailure on_failure_;
  std::deque<ExpectedBox> expected_;
  std::vector<ShownBox> shown_;
};

}  // namespace platform
