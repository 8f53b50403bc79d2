/*
 * Fetches the edit form's services from the thread's objects afresh on each call, turning a
 * missing one into an exception that names it; only the key handler may be absent and is then
 * answered as a null pointer.
 */
#include "control/editform/form_services.h"

#include <stdexcept>

#include "control/account/thread_objects.h"
#include "host/SystemObject.h"

namespace QVN_J_RWT {
namespace {

template <class T>
T& Required(const std::shared_ptr<T>& p, const char* what) {
  if (!p) throw std::runtime_error(std::string(what) + "未初始化");
  return *p;
}

}  // namespace

host::SystemObject& FormSystem() { return Required(Thread().System, "系统对象"); }

// FormSystem checks first, so a missing system object is reported under its own name before the
// database is asked for.
host::Database& FormDatabase() { return Required(FormSystem().Database(), "数据库对象"); }

host::CodeRuleCalc& FormCodeRuleCalc() { return Required(Thread().CodeRuleCalc, "CodeRuleCalc"); }

host::IdAllocator& FormIdAllocator() { return Required(Thread().IdAllocator, "IdAllocator"); }

host::KeyHandler* FormKeyHandler() { return Thread().KeyHandler.get(); }

std::string ReadCodeRule() { return FormSystem().GetParameter(12, 15).Value().ToText(); }

void NotifyFormActivated(platform::Form& form) { FormSystem().FormManager().FormActivated(form); }

}  // namespace QVN_J_RWT
