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

TEST(ChangesRows, OnlyInsertUpdateAndDeleteChangeRows) {
  EXPECT_TRUE(ChangesRows("insert into t values (1)"));
  EXPECT_TRUE(ChangesRows("  -- note\n UPDATE t set a=1"));
  EXPECT_TRUE(ChangesRows("/* x */delete t"));
  EXPECT_FALSE(ChangesRows("select * from t"));
  EXPECT_FALSE(ChangesRows("create table t (a integer)"));
  EXPECT_FALSE(ChangesRows("'delete'"));
  EXPECT_FALSE(ChangesRows("deleted"));
  EXPECT_FALSE(ChangesRows("   "));
  EXPECT_FALSE(ChangesRows(""));
}

struct SchemaCase {
  std::string_view in, out;
};

TEST(InSchema, AnUnqualifiedCreatedTableViewSequenceOrFunctionIsPutInTheSchema) {
  const SchemaCase cases[] = {
      {"create table qvnxtsz (a text)", "create table \"books\".qvnxtsz (a text)"},
      {" /* x */ CREATE TABLE IF NOT EXISTS \"t\"(a int)",
       " /* x */ CREATE TABLE IF NOT EXISTS \"books\".\"t\"(a int)"},
      {"create or replace view v as select 1", "create or replace view \"books\".v as select 1"},
      {"create sequence s", "create sequence \"books\".s"},
      {"CREATE OR REPLACE FUNCTION f_日志() RETURNS trigger",
       "CREATE OR REPLACE FUNCTION \"books\".f_日志() RETURNS trigger"},
      {"create trigger t after insert on x", "create trigger t after insert on x"},
      // Already qualified, an index (made in its table's schema), or no CREATE at all.
      {"create table other.t (a int)", "create table other.t (a int)"},
      {"create table \"other\" . t (a int)", "create table \"other\" . t (a int)"},
      {"create index ix on t (a)", "create index ix on t (a)"},
      {"create unique index ix on t (a)", "create unique index ix on t (a)"},
      {"select 'create table t'", "select 'create table t'"},
      {"created table t", "created table t"},
      {"create table", "create table"},
      {"", ""},
  };
  for (const SchemaCase& c : cases) EXPECT_EQ(InSchema(c.in, "\"books\""), c.out) << c.in;
}

TEST(StoreSql, SqliteKeepsItsOwnCollationAndLikeWithoutEscape) {
  EXPECT_EQ(StoreSql("create table t (c text collate binary)", false),
            "create table t (c text collate binary)");
  EXPECT_EQ(StoreSql("select c from t where c like '1%'", false),
            "select c from t where c like '1%'");
}

// Words that differ from a key word in one letter, miss a letter or carry one more are
// other words: nothing is rewritten for them, under either driver.
TEST(StoreSql, NearMissesOfTheKeyWordsStayAsTheyAre) {
  const RewriteCase cases[] = {
      {true, "select ten(c) from t", "select ten(c) from t"},
      {true, "select lan(c), lea(c), le(c), lens(c), xlen(c) from t",
       "select lan(c), lea(c), le(c), lens(c), xlen(c) from t"},
      {false, "select _len(c), len_(c), len$(c), 中len(c), len中(c) from t",
       "select _len(c), len_(c), len$(c), 中len(c), len中(c) from t"},
      {true, "select lefty(c, 2), xleft(c, 2), lef(c, 2), loft(c, 2) from t",
       "select lefty(c, 2), xleft(c, 2), lef(c, 2), loft(c, 2) from t"},
      {true, "select len from t where left = 1", "select len from t where left = 1"},
      {true, "select c from t where c likes '1*'", "select c from t where c likes '1*'"},
      {true, "select c from t where c lik '1*' or c xlike '1*' or c liko '1*'",
       "select c from t where c lik '1*' or c xlike '1*' or c liko '1*'"},
      {false, "DELETED qvnkjkm WHERE 1", "DELETED qvnkjkm WHERE 1"},
      {false, "deletex qvnkjkm where 1", "deletex qvnkjkm where 1"},
      {false, "delet qvnkjkm where 1", "delet qvnkjkm where 1"},
      {false, "xdelete qvnkjkm where 1", "xdelete qvnkjkm where 1"},
      {false, "DALETE qvnkjkm WHERE 1", "DALETE qvnkjkm WHERE 1"},
      // A word after DELETE that only resembles FROM is a table name: FROM is added.
      {false, "DELETE FROMS WHERE 1", "DELETE FROM FROMS WHERE 1"},
      {false, "DELETE FRO WHERE 1", "DELETE FROM FRO WHERE 1"},
      {false, "DELETE FRAM WHERE 1", "DELETE FROM FRAM WHERE 1"},
  };
  for (const SqlTarget target : {SqlTarget::SQLite, SqlTarget::PostgreSQL})
    for (const auto& c : cases) EXPECT_EQ(StoreSql(c.in, c.jet, target), c.out) << c.in;
  // The PostgreSQL order word and the escape word are matched as whole words too.
  const RewriteCase pg_cases[] = {
      {false, "select c from t order by c collate binarx",
       "select c from t order by c collate binarx"},
      {false, "select c from t order by c collatx binary",
       "select c from t order by c collatx binary"},
      {false, "select c from t where c like 'a\\%' escapes",
       "select c from t where c like 'a\\%' ESCAPE '' escapes"},
  };
  for (const auto& c : pg_cases)
    EXPECT_EQ(StoreSql(c.in, c.jet, SqlTarget::PostgreSQL), c.out) << c.in;
}

// The key word itself is rewritten; every spelling that replaces one of its letters (each
// position, each other letter) is another word and stays.
TEST(StoreSql, EachLetterOfAKeyWordMatters) {
  struct KeyWord {
    std::string word;
    bool jet;
    SqlTarget target;
    std::string before, after, rewritten;  // the statement around the word
  } words[] = {
      {"len", true, SqlTarget::SQLite, "select ", "(c) from t", "select length(c) from t"},
      {"left", false, SqlTarget::SQLite, "select ", "(c, 1) from t",
       "select \"left\"(c, 1) from t"},
      {"like", true, SqlTarget::SQLite, "select c from t where c ", " '1*'",
       "select c from t where c like '1%'"},
      {"delete", false, SqlTarget::SQLite, "", " t where 1", "delete FROM t where 1"},
      {"collate", false, SqlTarget::PostgreSQL, "select c from t order by c ", " binary",
       "select c from t order by c collate \"C\""},
      {"binary", false, SqlTarget::PostgreSQL, "select c from t order by c collate ", "",
       "select c from t order by c collate \"C\""},
  };
  for (const KeyWord& k : words) {
    EXPECT_EQ(StoreSql(k.before + k.word + k.after, k.jet, k.target), k.rewritten) << k.word;
    for (std::size_t i = 0; i < k.word.size(); ++i) {
      for (char letter = 'a'; letter <= 'z'; ++letter) {
        if (letter == k.word[i]) continue;
        std::string other = k.word;
        other[i] = letter;
        const std::string sql = k.before + other + k.after;
        EXPECT_EQ(StoreSql(sql, k.jet, k.target), sql) << other;
      }
    }
  }
}

}  // namespace
}  // namespace host::detail
