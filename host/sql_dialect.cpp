/*
 * Adapts SQL text to the database that will run it, by cutting it into tokens and replacing a few
 * of them. The tokens cover the input without gaps, so joining them gives the same text back, and
 * whatever no rule matches passes through unchanged. The same small lexer serves the dialect
 * rewriting, the test for row-changing statements and the placing of new objects in a schema. It
 * does not check syntax; quoted text and comments are kept apart so that words inside them are not
 * taken for keywords.
 */
#include "host/sql_dialect.h"

#include <initializer_list>
#include <vector>

namespace host::detail {
namespace {

// Blank is spaces and comments, Text a '...' literal, Name a quoted identifier, Word a run of word
// bytes (keywords, plain names, digits), Other a single remaining byte such as "(" or ";".
enum class Kind { Blank, Text, Name, Word, Other };

// text is a view into the SQL being read, which must outlive the token.
struct Token {
  Kind kind;
  std::string_view text;
};

bool IsWordByte(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  // Bytes from 0x80 up are parts of UTF-8 characters; counting them as word bytes keeps a name
  // such as 日志ID in one token.
  return u >= 0x80 || (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') ||
         u == '_' || u == '$';
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// Length of the quoted token at s[0] that ends with `close` ('' inside '...' and ""
// inside "..." stay in the token); an unterminated one runs to the end.
std::size_t QuotedLength(std::string_view s, char close) {
  std::size_t i = 1;
  while (i < s.size()) {
    if (s[i] == close) {
      // In 'it''s' the quote at 3 is followed by another, so i jumps to 5 and the quote at 6 ends
      // the token, length 7. A "]" is not doubled this way: the first one closes.
      if (close != ']' && i + 1 < s.size() && s[i + 1] == close) {
        i += 2;
        continue;
      }
      return i + 1;
    }
    ++i;
  }
  return s.size();
}

// Length of the blank run (spaces and comments) at s[0], 0 when there is none.
std::size_t BlankLength(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    if (IsSpace(s[i])) {
      ++i;
    } else if (s.substr(i, 2) == "--") {
      std::size_t end = s.find('\n', i);
      i = end == std::string_view::npos ? s.size() : end + 1;
    } else if (s.substr(i, 2) == "/*") {
      std::size_t end = s.find("*/", i + 2);
      i = end == std::string_view::npos ? s.size() : end + 2;
    } else {
      break;
    }
  }
  return i;
}

// REQUIRES: s is not empty. Blanks are tried first, since the "-" or "/" that opens a comment
// would otherwise become an Other token. The token has at least one byte, which is what lets
// Tokenize reach the end.
Token NextToken(std::string_view s) {
  if (std::size_t n = BlankLength(s)) return {Kind::Blank, s.substr(0, n)};
  switch (s[0]) {
    case '\'':
      return {Kind::Text, s.substr(0, QuotedLength(s, '\''))};
    case '"':
      return {Kind::Name, s.substr(0, QuotedLength(s, '"'))};
    case '`':
      return {Kind::Name, s.substr(0, QuotedLength(s, '`'))};
    case '[':
      return {Kind::Name, s.substr(0, QuotedLength(s, ']'))};
    default:
      break;
  }
  std::size_t n = 0;
  while (n < s.size() && IsWordByte(s[n])) ++n;
  if (n > 0) return {Kind::Word, s.substr(0, n)};
  return {Kind::Other, s.substr(0, 1)};
}

std::vector<Token> Tokenize(std::string_view sql) {
  std::vector<Token> tokens;
  while (!sql.empty()) {
    Token t = NextToken(sql);
    tokens.push_back(t);
    sql.remove_prefix(t.text.size());
  }
  return tokens;
}

// ASCII case-blind comparison with an upper-case keyword.
bool IsKeyword(const Token& t, std::string_view upper) {
  if (t.kind != Kind::Word || t.text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < upper.size(); ++i) {
    char c = t.text[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != upper[i]) return false;
  }
  return true;
}

// Index of the first token at or after i that is not blank, or tokens.size().
std::size_t NextSolid(const std::vector<Token>& tokens, std::size_t i) {
  while (i < tokens.size() && tokens[i].kind == Kind::Blank) ++i;
  return i;
}

// The pattern literal with Jet's any-run wildcard "*" written as "%".
std::string JetPattern(std::string_view literal) {
  std::string out(literal);
  for (char& c : out)
    if (c == '*') c = '%';
  return out;
}

// True when the token after DELETE names the table directly (no FROM in between).
bool NamesTable(const Token& t) {
  return t.kind == Kind::Name || (t.kind == Kind::Word && !IsKeyword(t, "FROM"));
}

// Appends tokens [from, to) to out.
void CopyTokens(const std::vector<Token>& tokens, std::size_t from, std::size_t to,
                std::string& out) {
  for (std::size_t k = from; k < to; ++k) out += tokens[k].text;
}

// True when the first solid token at or after i is the keyword ESCAPE.
bool HasEscape(const std::vector<Token>& tokens, std::size_t i) {
  const std::size_t k = NextSolid(tokens, i);
  return k < tokens.size() && IsKeyword(tokens[k], "ESCAPE");
}

}  // namespace

// Walks the tokens once; each rule looks at the current token and the next solid one, and a rule
// that consumes both moves i onto the second.
std::string StoreSql(std::string_view sql, bool jet, SqlTarget target) {
  const bool pg = target == SqlTarget::PostgreSQL;
  const std::vector<Token> tokens = Tokenize(sql);
  std::string out;
  out.reserve(sql.size() + 8);
  // Set at the beginning and after each ";", and kept across blanks, so that only a DELETE that
  // opens a statement is rewritten, not the one in ON DELETE CASCADE.
  bool statement_start = true;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind == Kind::Blank) {
      out += t.text;
      continue;
    }
    const std::size_t next = NextSolid(tokens, i + 1);
    const Token* after = next < tokens.size() ? &tokens[next] : nullptr;
    // Only a literal pattern is handled; a parameter or an expression after LIKE stays as it is.
    // Jet's LIKE 'A*' becomes LIKE 'A%' ESCAPE '' on PostgreSQL.
    if ((jet || pg) && IsKeyword(t, "LIKE") && after && after->kind == Kind::Text) {
      CopyTokens(tokens, i, next, out);
      out += jet ? JetPattern(after->text) : std::string(after->text);
      // PostgreSQL takes a backslash in a pattern as an escape by default, SQLite does not; the
      // empty ESCAPE turns it off. A statement's own ESCAPE clause is left in force.
      if (pg && !HasEscape(tokens, next + 1)) out += " ESCAPE ''";
      i = next;
    } else if (pg && IsKeyword(t, "COLLATE") && after && IsKeyword(*after, "BINARY")) {
      CopyTokens(tokens, i, next, out);
      // BINARY is SQLite's byte-order collation; PostgreSQL's counterpart is "C".
      out += "\"C\"";
      i = next;
    } else if (!jet && statement_start && IsKeyword(t, "DELETE") && after && NamesTable(*after)) {
      // DELETE T WHERE … becomes DELETE FROM T WHERE …; the blank and the name are copied by the
      // following rounds.
      out += t.text;
      out += " FROM";
    } else if (IsKeyword(t, "LEFT") && after && after->text == "(") {
      // The "(" tells the function from LEFT JOIN. The name is in lower case because PostgreSQL
      // matches quoted names exactly.
      out += "\"left\"";
    } else if (IsKeyword(t, "LEN") && after && after->text == "(") {
      out += "length";
    } else {
      out += t.text;
    }
    statement_start = t.kind == Kind::Other && t.text == ";";
  }
  return out;
}

// Judges by the first word after blanks and comments; empty or comment-only text gives false.
bool ChangesRows(std::string_view sql) {
  const std::string_view rest = sql.substr(BlankLength(sql));
  if (rest.empty()) return false;
  const Token first = NextToken(rest);
  return IsKeyword(first, "INSERT") || IsKeyword(first, "UPDATE") || IsKeyword(first, "DELETE");
}

// Puts the schema before the name of a new table, view, sequence or function that has none; other
// text is returned unchanged. An index or a trigger is left alone, since it belongs to its table's
// schema and its name takes no prefix. quoted_schema is inserted as given, so the caller quotes
// it.
std::string InSchema(std::string_view sql, std::string_view quoted_schema) {
  const std::size_t start = BlankLength(sql);
  if (start == sql.size() || !IsKeyword(NextToken(sql.substr(start)), "CREATE"))
    return std::string(sql);
  const std::vector<Token> tokens = Tokenize(sql);
  std::size_t i = NextSolid(tokens, NextSolid(tokens, 0) + 1);
  // The optional words before and after the kind of object, as a sequence of choices.
  auto skip = [&](std::initializer_list<std::string_view> words) {
    // Stops at the first word that differs, leaving i behind the words already matched. A one-word
    // choice that fails therefore moves nothing, and the next kind is tried at the same token.
    for (std::string_view word : words) {
      if (i == tokens.size() || !IsKeyword(tokens[i], word)) return false;
      i = NextSolid(tokens, i + 1);
    }
    return true;
  };
  skip({"OR", "REPLACE"});
  if (!skip({"TABLE"}) && !skip({"VIEW"}) && !skip({"SEQUENCE"}) && !skip({"FUNCTION"}))
    return std::string(sql);
  skip({"IF", "NOT", "EXISTS"});
  if (i == tokens.size() || (tokens[i].kind != Kind::Word && tokens[i].kind != Kind::Name))
    return std::string(sql);
  const std::size_t after = NextSolid(tokens, i + 1);
  if (after < tokens.size() && tokens[after].text == ".") return std::string(sql);
  std::string out;
  // With "s" as the schema, CREATE TABLE IF NOT EXISTS t (a int) becomes CREATE TABLE IF NOT
  // EXISTS "s".t (a int).
  CopyTokens(tokens, 0, i, out);
  out += quoted_schema;
  out += '.';
  CopyTokens(tokens, i, tokens.size(), out);
  return out;
}

// Columns a and b of table t give "insert into t (a,b) values (?,?)", the marks in the order of
// columns. Names go in as given, so any quoting must be done before.
std::string PreparedInsertSql(std::string_view table, const std::vector<std::string>& columns) {
  std::string sql = "insert into ";
  sql.append(table).append(" (");
  std::string marks;
  for (const std::string& c : columns) {
    if (!marks.empty()) {
      sql += ',';
      marks += ',';
    }
    sql += c;
    marks += '?';
  }
  return sql.append(") values (").append(marks).append(")");
}

}  // namespace host::detail
