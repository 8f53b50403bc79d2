// Kjkm: loading the five account trees (Refresh, DoRefresh) and building the outline.
#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <stdexcept>

#include "control/account/load_query.h"
#include "control/account/mEmVswz.h"
#include "control/account/schema.h"
#include "control/account/stored_level.h"
#include "control/account/thread_objects.h"
#include "control/listctl/Kjkm.h"
#include "control/listctl/account_tree.h"
#include "control/listctl/thread_access.h"
#include "host/Database.h"
#include "platform/BusyPointer.h"
#include "platform/text.h"

namespace QVN_J_RWT {

namespace {

// Fills the grid of each tab from the store and turns the flat rows into a folded account tree.
// Refresh walks the tabs and sets msSubLb before each DoRefresh, which builds its query from it,
// loads the rows and passes them to BuildOutline. Codes with a wrong stored level gather in
// mWrongLevelCodes across the tabs and are reported once, after all of them have loaded.
// BuildOutline needs msCodeRule, so Init has to come first.
constexpr int kTabsWithCategory = 5;

// The base category as the number the load query takes. Throws when it is not a whole
// number (no tab chosen yet).
int BaseCategoryNumber(const std::string& sub_lb) {
  // Nine digits at most keep stoi within an int: 999999999 fits, while ten digits might not.
  if (!platform::IsAllDigits(sub_lb) || sub_lb.size() > 9)
    throw std::invalid_argument("no base category chosen");
  return std::stoi(sub_lb);
}

// Throws with the store's text when the last statement failed.
void ThrowOnStoreError(host::Database& db) {
  if (std::string e = db.LastError().Description(); !e.empty()) throw std::runtime_error(e);
}

}  // namespace

bool Kjkm::Refresh() {
  try {
    mWrongLevelCodes.clear();
    mRowVersions.Clear();
    // The five trees are one read: no tab shows a commit another tab does not (without a
    // store, DoRefresh says so).
    std::optional<host::ReadTransaction> read;
    if (host::Database* db = ThreadDatabase()) read.emplace(*db);
    if (read && !read->Error().empty()) throw std::runtime_error(read->Error());
    const int n = XTab.Tabs();
    std::string active_sub_lb;
    bool loaded = false;
    for (int i = 0; i < n; ++i) {
      if (i < kTabsWithCategory) msSubLb = std::to_string(100 * (i + 1));
      if (i == XTab.CurrTab()) active_sub_lb = msSubLb;
      loaded = DoRefresh(VS(i));
      if (!loaded) break;
    }
    msSubLb = active_sub_lb;
    if (loaded && !mWrongLevelCodes.empty()) RaiseErr(WrongLevelNotice(mWrongLevelCodes), 2);
    return loaded;
  } catch (const std::exception& e) {
    RaiseErr(std::string("刷新数据时出错：") + e.what(), 8);
    return false;
  }
}

bool Kjkm::DoRefresh(platform::VSFlexGrid& grid) {
  platform::BusyPointer busy;
  try {
    Message.Raise("正在加载数据");
    grid.Rows(grid.FixedRows());
    grid.Cols(FieldCount);
    host::Database& db = listctl::Store();
    // A store made before the row version is read without it (its changes then hold the
    // account alone) until its first write adds the version.
    mVersioned = StoreHasRowVersion(db);
    const int base = BaseCategoryNumber(msSubLb);
    const bool in_use = Chk.Value() == platform::vbUnchecked;
    // Rows come a category at a time, each in code order; BuildOutline sorts them by code.
    const std::string sql = BuildTreeLoadQuery(base, in_use, mVersioned);
    host::Recordset rs = db.CreateCommand(sql, 1).OpenRecordset();
    ThrowOnStoreError(db);
    if (!(rs.IsEOF() && rs.IsBOF())) {
      platform::ValueArray rows = rs.GetRows(-1);
      ThrowOnStoreError(db);
      grid.LoadArray(mVersioned ? TakeVersions(std::move(rows), mRowVersions) : std::move(rows));
      const std::vector<std::string> wrong = BuildOutline(grid, true);
      mWrongLevelCodes.insert(mWrongLevelCodes.end(), wrong.begin(), wrong.end());
    }
    Message.Raise("");
    return true;
  } catch (const std::exception& e) {
    RaiseErr(std::string("DoRefresh") + e.what(), 8);
    Message.Raise("");
    return false;
  }
}

std::vector<std::string> Kjkm::BuildOutline(platform::VSFlexGrid& grid, bool reset) {
  const int first = grid.FixedRows();
  const int rows = grid.Rows();
  if (reset) {
    // Marks and levels of an earlier tree are cleared first, so the sort works on plain rows.
    grid.Outline(-1);
    for (int r = first; r < rows; ++r) {
      grid.IsSubtotal(r, false);
      grid.RowOutlineLevel(r, 0);
    }
    grid.Col(SubjectCode);
    // Text order puts a parent directly before its sub-accounts, 1001 then 100101 then 1002, which
    // the outline needs because it nests rows by position and level.
    grid.Sort(platform::VSFlexGrid::SortStringAscending);
  }
  std::vector<std::string> wrong;
  int deepest = 0;
  for (int r = first; r < rows; ++r) {
    const std::string code = grid.TextMatrix(r, SubjectCode);
    const RowLevel level = LevelOfStoredRow(grid.Cell(r, SubjectLevel), code, msCodeRule);
    if (level.stored_wrong) wrong.push_back(code);
    deepest = std::max(deepest, level.level);
    MarkAccountRow(grid, r, level.level);
  }
  // Folds from the inside out: with a deepest level of 3 it calls Outline for 2, 1 and 0, leaving
  // only top accounts in view. Without rows, deepest stays 0 and the loop does not run.
  for (int level = deepest - 1; level >= 0; --level) grid.Outline(level);
  grid.AutoSize(SubjectCode);
  if (reset) NoteTreeBuilt(grid);
  return wrong;
}

}  // namespace QVN_J_RWT
