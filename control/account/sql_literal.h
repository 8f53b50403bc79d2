// The one way values enter SQL text.
//
// Client text reaches a statement only through SqlText; numbers only through SqlNumber,
// which takes integer types and so can never carry text typed by a user.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace QVN_J_RWT {

// An SQL string literal: the text in single quotes, every single quote inside doubled.
// SqlText("O'Neil") == "'O''Neil'"; SqlText("") == "''".
std::string SqlText(std::string_view text);

// Plain decimal text of an integer: SqlNumber(-1) == "-1".
template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>)
std::string SqlNumber(T n) {
  return std::to_string(n);
}

}  // namespace QVN_J_RWT
