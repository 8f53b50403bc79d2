// The operation log on PostgreSQL: PL/pgSQL trigger functions, one call per statement over
// its transition tables, that take who and when from the server (session_user,
// clock_timestamp()) and what from the transaction's settings, write one entry per row in
// one INSERT … SELECT, and notify the log's channel with the statement's last entry (the
// other clients hear it at the commit).
#include "host/log_schema.h"

namespace host::detail {
namespace {

std::string Setting(const char* key) {
  return std::string("coalesce(pg_catalog.current_setting('kjkm.") + key + "', true), '')";
}

// A log function runs with no JIT compilation: the server cannot know how many rows a
// transition table holds, and on a guess of many it would spend far longer compiling the
// statement than running it.
std::string FunctionHead(const std::string& name, const std::string& schema, bool definer) {
  return "CREATE OR REPLACE FUNCTION " + name + "() RETURNS trigger LANGUAGE plpgsql" +
         (definer ? " SECURITY DEFINER SET jit = off" : "") + " SET search_path = pg_catalog, " +
         SqlIdent(schema) + " AS $kjkm$ ";
}

// Every changed column of the row o → n as "列: 前 → 后" joined by "；" ("" when none).
std::string ChangedColumns(const LoggedTable& t) {
  std::string parts;
  for (const std::string& c : t.columns) {
    if (!parts.empty()) parts += " || ";
    parts += "CASE WHEN o." + c + " IS DISTINCT FROM n." + c + " THEN " +
             SqlQuoted("；" + c + ": ") + " || coalesce(o." + c + "::text, '') || ' → ' || " +
             "coalesce(n." + c + "::text, '') ELSE '' END";
  }
  return "substr(" + parts + ", 2)";
}

// The entries of the rows of a statement, one per row of from (each row named row), with
// the context taken once per statement into the function's variables; the last entry's id
// into k_last (null: none).
std::string EntriesOf(const LoggedTable& t, const std::string& row, const std::string& action,
                      const std::string& content, const std::string& from) {
  const std::string title = t.title.empty() ? "''" : row + "." + t.title;
  return "WITH e AS (INSERT INTO qvnczrz (操作ID, 时间, 操作员, 账号, 程序, 操作, 动作, 对象, "
         "对象ID, 编码, 名称, 内容, 文件) SELECT k_op, k_time, k_clerk, session_user, k_program, "
         "k_operation, " +
         action + ", '" + t.object + "', " + row + "." + t.key + "::text, " + row + "." + t.code +
         ", " + title + ", " + content + ", k_file " + from +
         " RETURNING 日志ID) SELECT max(日志ID) INTO k_last FROM e";
}

// The declarations of a log function: who and what from the transaction's settings and
// the time from the server, once per statement; k_last for the statement's last entry.
std::string ContextVariables() {
  return "DECLARE k_op text := nullif(" + Setting("op") +
         ", ''); k_time text := pg_catalog.to_char(pg_catalog.clock_timestamp(), "
         "'YYYY-MM-DD\"T\"HH24:MI:SS.MSTZH:TZM'); k_clerk text := " +
         Setting("clerk") + "; k_program text := coalesce(nullif(" + Setting("program") +
         ", ''), '程序外'); k_operation text := " + Setting("operation") +
         "; k_file text := " + Setting("file") + "; k_last bigint; ";
}

void TableTriggers(const LoggedTable& t, const std::string& schema, std::vector<std::string>& out) {
  const std::string fn = t.name + "_日志";
  // A changed row is its old and its new version at the same place in the two transition
  // tables (the server fills them side by side). Its content is made once (OFFSET 0 keeps
  // the server from making it again for the filter).
  const std::string changed =
      "(SELECT pg_catalog.row_number() OVER () AS 行, * FROM 旧行) o JOIN "
      "(SELECT pg_catalog.row_number() OVER () AS 行, * FROM 新行) n USING (行)";
  out.push_back(FunctionHead(fn, schema, true) + ContextVariables() +
                "BEGIN IF TG_OP = 'INSERT' THEN " +
                EntriesOf(t, "n", "'新增'", RowContentExpression(t, "n", "::text"), "FROM 新行 n") +
                "; ELSIF TG_OP = 'DELETE' THEN " +
                EntriesOf(t, "o", "'删除'", RowContentExpression(t, "o", "::text"), "FROM 旧行 o") +
                "; ELSE " +
                EntriesOf(t, "n", UpdateActionExpression(t, "IS DISTINCT FROM", "o", "n"), "c.body",
                          "FROM " + changed + " CROSS JOIN LATERAL (SELECT " + ChangedColumns(t) +
                              " AS body OFFSET 0) c WHERE c.body <> ''") +
                "; END IF; IF k_last IS NOT NULL THEN PERFORM pg_catalog.pg_notify('" +
                kLogChannel + "', k_last::text); END IF; RETURN NULL; END $kjkm$");
  const struct {
    const char* action;
    const char* event;
    const char* tables;
  } triggers[] = {
      {"新增", "INSERT", "NEW TABLE AS 新行"},
      {"修改", "UPDATE", "OLD TABLE AS 旧行 NEW TABLE AS 新行"},
      {"删除", "DELETE", "OLD TABLE AS 旧行"},
  };
  for (const auto& g : triggers)
    out.push_back("CREATE OR REPLACE TRIGGER " + fn + "_" + g.action + " AFTER " + g.event +
                  " ON " + t.name + " REFERENCING " + g.tables +
                  " FOR EACH STATEMENT EXECUTE FUNCTION " + fn + "()");
  // A new row starts at a random version (below 2^52, exact as a double), so a row that
  // takes the key of a deleted one never has a version a client may hold for that one.
  if (t.version.empty()) return;
  const std::string v = t.version;
  out.push_back(FunctionHead(t.name + "_版本", schema, false) +
                "BEGIN IF TG_OP = 'INSERT' THEN IF NEW." + v + " = 0 THEN NEW." + v +
                " := 1 + floor(random() * 4503599627370496)::bigint; END IF; ELSIF NEW." + v +
                " IS NOT DISTINCT FROM OLD." + v + " THEN NEW." + v + " := OLD." + v +
                " + 1; END IF; RETURN NEW; END $kjkm$");
  out.push_back("CREATE OR REPLACE TRIGGER " + t.name + "_版本 BEFORE INSERT OR UPDATE ON " +
                t.name + " FOR EACH ROW EXECUTE FUNCTION " + t.name + "_版本()");
}

// The triggers that refuse every change, deletion and emptying of table's rows.
void Guard(const std::string& table, std::vector<std::string>& out) {
  out.push_back("CREATE OR REPLACE TRIGGER " + table + "_不改 BEFORE UPDATE OR DELETE ON " + table +
                " FOR EACH ROW EXECUTE FUNCTION qvnczrz_不改()");
  out.push_back("CREATE OR REPLACE TRIGGER " + table + "_不清 BEFORE TRUNCATE ON " + table +
                " FOR EACH STATEMENT EXECUTE FUNCTION qvnczrz_不改()");
}

// From the older layout: the hashes move to the seal table; the row triggers and the index
// of the unsealed entries go; a role that could seal (or read the log) may add seals (or
// read them), with the grant option where it had it.
void FromHashed(const std::vector<LoggedTable>& watched, std::vector<std::string>& out) {
  MoveHashesToSeals(out);
  for (const LoggedTable& t : watched)
    out.push_back("DROP TRIGGER IF EXISTS " + t.name + "_日志 ON " + t.name);
  // The log's schema is read from the catalog (s), so that no name is put into the block.
  const auto regrant = [](const std::string& view, const std::string& column,
                          const std::string& privilege, const std::string& to) {
    return "FOR g IN SELECT grantee, pg_catalog.bool_or(is_grantable = 'YES') AS o FROM "
           "information_schema." +
           view + " WHERE table_schema = s AND table_name = 'qvnczrz'" + column +
           " AND privilege_type = '" + privilege +
           "' AND grantee <> current_user GROUP BY grantee LOOP EXECUTE pg_catalog.format('GRANT " +
           to + " ON TABLE %I." + kSealTable +
           " TO %I', s, g.grantee) || CASE WHEN g.o THEN ' WITH GRANT OPTION' ELSE '' END; END "
           "LOOP; ";
  };
  out.push_back(
      "DO $kjkm$ DECLARE g record; s text := (SELECT n.nspname FROM pg_catalog.pg_class c JOIN "
      "pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE c.oid = "
      "'qvnczrz'::pg_catalog.regclass); BEGIN " +
      regrant("column_privileges", " AND column_name = '哈希'", "UPDATE", "INSERT") +
      regrant("table_privileges", "", "SELECT", "SELECT") + "END $kjkm$");
}

}  // namespace

std::vector<std::string> PgLogStatements(const std::vector<LoggedTable>& watched,
                                         const std::string& schema, LogLayout from) {
  std::vector<std::string> out = {
      "CREATE TABLE IF NOT EXISTS qvnczrz (日志ID bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,"
      " 操作ID text, 时间 text NOT NULL, 操作员 text NOT NULL, 账号 text NOT NULL,"
      " 程序 text NOT NULL, 操作 text NOT NULL, 动作 text NOT NULL, 对象 text NOT NULL,"
      " 对象ID text, 编码 text COLLATE \"C\", 名称 text, 内容 text NOT NULL, 文件 text NOT NULL,"
      " 哈希 text)",
      "CREATE INDEX IF NOT EXISTS qvnczrz_编码 ON qvnczrz (编码 COLLATE \"C\")",
      "CREATE INDEX IF NOT EXISTS qvnczrz_时间 ON qvnczrz (时间)",
      std::string("CREATE TABLE IF NOT EXISTS ") + kSealTable +
          " (日志ID bigint PRIMARY KEY, 哈希 text NOT NULL)",
      "REVOKE ALL ON qvnczrz FROM PUBLIC",
      std::string("REVOKE ALL ON ") + kSealTable + " FROM PUBLIC",
  };
  if (from == LogLayout::Hashed) FromHashed(watched, out);
  out.push_back(FunctionHead("qvnczrz_不改", schema, false) +
                "BEGIN IF TG_OP IN ('DELETE', 'TRUNCATE') THEN RAISE EXCEPTION "
                "'操作日志的条目不能删除'; END IF; RAISE EXCEPTION '操作日志的条目不能修改'; END "
                "$kjkm$");
  Guard("qvnczrz", out);
  Guard(kSealTable, out);
  for (const LoggedTable& t : watched) TableTriggers(t, schema, out);
  return out;
}

}  // namespace host::detail
