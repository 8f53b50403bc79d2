/*
 * Decides from the text of a store name whether it means a server or a file, and yields a form of
 * it fit to show. The word before the first "=" is checked against libpq's own option table.
 * StoreDisplayName asks IsServerAddress first, so a file path is never parsed as an address.
 */
#include "host/store_address.h"

#include <libpq-fe.h>
#include <sys/stat.h>

#include <set>

#include "host/pg/pg_address.h"

namespace host {
namespace {

// libpq's connection key words ("host", "dbname", "password", …).
const std::set<std::string, std::less<>>& KeyWords() {
  static const std::set<std::string, std::less<>> words = [] {
    std::set<std::string, std::less<>> out;
    char* error = nullptr;
    // The array ends at an entry with a null keyword; the loop also accepts a null array.
    PQconninfoOption* options = PQconninfoParse("", &error);  // every option, none set
    PQfreemem(error);
    for (const PQconninfoOption* o = options; o && o->keyword; ++o) out.insert(o->keyword);
    PQconninfoFree(options);
    return out;
  }();
  return words;
}

std::string_view TrimBlanks(std::string_view s) {
  constexpr std::string_view kBlanks = " \t\r\n\f\v";
  const std::size_t from = s.find_first_not_of(kBlanks);
  // Leaving here keeps npos out of substr, which would throw.
  if (from == std::string_view::npos) return {};
  return s.substr(from, s.find_last_not_of(kBlanks) - from + 1);
}

bool NamesExistingFile(std::string_view path) {
  struct stat st {};
  return ::stat(std::string(path).c_str(), &st) == 0;
}

}  // namespace

bool IsServerAddress(std::string_view store) {
  if (store.starts_with("postgresql://") || store.starts_with("postgres://")) return true;
  const std::size_t eq = store.find('=');
  if (eq == std::string_view::npos) return false;
  const std::string_view first_key = TrimBlanks(store.substr(0, eq));
  if (first_key.find('/') != std::string_view::npos) return false;
  // "dbname = d" gives the key "dbname" and is an address; "books=1.db" gives "books", no key
  // word, and stays a path. The file check comes last, so other texts cost no disk access.
  return KeyWords().contains(first_key) && !NamesExistingFile(store);
}

std::string StoreDisplayName(std::string_view store) {
  if (!IsServerAddress(store)) return std::string(store);
  detail::PgAddress address;
  std::string ignored;
  return detail::ParsePgAddress(std::string(store), address, ignored)
             ? address.display
             : detail::MaskedAddress(store);
}

}  // namespace host
