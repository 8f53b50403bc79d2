// The SQL condition "the account's code begins with this code", with the code taken
// literally: no character of it is a wildcard, under either dialect and on every store.
//
// The condition is a half-open range on 科目编码 in byte order (COLLATE BINARY, which
// for UTF-8 is code-point order): code <= 科目编码 < the code's successor. Every text that
// begins with the code lies in that range and no other text does, and the unique index on
// the code serves it (as the length index does when the statement also fixes the length).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace QVN_J_RWT {

// The smallest text greater than every text that begins with code, in byte order; nullopt
// when there is none (code empty, or made only of U+10FFFF or of 0xFF bytes). For valid
// UTF-8 the last code point below U+10FFFF is incremented (skipping the surrogates) after
// the maximal ones behind it are dropped, so the result is valid UTF-8 too; for a code
// that is not valid UTF-8 the same is done with bytes.
std::optional<std::string> CodePrefixSuccessor(std::string_view code);

// "(科目编码>='c' COLLATE BINARY and 科目编码<'d' COLLATE BINARY)" with the literals made
// by SqlText; only the lower bound when there is no successor. CodeBeginsWith("") holds
// for every stored code.
std::string CodeBeginsWith(std::string_view code);

// The accounts that deleting, disabling or enabling the account `code` acts on: when the
// code fits a level of the rule, the code and every code that begins with it; otherwise
// (a stored code of no level, the empty code, an unusable rule) that one account only, so
// a stray code can never take the accounts that merely begin with it along. Decided once,
// then asked of the store (Sql) and of the rows of a grid (Holds) alike, so the grid
// repairs exactly what the store changed.
class AccountAndSubtree {
 public:
  AccountAndSubtree(std::string_view code, std::string_view rule);
  // CodeBeginsWith(code), or "(科目编码='c')" for the one account.
  std::string Sql() const;
  // True when the account whose code is candidate is one of them.
  bool Holds(std::string_view candidate) const;

 private:
  std::string code_;
  bool subtree_;
};

}  // namespace QVN_J_RWT
