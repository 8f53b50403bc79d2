#include "apps/demostore/tree_print.h"

#include <sqlite3.h>

#include "apps/demostore/sqlite_file.h"
#include "control/account/base_category.h"
#include "control/account/load_query.h"
#include "control/account/mEmVswz.h"

namespace demostore {
namespace {

std::string Column(sqlite3_stmt* st, int c) {
  const unsigned char* t = sqlite3_column_text(st, c);
  return t ? reinterpret_cast<const char*>(t) : "";
}

// One tab: the rows of the load query as an indented tree.
bool PrintCategory(sqlite3* db, const QVN_J_RWT::BaseCategory& base, std::string& out) {
  using namespace QVN_J_RWT;
  sqlite3_stmt* st = nullptr;
  const std::string q = BuildLoadQuery(std::stoi(std::string(base.code)), false);
  if (sqlite3_prepare_v2(db, q.c_str(), -1, &st, nullptr) != SQLITE_OK) return false;
  out += "== " + std::string(base.caption) + " (" + std::string(base.code) + ") ==\n";
  int n = 0;
  while (sqlite3_step(st) == SQLITE_ROW) {
    const int level = sqlite3_column_int(st, SubjectLevel);
    out += std::string(2 * static_cast<std::size_t>(level > 0 ? level - 1 : 0), ' ');
    out += Column(st, SubjectCode) + "  " + Column(st, SubjectName) + "  " +
           Column(st, Direction) + "  " + Column(st, SubjectSortName);
    if (sqlite3_column_int(st, IsSystemSubject)) out += "  [系统]";
    if (sqlite3_column_int(st, IsUse) == 0) out += "  [停用]";
    out += '\n';
    ++n;
  }
  if (n == 0) out += "(no accounts)\n";
  out += '\n';
  return sqlite3_finalize(st) == SQLITE_OK;
}

}  // namespace

std::string PrintAccountTrees(const std::string& path, std::string& error) {
  SqliteFile db(path);
  std::string out;
  for (const auto& base : QVN_J_RWT::kBaseCategories) {
    if (!db.error().empty() || !PrintCategory(db.handle(), base, out)) {
      error = db.error().empty() ? sqlite3_errmsg(db.handle()) : db.error();
      return {};
    }
  }
  return out;
}

}  // namespace demostore
