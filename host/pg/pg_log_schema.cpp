// The operation log on PostgreSQL: PL/pgSQL trigger functions that take who and when from
// the server (session_user, clock_timestamp()) and what from the transaction's settings,
// and notify the log's channel of each entry (the other clients hear it at the commit).
#include "host/log_schema.h"

namespace host::detail {
namespace {

std::string Setting(const char* key) {
  return std::string("coalesce(pg_catalog.current_setting('kjkm.") + key + "', true), '')";
}

std::string FunctionHead(const std::string& name, const std::string& schema, bool definer) {
  return "CREATE OR REPLACE FUNCTION " + name + "() RETURNS trigger LANGUAGE plpgsql" +
         (definer ? " SECURITY DEFINER" : "") + " SET search_path = pg_catalog, " +
         SqlIdent(schema) + " AS $kjkm$ ";
}

void TableTriggers(const LoggedTable& t, const std::string& schema, std::vector<std::string>& out) {
  const std::string fn = t.name + "_日志";
  const std::string title = t.title.empty() ? "''" : "r." + t.title;
  out.push_back(
      FunctionHead(fn, schema, true) +
      "DECLARE act text; body text := ''; r record; id bigint; BEGIN "
      "IF TG_OP = 'INSERT' THEN r := NEW; act := '新增'; body := " +
      RowContentExpression(t, "new", "::text") +
      "; ELSIF TG_OP = 'DELETE' THEN r := OLD; act := '删除'; body := " +
      RowContentExpression(t, "old", "::text") +
      "; "
      "ELSE r := NEW; body := " +
      ChangedColumnsExpression(t, "IS DISTINCT FROM", "::text") +
      "; IF body = '' THEN RETURN NULL; END IF; act := " +
      UpdateActionExpression(t, "IS DISTINCT FROM") +
      "; END IF; "
      "INSERT INTO qvnczrz (操作ID, 时间, 操作员, 账号, 程序, 操作, 动作, 对象, 对象ID, 编码, "
      "名称, "
      "内容, 文件) VALUES (nullif(" +
      Setting("op") +
      ", ''), "
      "pg_catalog.to_char(pg_catalog.clock_timestamp(), 'YYYY-MM-DD\"T\"HH24:MI:SS.MSTZH:TZM'), " +
      Setting("clerk") + ", session_user, coalesce(nullif(" + Setting("program") +
      ", ''), '程序外'), " + Setting("operation") + ", act, '" + t.object + "', r." + t.key +
      "::text, r." + t.code + ", " + title + ", body, " + Setting("file") +
      ") RETURNING 日志ID INTO id; PERFORM pg_catalog.pg_notify('" + kLogChannel +
      "', id::text); RETURN NULL; END $kjkm$");
  out.push_back("CREATE OR REPLACE TRIGGER " + t.name +
                "_日志 AFTER INSERT OR UPDATE OR DELETE ON " + t.name +
                " FOR EACH ROW EXECUTE FUNCTION " + fn + "()");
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

std::string EntryChanged() {
  std::string any = "OLD.哈希 IS NOT NULL";
  for (const char* c : {"日志ID", "操作ID", "时间", "操作员", "账号", "程序", "操作", "动作",
                        "对象", "对象ID", "编码", "名称", "内容", "文件"})
    any += std::string(" OR OLD.") + c + " IS DISTINCT FROM NEW." + c;
  return any;
}

}  // namespace

std::vector<std::string> PgLogStatements(const std::vector<LoggedTable>& watched,
                                         const std::string& schema) {
  std::vector<std::string> out = {
      "CREATE TABLE IF NOT EXISTS qvnczrz (日志ID bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,"
      " 操作ID text, 时间 text NOT NULL, 操作员 text NOT NULL, 账号 text NOT NULL,"
      " 程序 text NOT NULL, 操作 text NOT NULL, 动作 text NOT NULL, 对象 text NOT NULL,"
      " 对象ID text, 编码 text COLLATE \"C\", 名称 text, 内容 text NOT NULL, 文件 text NOT NULL,"
      " 哈希 text)",
      "CREATE INDEX IF NOT EXISTS qvnczrz_编码 ON qvnczrz (编码 COLLATE \"C\")",
      "CREATE INDEX IF NOT EXISTS qvnczrz_时间 ON qvnczrz (时间)",
      "CREATE INDEX IF NOT EXISTS qvnczrz_未封 ON qvnczrz (操作ID) WHERE 哈希 IS NULL",
      "REVOKE ALL ON qvnczrz FROM PUBLIC",
      FunctionHead("qvnczrz_不改", schema, false) +
          "BEGIN IF TG_OP IN ('DELETE', 'TRUNCATE') THEN RAISE EXCEPTION '操作日志的条目不能删除'; "
          "END IF; IF " +
          EntryChanged() +
          " THEN RAISE EXCEPTION '操作日志的条目不能修改'; END IF; RETURN NEW; END $kjkm$",
      "CREATE OR REPLACE TRIGGER qvnczrz_不改 BEFORE UPDATE OR DELETE ON qvnczrz FOR EACH ROW "
      "EXECUTE FUNCTION qvnczrz_不改()",
      "CREATE OR REPLACE TRIGGER qvnczrz_不清 BEFORE TRUNCATE ON qvnczrz FOR EACH STATEMENT "
      "EXECUTE FUNCTION qvnczrz_不改()",
  };
  for (const LoggedTable& t : watched) TableTriggers(t, schema, out);
  return out;
}

}  // namespace host::detail
