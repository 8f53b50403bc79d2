// Kjkm: deleting the current account with its sub-accounts (FileDelete).
//
// The delete and the update of the parent run in one transaction: a parent update that
// fails must not leave the accounts deleted and the parent still marked as having
// sub-accounts, so any failure rolls both back and leaves the grid as it was. The account
// itself is deleted only as it was shown (its row version): one that another client
// changed or deleted since is refused, and nothing is deleted.
#include <exception>

#include "control/account/code_prefix.h"
#include "control/account/dialect.h"
#include "control/account/mEmVswz.h"
#include "control/account/row_version.h"
#include "control/account/sql_literal.h"
#include "control/account/store_query.h"
#include "control/account/sub_accounts.h"
#include "control/listctl/Kjkm.h"
#include "control/listctl/store_transaction.h"
#include "control/listctl/thread_access.h"
#include "host/CodeRuleCalc.h"
#include "host/Database.h"
#include "host/ValueConverter.h"
#include "platform/MessageBox.h"
#include "platform/text.h"

namespace QVN_J_RWT {

namespace {

// Deletes the chosen account and its sub-accounts from the store and then takes the same rows out
// of the grids. FileDelete checks the current row, asks the user and hands the code to
// DeleteAccountInStore, which returns an error text that is empty on success. The grids change
// only after that empty text. Store and grids select accounts through AccountAndSubtree built from
// the same code and msCodeRule, so both lose the same accounts.
constexpr int kYesNoInformation = platform::vbYesNo + platform::vbInformation;  // 68

// The question of the confirmation box; with sub-accounts stored, their number after it
// ("…：1002 银行存款（共 3 个下级科目）"), hidden ones included, since the delete takes them.
std::string DeleteQuestion(bool has_children, const std::string& code, const std::string& name,
                           int64_t sub_accounts) {
  const bool with_subtree = has_children || sub_accounts > 0;
  std::string question =
      std::string(with_subtree ? "是否删除当前及其下级科目：" : "是否删除当前科目：") + code + " " +
      name;
  if (sub_accounts > 0) question += "（共 " + GroupedCount(sub_accounts) + " 个下级科目）";
  return question;
}

// The number of sub-accounts deleting code takes along. The count is a help to the
// question: a store that cannot give it gets the question without it (0), and the delete
// itself then reports the store's trouble.
int64_t SubAccountsOrNone(host::Database& db, const std::string& code, const std::string& rule) {
  try {
    return CountSubAccounts(db, code, rule);
  } catch (const StoreError&) {
    return 0;
  }
}

}  // namespace

void Kjkm::RemoveActedRows(platform::VSFlexGrid& grid, const AccountAndSubtree& acted) {
  // Runs from the bottom up because removing a row moves the rows after it up by one; counting
  // upwards would skip the row that slides into the gap.
  for (int r = grid.Rows() - 1; r >= grid.FixedRows(); --r)
    if (IsActedOn(grid, r, acted)) grid.RemoveItem(r);
}

bool Kjkm::FileDelete() {
  try {
    platform::VSFlexGrid& grid = CurrentGrid();
    const int32_t row = grid.Row();
    if (!IsAccountRow(grid, row)) return false;
    if (listctl::Converter().IsTrue(grid.Cell(row, IsSystemSubject))) {
      RaiseErr("系统科目不能删除！", 2);
      return false;
    }
    const auto node = grid.GetNode(row);
    const bool has_children = node && node->Children() > 0;
    const std::string code = grid.TextMatrix(row, SubjectCode);
    const std::string question =
        DeleteQuestion(has_children, code, grid.TextMatrix(row, SubjectName),
                       SubAccountsOrNone(listctl::Store(), code, msCodeRule));
    if (platform::MsgBox(question, kYesNoInformation, "提示：") != platform::vbYes) return false;
    const int32_t id = grid.Cell(row, AutoID).ToInt();
    bool conflict = false;
    if (std::string e = DeleteAccountInStore(code, id, conflict); !e.empty()) {
      RaiseErr(e, 8);
      return false;
    }
    if (conflict) {
      RaiseErr(ConflictMessage(listctl::Store(), id), 2);
      return false;
    }
    const AccountAndSubtree deleted(code, msCodeRule);
    if (has_children && TreeBelowIsActedOn(grid, row, deleted))
      grid.RemoveNode(row);
    else
      grid.RemoveItem(row);
    for (platform::VSFlexGrid& any : VS) RemoveActedRows(any, deleted);
    grid.SetFocus();
    return true;
  } catch (const std::exception& e) {
    RaiseErr(std::string("FileDelete->") + e.what(), 2);
    return false;
  }
}

std::string Kjkm::DeleteAccountInStore(const std::string& code, int32_t id, bool& conflict) {
  host::Database& db = listctl::Store();
  listctl::StoreTransaction trans(db);
  if (std::string e = trans.Error(); !e.empty()) return e;
  const std::string delete_from = DeleteFrom(IsJet(db), "qvnkjkm") + " where ";
  // The account as it was shown, or nothing: another client changed or deleted it.
  const int64_t own = db.CreateCommand(delete_from + AsShown(id, KnownVersion(id)), 1).Execute();
  if (std::string e = trans.Error(); !e.empty()) return e;
  conflict = own == 0;
  if (conflict) return "";
  if (std::string e = trans.Execute(delete_from + AccountAndSubtree(code, msCodeRule).Sql());
      !e.empty())
    return e;
  const std::string parent = listctl::CodeRules().ParentCode(code, msCodeRule);
  if (!parent.empty()) {
    const platform::Value left =
        db.CreateCommand("select count(科目ID) from qvnkjkm where " + CodeBeginsWith(parent) +
                             " and len(科目编码)>" + SqlNumber(platform::CharLength(parent)),
                         1)
            .ExecuteScalar();
    if (std::string e = trans.Error(); !e.empty()) return e;
    if (left.ToNumber() <= 0) {
      if (std::string e =
              trans.Execute("update qvnkjkm set 是否明细=1 where 科目编码=" + SqlText(parent));
          !e.empty())
        return e;
    }
  }
  return trans.Commit();
}

}  // namespace QVN_J_RWT
