// The statement text the store runs: only the wildcard of a LIKE pattern literal (Jet),
// the DELETE without FROM (SQL Server), left( and len( calls and, on PostgreSQL, the LIKE
// escape and the byte-order collation change; quoted texts, quoted names and comments are
// never touched.
#include "host/sql_dialect.h"

#include <gtest/gtest.h>

namespace host::detail {
namespace {

struct RewriteCase {
  bool jet;
  std::string_view in, out;
};

TEST(StoreSql, RewritesOnlyWhatTheDialectNeeds) {
  const RewriteCase cases[] = {
      {true, "select * from t where c like '10*'", "select * from t where c like '10%'"},
      {true, "select * from t where c LIKE\n '1*0*'", "select * from t where c LIKE\n '1%0%'"},
      {true, "select * from t where c not like '10*'", "select * from t where c not like '10%'"},
      {true, "select * from t where c like /* x */ '10*'",
       "select * from t where c like /* x */ '10%'"},
      // A star outside a LIKE pattern, or in a pattern that is no literal, stays.
      {true, "select count(*) from t where n = 'a*' and c like n",
       "select count(*) from t where n = 'a*' and c like n"},
      {true, "select 'like ''x*''' from t", "select 'like ''x*''' from t"},
      {true, "select \"like\" from t -- like '1*'", "select \"like\" from t -- like '1*'"},
      {true, "select c from t where c like 'O''N*'", "select c from t where c like 'O''N%'"},
      {false, "select * from t where c like '10*'", "select * from t where c like '10*'"},
      // DELETE <table> gets its FROM, only at the start of a statement.
      {false, "DELETE qvnkjkm WHERE c LIKE '1%'", "DELETE FROM qvnkjkm WHERE c LIKE '1%'"},
      {false, "  delete [qvnkjkm] where 1", "  delete FROM [qvnkjkm] where 1"},
      {false, "DELETE FROM qvnkjkm", "DELETE FROM qvnkjkm"},
      {false, "create table t (a integer references u on delete cascade)",
       "create table t (a integer references u on delete cascade)"},
      {false, "select 1; delete t", "select 1; delete FROM t"},
      {true, "DELETE qvnkjkm WHERE 1", "DELETE qvnkjkm WHERE 1"},
      // left( is a call under both drivers; LEFT JOIN is a join.
      {true, "select left(c, 2) from a left join b on a.x=b.x",
       "select \"left\"(c, 2) from a left join b on a.x=b.x"},
      {false, "select LEFT (c,2) from t", "select \"left\" (c,2) from t"},
      {false, "select 'left(' from t", "select 'left(' from t"},
      // Unterminated quotes run to the end and are left as they are.
      {true, "select c from t where c like '1*", "select c from t where c like '1%"},
      {false, "select \"left(", "select \"left("},
      {true, "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StoreSql(c.in, c.jet), c.out) << c.in;
}

TEST(StoreSql, PostgreSqlGetsNoLikeEscapeAndTheByteOrderCollation) {
  const RewriteCase cases[] = {
      {false, "select c from t where c like '10\\%'",
       "select c from t where c like '10\\%' ESCAPE ''"},
      {true, "select c from t where c like '10*' and d=1",
       "select c from t where c like '10%' ESCAPE '' and d=1"},
      {false, "select c from t where c like '1!%' escape '!'",
       "select c from t where c like '1!%' escape '!'"},
      {false, "select c from t where c like d", "select c from t where c like d"},
      {false, "create table t (c text collate binary not null)",
       "create table t (c text collate \"C\" not null)"},
      {false, "select 'collate binary' from t", "select 'collate binary' from t"},
      {false, "DELETE t where len(c)>2 and left(c, 2)='10'",
       "DELETE FROM t where length(c)>2 and \"left\"(c, 2)='10'"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StoreSql(c.in, c.jet, SqlTarget::PostgreSQL), c.out) << c.in;
}

TEST(StoreSql, SqliteKeepsItsOwnCollationAndLikeWithoutEscape) {
  EXPECT_EQ(StoreSql("create table t (c text collate binary)", false),
            "create table t (c text collate binary)");
  EXPECT_EQ(StoreSql("select c from t where c like '1%'", false),
            "select c from t where c like '1%'");
}

}  // namespace
}  // namespace host::detail
