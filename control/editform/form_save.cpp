// FileSave of FmBkmAdd: the account the form shows is inserted or updated, and its former
// parent, its siblings' inherited settings and its parent's detail flag are kept right,
// all in one transaction. The update holds the version the form was shown, so a change
// another client made since is refused, never overwritten.
#include <cmath>
#include <exception>
#include <string>

#include "control/account/account_record.h"
#include "control/account/account_save.h"
#include "control/account/load_query.h"
#include "control/account/mEmVswz.h"
#include "control/account/row_version.h"
#include "control/account/schema.h"
#include "control/account/store_query.h"
#include "control/account/thread_objects.h"
#include "control/editform/FmBkmAdd.h"
#include "control/editform/form_services.h"
#include "control/editform/grid_row_mapping.h"
#include "host/Database.h"
#include "platform/MousePointer.h"
#include "platform/VSFlexGrid.h"

namespace QVN_J_RWT {

bool FmBkmAdd::FileSave() {
  bool saved = false;
  try {
    if (IsCanSave()) {
      Progress("正在保存数据");
      host::Database& db = FormDatabase();
      // Without the transaction the statements would be stored one by one, so a save
      // that cannot start one stores nothing.
      if (!db.BeginTrans()) {
        Raise(db.LastError().Description(), 8);
      } else if (std::string e = EnsureRowVersion(db); !e.empty()) {
        db.RollbackTrans();  // a store made before the row version that cannot take it
        Raise(e, 8);
      } else {
        saved = SaveInTransaction(db);
      }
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
    int64_t new_version = 0;
    SaveVersions versions{.shown = shown_version_};
    std::string err;
    if (is_new) {
      err = InsertNewAccount(db, FormIdAllocator(), r, new_id, new_version);
    } else {
      std::string stored_code;
      if (!IsCanEdit(r.科目编码, r.科目ID, stored_code)) {
        // A refused change is dropped; a check that failed (the store could not be read)
        // keeps the user's edit and its mark, so closing still asks about it.
        if (edit_refused_) data_changed_ = false;
        db.RollbackTrans();
        return false;
      }
      err = UpdateStoredAccount(db, FormCodeRuleCalc(), code_rule_, r, stored_code, versions);
      if (err.empty() && versions.conflict) {
        db.RollbackTrans();
        OfferStoredValues(db, r.科目ID);
        Raise(ConflictMessage(db, r.科目ID), 2);
        return false;
      }
    }
    if (err.empty())
      err = RepairParentAfterSave(db, FormCodeRuleCalc(), code_rule_, r, !is_new, versions.steps);
    if (!err.empty()) return fail(err);
    db.CommitTrans();
    // A commit the store refuses is a failure like any other: nothing was stored.
    err = db.LastError().Description();
    if (!err.empty()) return fail(err);
    if (is_new) Txt(2).Text(std::to_string(new_id));
    const auto own = versions.steps.find(r.科目ID);
    if (is_new)
      shown_version_ = new_version;
    else if (own != versions.steps.end())
      shown_version_ = own->second.after;
    saved_steps_ = std::move(versions.steps);
    data_changed_ = false;
    EvHasLoad.Raise(is_new);
    return true;
  } catch (const std::exception& e) {
    return fail(std::string("FileSave->") + e.what());
  }
}

void FmBkmAdd::OfferStoredValues(host::Database& db, int32_t id) {
  try {
    platform::ValueArray rows = QueryRows(db, AccountLoadQuery(id));
    if (rows.Rows() == 0) return;
    const int64_t version = std::llround(rows.At(FieldCount, 0).ToNumber());
    platform::VSFlexGrid row;
    row.FixedCols(0);
    row.Cols(FieldCount);
    row.Rows(1);
    row.LoadArray(std::move(rows));
    FillFormFromRow(*this, row, 1, *Thread().ValueConverter);
    shown_version_ = version;
    py_SubProgram({.pbNew = false, .pnNewNext = false, .psBm = Txt(0).Text()});
  } catch (const std::exception& e) {
    Raise(std::string("FileSave->") + e.what(), 8);
  }
}

}  // namespace QVN_J_RWT
