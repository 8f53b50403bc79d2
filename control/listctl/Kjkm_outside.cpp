// Kjkm: showing what other clients changed in the store, account by account.
#include <algorithm>
#include <exception>
#include <stdexcept>

#include "control/account/load_query.h"
#include "control/account/mEmVswz.h"
#include "control/account/row_version.h"
#include "control/editform/FmBkmAdd.h"
#include "control/listctl/Kjkm.h"
#include "control/listctl/thread_access.h"
#include "host/Database.h"

namespace QVN_J_RWT {
namespace {

constexpr int kTabsWithCategory = 5;

bool IsOneOf(const platform::Value& id, const std::vector<int64_t>& ids) {
  return !id.IsNull() &&
         std::binary_search(ids.begin(), ids.end(), static_cast<int64_t>(id.ToNumber()));
}

// The stored rows of the accounts, as the load query reads them.
platform::ValueArray StoredAccounts(const std::vector<int64_t>& ids, bool only_in_use,
                                    bool with_version) {
  host::Database& db = listctl::Store();
  host::Recordset rs =
      db.CreateCommand(BuildAccountsQuery(ids, only_in_use, with_version), 1).OpenRecordset();
  if (std::string e = db.LastError().Description(); !e.empty()) throw std::runtime_error(e);
  if (rs.IsEOF() && rs.IsBOF()) return {};
  platform::ValueArray rows = rs.GetRows(-1);
  if (std::string e = db.LastError().Description(); !e.empty()) throw std::runtime_error(e);
  return rows;
}

// Takes out grid's rows of the accounts, then appends the stored rows of base; true when
// the grid changed.
bool ReplaceRows(platform::VSFlexGrid& grid, const std::vector<int64_t>& ids,
                 const platform::ValueArray& stored, int base) {
  bool changed = false;
  for (int r = grid.Rows() - 1; r >= grid.FixedRows(); --r) {
    if (!IsOneOf(grid.Cell(r, AutoID), ids)) continue;
    grid.RemoveItem(r);
    changed = true;
  }
  for (int i = 0; i < stored.Rows(); ++i) {
    if (stored.At(SubjectBaseType, i).ToNumber() != base) continue;
    const int row = grid.Rows();
    grid.Rows(row + 1);
    for (int c = 0; c < stored.Cols(); ++c) grid.Cell(row, c, stored.At(c, i));
    changed = true;
  }
  return changed;
}

}  // namespace

bool Kjkm::EditFormShown() const { return mFrmBmAdd && mFrmBmAdd->Visible(); }

bool Kjkm::RepairAccounts(const std::vector<int64_t>& ids) {
  if (EditFormShown()) return false;
  if (ids.empty()) return true;
  try {
    std::vector<int64_t> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // The versions read with the rows are what this window now shows of those accounts.
    platform::ValueArray stored =
        StoredAccounts(sorted, Chk.Value() == platform::vbUnchecked, mVersioned);
    if (mVersioned) stored = TakeVersions(std::move(stored), mRowVersions);
    const int tabs = std::min(XTab.Tabs(), kTabsWithCategory);
    for (int i = 0; i < tabs; ++i) {
      platform::VSFlexGrid& grid = VS(i);
      if (grid.Cols() < FieldCount) continue;  // never loaded
      if (ReplaceRows(grid, sorted, stored, 100 * (i + 1))) BuildOutline(grid, true);
    }
    return true;
  } catch (const std::exception& e) {
    RaiseErr(std::string("刷新数据时出错：") + e.what(), 8);
    return false;
  }
}

}  // namespace QVN_J_RWT
