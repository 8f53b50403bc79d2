/*
 * Builds one select per base category and hands its result to a callback, either a whole category
 * at a time or row by row. Both readers walk kBaseCategories in its order, turn each code into a
 * number and run the same ExportQuery, so their columns agree. The reader by category holds one
 * read transaction around all its queries; the streaming one opens none itself.
 */
#include "apps/chart/export_rows.h"

#include "apps/chart/chart_layout.h"
#include "control/account/base_category.h"
#include "control/account/sql_literal.h"
#include "control/account/store_query.h"
#include "host/Database.h"

namespace chart {
namespace {

// The select expression of one chart column over the joined tables.
std::string Expression(const ChartColumn& c) {
  switch (c.kind) {
    case ColumnKind::kCategory:
      return "D.科目类别";
    case ColumnKind::kCurrencyKind:
      return "E.币别种类";
    case ColumnKind::kCurrency:
      return "B.外币名称";
    case ColumnKind::kItem:
      return "F.核算项目";
    case ColumnKind::kUnit:
      return "C.名称";
    default:
      // Here the header text doubles as the field name in table A, so changing such a header
      // changes the query too.
      return "A." + std::string(c.header);
  }
}

}  // namespace

std::string ExportQuery(int base) {
  std::string q = "select ";
  bool first = true;
  for (const ChartColumn& c : ChartColumns()) {
    if (!first) q += ',';
    first = false;
    q += Expression(c);
  }
  // The left joins keep an account whose currency, unit, kind or item id matches nothing, with
  // null for the name. The condition on D still drops an account whose category id finds no match.
  q += " from ((((qvnkjkm A left join qvnbz B on A.币种ID=B.币种ID)"
       " left join qvnjldw C on A.数量单位ID=C.单位ID)"
       " left join qvnkmlb D on A.科目类别ID=D.类别编号)"
       " left join qvnhsbbzl E on A.核算币别种类ID=E.编号)"
       " left join qvnhshm F on A.核算项目ID=F.项目ID where D.基类编号=";
  q += QVN_J_RWT::SqlNumber(base);
  q += " order by A.科目编码";
  return q;
}

void ForEachBaseCategory(
    host::Database& db,
    const std::function<void(std::string_view, const platform::ValueArray&)>& f) {
  host::ReadTransaction read(db);  // the five categories as one commit left them
  if (!read.Error().empty()) throw QVN_J_RWT::StoreError(read.Error());
  for (const QVN_J_RWT::BaseCategory& b : QVN_J_RWT::kBaseCategories) {
    const int base = std::stoi(std::string(b.code));
    f(b.caption, QVN_J_RWT::QueryRows(db, ExportQuery(base)));
  }
}

void ForEachExportRow(host::Database& db, const host::RowVisitor& f) {
  for (const QVN_J_RWT::BaseCategory& b : QVN_J_RWT::kBaseCategories) {
    const int base = std::stoi(std::string(b.code));
    if (!db.ReadRows(ExportQuery(base), f))
      throw QVN_J_RWT::StoreError(db.LastError().Description());
  }
}

}  // namespace chart
