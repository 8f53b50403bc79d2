// platform::ScriptFailure — how a scripted backend reports that the program did something
// the script did not expect (a message box nobody announced, a modal form left open).
//
// The default handler throws ScriptError at the point of the fault; GoogleTest fixtures
// pass a handler that records a test failure instead, so code with catch-all handlers
// cannot hide the fault.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

namespace platform {

class ScriptError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

using ScriptFailure = std::function<void(const std::string& what)>;

inline ScriptFailure ThrowScriptError() {
  return [](const std::string& what) { throw ScriptError(what); };
}

}  // namespace platform
