/*
 * Loads a store through the account list control without a window and turns its grids into text.
 * The control gets its data from a system object built on the opened database, reports through a
 * message event, and its grids are read only after both Init and Refresh have succeeded.
 */
#include "apps/demostore/tree_print.h"

#include <memory>

#include "control/account/base_category.h"
#include "control/account/mEmVswz.h"
#include "control/listctl/Kjkm.h"
#include "control/listctl/kjkm_colors.h"
#include "host/Database.h"
#include "host/SystemObject.h"

namespace demostore {
namespace {

using namespace QVN_J_RWT;

std::string RowText(const platform::VSFlexGrid& grid, int r) {
  // Two spaces per outline level, so level 3 is indented by six.
  std::string line(2 * static_cast<std::size_t>(grid.RowOutlineLevel(r)), ' ');
  line += grid.TextMatrix(r, SubjectCode) + "  " + grid.TextMatrix(r, SubjectName) + "  " +
          grid.TextMatrix(r, Direction) + "  " + grid.TextMatrix(r, SubjectSortName);
  // The marks are derived from the cell's background colour, not from the store's flags, so the
  // text shows what the control painted.
  const platform::Color color = grid.CellBackColor(r, SubjectCode);
  if (color == kSystemAccountColor) line += "  [系统]";
  if (color == kDisabledAccountColor) line += "  [停用]";
  return line + "\n";
}

std::string GridText(const platform::VSFlexGrid& grid, const BaseCategory& base) {
  std::string out = "== " + std::string(base.caption) + " (" + std::string(base.code) + ") ==\n";
  for (int r = grid.FixedRows(); r < grid.Rows(); ++r) out += RowText(grid, r);
  // A grid with nothing but its fixed header rows holds no accounts.
  if (grid.Rows() == grid.FixedRows()) out += "(no accounts)\n";
  return out + "\n";
}

}  // namespace

std::string PrintAccountTrees(const std::string& path, const std::string& code_rule,
                              std::string& error, std::string& notice) {
  auto db = std::make_shared<host::Database>();
  if (!db->Open(path)) {
    error = db->LastError().Description();
    return {};
  }
  auto system = std::make_shared<host::SystemObject>(db);
  system->GetParameter(12, 15).Value(code_rule);
  Kjkm control;
  std::string said;  // the control's last message
  // The handler keeps a reference to said and overwrites it, so an earlier message is lost when a
  // later one arrives.
  control.ErrMessage.Connect(
      [&](const std::string& msg, int32_t, const std::string&) { said = msg; });
  std::string out;
  if (control.Init(system, 0) && control.Refresh()) {
    for (int i = 0; i < kBaseCategoryCount; ++i) out += GridText(control.VS(i), kBaseCategories[i]);
    notice = said;
  } else {
    error = said.empty() ? "the account list control could not load the store" : said;
  }
  // Clear runs after success and failure alike, while said still exists for the handler. The
  // notice has been copied by then, so a message raised here does not reach it.
  control.Clear();
  // The caller must pass in an empty error: it is not reset here, and old text in it would turn a
  // successful load into an empty result.
  return error.empty() ? out : std::string();
}

}  // namespace demostore
