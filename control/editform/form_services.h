// What the edit form takes from this thread's system object and services
// (control/account/thread_objects.h). Each accessor throws std::runtime_error when the
// control has not set the object up (before Init or after Clear), so the routine that
// needs it ends in its own error handler.
#pragma once

#include <string>

namespace host {
class Database;
class CodeRuleCalc;
class IdAllocator;
class KeyHandler;
class SystemObject;
}  // namespace host

namespace platform {
class Form;
}

namespace QVN_J_RWT {

host::SystemObject& FormSystem();
host::Database& FormDatabase();
host::CodeRuleCalc& FormCodeRuleCalc();
host::IdAllocator& FormIdAllocator();
// The key handler, or nullptr when there is none (keys are then not handed on).
host::KeyHandler* FormKeyHandler();

// The host system parameter (12, 15): the account code rule.
std::string ReadCodeRule();
// Hands the activated form to the host's form manager.
void NotifyFormActivated(platform::Form& form);

}  // namespace QVN_J_RWT
