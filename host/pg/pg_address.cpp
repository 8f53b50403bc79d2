#include "host/pg/pg_address.h"

#include <libpq-fe.h>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace host::detail {
namespace {

// The parsed parts of an address by key word (only those with a value).
std::map<std::string, std::string> Parts(PQconninfoOption* options) {
  std::map<std::string, std::string> parts;
  for (PQconninfoOption* o = options; o && o->keyword; ++o)
    if (o->val && *o->val) parts[o->keyword] = o->val;
  return parts;
}

std::string Part(const std::map<std::string, std::string>& parts, const char* key) {
  auto it = parts.find(key);
  return it == parts.end() ? "" : it->second;
}

// A host name for the authority part of a URI: an IPv6 address in brackets.
std::string UriHost(const std::string& host) {
  return host.find(':') != std::string::npos ? "[" + host + "]" : host;
}

std::string ShownName(const std::map<std::string, std::string>& parts) {
  const std::string user = Part(parts, "user");
  std::string host = Part(parts, "host");
  if (host.empty()) host = Part(parts, "hostaddr");
  const bool socket = !host.empty() && (host[0] == '/' || host[0] == '@');
  std::string shown = "postgresql://";
  if (!user.empty()) shown += user + "@";
  if (!socket) shown += UriHost(host);
  if (std::string port = Part(parts, "port"); !port.empty()) shown += ":" + port;
  shown += "/" + Part(parts, "dbname");
  std::string query;
  if (socket) query += "host=" + host;
  if (std::string service = Part(parts, "service"); !service.empty())
    query += (query.empty() ? "" : "&") + std::string("service=") + service;
  return query.empty() ? shown : shown + "?" + query;
}

// libpq's text with each quoted part longer than one character (libpq quotes the pieces
// of the address it echoes) written as "…".
std::string WithoutQuotedParts(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t close = text[i] == '"' ? text.find('"', i + 1) : std::string_view::npos;
    if (close != std::string_view::npos) {
      out += close > i + 2 ? std::string_view("\"…\"") : text.substr(i, close - i + 1);
      i = close;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The address with the value of every "password=" cut out (a URI query parameter or a key
// word; a quoted key-word value to its closing quote).
std::string WithoutPasswordWords(std::string s) {
  for (std::size_t at = s.find("password"); at != std::string::npos;
       at = s.find("password", at + 1)) {
    std::size_t v = at + 8;
    while (v < s.size() && s[v] == ' ') ++v;
    if (v >= s.size() || s[v] != '=') continue;
    ++v;
    while (v < s.size() && s[v] == ' ') ++v;
    std::size_t end = v;
    if (end < s.size() && s[end] == '\'') {
      end = s.find('\'', end + 1);
      end = end == std::string::npos ? s.size() : end + 1;
    } else {
      while (end < s.size() && s[end] != '&' && s[end] != ' ') ++end;
    }
    s.replace(v, end - v, "***");
  }
  return s;
}

// Where a URI's password may stand: [begin, end) of the text between the first ":" of the
// user part and the last "@"; begin == end when there is none.
std::pair<std::size_t, std::size_t> PasswordSpan(std::string_view s) {
  const std::size_t scheme = s.find("://");
  const std::size_t at = s.rfind('@');
  if (scheme == std::string_view::npos || at == std::string_view::npos || at <= scheme + 3)
    return {0, 0};
  const std::size_t colon = s.find(':', scheme + 3);
  return colon < at ? std::pair{colon, at} : std::pair{at, at};
}

// libpq's messages: each a line and the lines after it that begin with a tab, on one line
// (tabs as one space, no trailing space); a message that repeats an earlier one left out.
std::vector<std::string> Messages(const char* text) {
  std::vector<std::string> messages;
  std::string current;
  for (const char* p = text ? text : "";; ++p) {
    const bool line_end = *p == '\n' || *p == '\0';
    if (line_end && *p == '\n' && p[1] == '\t') continue;  // the message goes on
    if (line_end) {
      while (!current.empty() && current.back() == ' ') current.pop_back();
      if (!current.empty() &&
          std::find(messages.begin(), messages.end(), current) == messages.end())
        messages.push_back(current);
      current.clear();
      if (*p == '\0') break;
    } else if (*p == '\t') {
      if (!current.empty() && current.back() != ' ') current += ' ';
    } else {
      current += *p;
    }
  }
  return messages;
}

}  // namespace

std::string OneLine(const char* text) {
  std::string out;
  for (const std::string& message : Messages(text)) out += (out.empty() ? "" : " ") + message;
  return out;
}

std::string FirstMessage(const char* text) {
  const std::vector<std::string> messages = Messages(text);
  return messages.empty() ? "" : messages.front();
}

std::string MaskedAddress(std::string_view address) {
  std::string s(address);
  const auto [begin, end] = PasswordSpan(s);
  s.erase(begin, end - begin);
  return WithoutPasswordWords(std::move(s));
}

std::string WithoutPassword(std::string text, std::string_view password) {
  if (password.empty()) return text;
  // Bare occurrences of a very short password would be ordinary letters of the text.
  for (std::size_t at = password.size() < 3 ? std::string::npos : text.find(password);
       at != std::string::npos; at = text.find(password, at + 3))
    text.replace(at, password.size(), "***");
  for (std::size_t open = text.find('"'); open != std::string::npos;) {
    const std::size_t close = text.find('"', open + 1);
    if (close == std::string::npos) break;
    const std::string_view part = std::string_view(text).substr(open + 1, close - open - 1);
    if (!part.empty() && password.find(part) != std::string_view::npos) {
      text.replace(open + 1, part.size(), "…");
      open = text.find('"', open + 1 + std::string_view("…").size() + 1);
    } else {
      open = text.find('"', close + 1);
    }
  }
  return text;
}

bool ParsePgAddress(const std::string& address, PgAddress& out, std::string& error) {
  char* raw_error = nullptr;
  PQconninfoOption* options = PQconninfoParse(address.c_str(), &raw_error);
  if (!options) {
    std::unique_ptr<char, decltype(&PQfreemem)> text(raw_error, &PQfreemem);
    error = "the store address " + MaskedAddress(address) +
            " is not valid: " + WithoutQuotedParts(OneLine(text ? text.get() : "out of memory"));
    return false;
  }
  const auto parts = Parts(options);
  PQconninfoFree(options);
  out.conninfo = address;
  out.display = ShownName(parts);
  out.password = Part(parts, "password");
  if (out.password.empty()) {
    // What stands where a password would, read by libpq as another part (a "/" in it ends
    // the host part, for one): the name comes from the address with that cut out.
    const auto [begin, end] = PasswordSpan(address);
    if (end > begin + 1) {
      out.password = address.substr(begin + 1, end - begin - 1);
      out.display = MaskedAddress(address);
    }
  }
  return true;
}

}  // namespace host::detail
