// The objects shared by everything of the control on one thread: the host's system
// object and the five services. Every control on the thread and its edit form use the
// same copies; a control's Init replaces them, Clear releases them for all.
// Plain per-thread state: nothing is locked (all of it lives on the UI thread).
#pragma once

#include <memory>

namespace host {
class Database;
class SystemObject;
class CodeRuleCalc;
class KeyHandler;
class GridNavigator;
class ValueConverter;
class IdAllocator;
}  // namespace host

namespace QVN_J_RWT {

struct ThreadObjects {
  std::shared_ptr<host::SystemObject> System;
  std::shared_ptr<host::CodeRuleCalc> CodeRuleCalc;
  std::shared_ptr<host::KeyHandler> KeyHandler;
  std::shared_ptr<host::GridNavigator> GridNavigator;
  std::shared_ptr<host::ValueConverter> ValueConverter;
  std::shared_ptr<host::IdAllocator> IdAllocator;
};

// This thread's objects; all null until a control's Init, and again after Clear.
ThreadObjects& Thread();

// The system object's database, or null when there is none (no system object, or one
// without a database).
host::Database* ThreadDatabase();

}  // namespace QVN_J_RWT
