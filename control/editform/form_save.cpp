// FileSave of FmBkmAdd: the account the form shows is inserted or updated, and its former
// parent, its siblings' inherited settings and its parent's detail flag are kept right,
// all in one transaction.
#include <exception>
#include <string>

#include "control/account/account_record.h"
#include "control/account/account_save.h"
#include "control/editform/FmBkmAdd.h"
#include "control/editform/form_services.h"
#include "host/Database.h"
#include "platform/MousePointer.h"

namespace QVN_J_RWT {

bool FmBkmAdd::FileSave() {
  bool saved = false;
  try {
    if (IsCanSave()) {
      Progress("正在保存数据");
      host::Database& db = FormDatabase();
      // Without the transaction the statements would be stored one by one, so a save
      // that cannot start one stores nothing.
      if (db.BeginTrans())
        saved = SaveInTransaction(db);
      else
        Raise(db.LastError().Description(), 8);
    }
  } catch (const std::exception& e) {
    Raise(std::string("FileSave->") + e.what(), 8);
  }
  EndProgress();
  return saved;
}

// Runs the statements of one save inside the open transaction; commits them and answers
// true, or rolls them back, reports the failure and answers false.
bool FmBkmAdd::SaveInTransaction(host::Database& db) {
  auto fail = [&](const std::string& msg) {
    db.RollbackTrans();
    Raise(msg, 8);
    return false;
  };
  try {
    const AccountRecord r = ReadFields();
    const bool is_new = r.科目ID <= 0;
    int32_t new_id = 0;
    std::string err;
    if (is_new) {
      err = InsertNewAccount(db, FormIdAllocator(), r, new_id);
    } else {
      std::string stored_code;
      if (!IsCanEdit(r.科目编码, r.科目ID, stored_code)) {
        // A refused change is dropped; a check that failed (the store could not be read)
        // keeps the user's edit and its mark, so closing still asks about it.
        if (edit_refused_) data_changed_ = false;
        db.RollbackTrans();
        return false;
      }
      err = UpdateStoredAccount(db, FormCodeRuleCalc(), code_rule_, r, stored_code);
    }
    if (err.empty()) err = RepairParentAfterSave(db, FormCodeRuleCalc(), code_rule_, r, !is_new);
    if (!err.empty()) return fail(err);
    db.CommitTrans();
    // A commit the store refuses is a failure like any other: nothing was stored.
    err = db.LastError().Description();
    if (!err.empty()) return fail(err);
    if (is_new) Txt(2).Text(std::to_string(new_id));
    data_changed_ = false;
    EvHasLoad.Raise(is_new);
    return true;
  } catch (const std::exception& e) {
    return fail(std::string("FileSave->") + e.what());
  }
}

}  // namespace QVN_J_RWT
