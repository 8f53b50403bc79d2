#include "reliability_session.h"

#include <stdexcept>

#include "control/account/load_query.h"
#include "control/account/mEmVswz.h"
#include "control/account/store_query.h"
#include "control/account/thread_objects.h"
#include "control/editform/FmBkmAdd.h"
#include "control/editform/grid_row_mapping.h"
#include "host/CodeRuleCalc.h"
#include "host/GridNavigator.h"
#include "host/IdAllocator.h"
#include "host/KeyHandler.h"
#include "host/ValueConverter.h"
#include "platform/VSFlexGrid.h"
#include "platform/text.h"

namespace reliability {

StoreSession::StoreSession(const std::string& path, int busy_ms)
    : db_(std::make_shared<host::Database>()), system_(std::make_shared<host::SystemObject>(db_)) {
  db_->BusyTimeout(busy_ms);
  if (!db_->Open(path)) throw std::runtime_error(db_->LastError().Description());
  system_->GetParameter(12, 15).Value(kCodeRule);
  QVN_J_RWT::ThreadObjects& t = QVN_J_RWT::Thread();
  t.System = system_;
  t.CodeRuleCalc = std::make_shared<host::CodeRuleCalc>();
  t.KeyHandler = std::make_shared<host::KeyHandler>();
  t.GridNavigator = std::make_shared<host::GridNavigator>();
  t.ValueConverter = std::make_shared<host::ValueConverter>();
  t.IdAllocator = std::make_shared<host::IdAllocator>();
  t.IdAllocator->Database(db_);
}

StoreSession::~StoreSession() { QVN_J_RWT::Thread() = {}; }

namespace {

// Types the name and saves; the form's ErrMessages are collected into the outcome.
SaveOutcome NameAndSave(QVN_J_RWT::FmBkmAdd& form, const std::string& name) {
  SaveOutcome out;
  form.ErrMessage.Connect(
      [&out](const std::string& msg, int32_t, const std::string&) { out.errors.push_back(msg); });
  form.Txt(1).Text(name);
  out.saved = form.FileSave();
  out.code = form.Txt(0).Text();
  out.name = form.Txt(1).Text();
  out.id = static_cast<int32_t>(platform::NumericValue(form.Txt(2).Text()));
  return out;
}

}  // namespace

SaveOutcome AddSubAccount(const std::string& base, const std::string& parent,
                          const std::string& name) {
  QVN_J_RWT::FmBkmAdd form;
  form.py_SubLb(base);
  form.py_SubProgram({.pbNew = true, .pnNewNext = true, .psBm = parent});
  return NameAndSave(form, name);
}

SaveOutcome RenameAccount(host::Database& db, const std::string& base, const std::string& code,
                          const std::string& name) {
  platform::VSFlexGrid grid;
  grid.FixedCols(0);
  grid.Cols(QVN_J_RWT::FieldCount);
  grid.Rows(1);
  grid.LoadArray(QVN_J_RWT::QueryRows(db, QVN_J_RWT::BuildLoadQuery(std::stoi(base), false)));
  const int row = grid.FindRow(platform::Value(code), -1, QVN_J_RWT::SubjectCode);
  if (row < 0) return {};
  QVN_J_RWT::FmBkmAdd form;
  form.py_SubLb(base);
  QVN_J_RWT::FillFormFromRow(form, grid, row, *QVN_J_RWT::Thread().ValueConverter);
  form.py_SubProgram({.pbNew = false, .pnNewNext = false, .psBm = code});
  return NameAndSave(form, name);
}

}  // namespace reliability
