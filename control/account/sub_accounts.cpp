/*
 * Counts an account's subtree in the store and formats such counts for messages.
 */
#include "control/account/sub_accounts.h"

#include "control/account/code_prefix.h"
#include "control/account/sql_literal.h"
#include "control/account/store_query.h"

namespace QVN_J_RWT {

int64_t CountSubAccounts(host::Database& db, std::string_view code, std::string_view rule) {
  const platform::Value n =
      QueryScalar(db, "select count(*) from qvnkjkm where " + AccountAndSubtree(code, rule).Sql() +
                          " and 科目编码<>" + SqlText(code));
  return static_cast<int64_t>(n.ToNumber());
}

std::string GroupedCount(int64_t n) {
  std::string digits = std::to_string(n);
  std::string out;
  if (n < 0) {
    out = "-";
    // The sign is taken off the text, so the lowest int64_t needs no negation, which would
    // overflow.
    digits.erase(0, 1);
  }
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // For 10001 the space falls at i = 2, with three digits left.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
    out += digits[i];
  }
  return out;
}

}  // namespace QVN_J_RWT
