/*
 * Builds the demo store and the thread-wide objects that the account rules and the edit form read,
 * then offers small queries for checking what was stored. Statements report failure through
 * LastError, which Exec and Scalar turn into exceptions; the lookups by code all go through
 * Scalar.
 */
#include "editform_store.h"

#include <stdexcept>

#include "apps/demostore/demo_store.h"
#include "control/account/thread_objects.h"
#include "host/CodeRuleCalc.h"
#include "host/GridNavigator.h"
#include "host/IdAllocator.h"
#include "host/KeyHandler.h"
#include "host/ValueConverter.h"

namespace testsupport {

EditFormStore::EditFormStore(const StoreCase& store_case)
    : store(store_case.engine),
      db(store.Open(store_case.driver)),
      system(std::make_shared<host::SystemObject>(db)) {
  const std::string err = demostore::CreateDemoStore(*db);
  // Throwing here leaves no thread objects behind: the destructor does not run for an object whose
  // constructor failed, but Thread() is filled only further down.
  if (!err.empty()) throw std::runtime_error(err);
  system->GetParameter(12, 15).Value(demostore::kDemoCodeRule);
  auto& t = QVN_J_RWT::Thread();
  t.System = system;
  t.CodeRuleCalc = std::make_shared<host::CodeRuleCalc>();
  t.KeyHandler = std::make_shared<host::KeyHandler>();
  t.GridNavigator = std::make_shared<host::GridNavigator>();
  t.ValueConverter = std::make_shared<host::ValueConverter>();
  t.IdAllocator = std::make_shared<host::IdAllocator>();
  t.IdAllocator->Database(db);
}

// The body runs before the members are destroyed, so the thread lets go of the system object and
// services while the database and store still exist.
EditFormStore::~EditFormStore() { QVN_J_RWT::Thread() = {}; }

void EditFormStore::Exec(const std::string& sql) {
  db->CreateCommand(sql, host::kCommandText).Execute();
  const std::string err = db->LastError().Description();
  if (!err.empty()) throw std::runtime_error(err + " in: " + sql);
}

platform::Value EditFormStore::Scalar(const std::string& sql) {
  platform::Value v = db->CreateCommand(sql, host::kCommandText).ExecuteScalar();
  const std::string err = db->LastError().Description();
  if (!err.empty()) throw std::runtime_error(err + " in: " + sql);
  // An empty value becomes null, so callers such as IdOf need to test only IsNull for a missing
  // row.
  return v.IsEmpty() ? platform::Value::Null() : v;
}

std::string EditFormStore::ColumnOf(const std::string& code, const std::string& column) {
  return Scalar("select " + column + " from qvnkjkm where 科目编码='" + code + "'").ToText();
}

int32_t EditFormStore::IdOf(const std::string& code) {
  platform::Value v = Scalar("select 科目ID from qvnkjkm where 科目编码='" + code + "'");
  return v.IsNull() ? -1 : v.ToInt();
}

int EditFormStore::AccountCount() { return Scalar("select count(*) from qvnkjkm").ToInt(); }

}  // namespace testsupport
