/*
 * Quotes text byte by byte; UTF-8 characters pass through whole, as none of their multi-byte
 * sequences contains a quote byte.
 */
#include "control/account/sql_literal.h"

namespace QVN_J_RWT {

std::string SqlText(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '\'';
  for (char c : text) {
    if (c == '\'') out += '\'';
    out += c;
  }
  out += '\'';
  return out;
}

}  // namespace QVN_J_RWT
