// A new store from a chart template (templates.h) under a chosen code rule.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "apps/chart/store_firm.h"

namespace host {
class Database;
}

namespace chart {

// Writes the schema, the reference tables, the code rule and the template's accounts into
// db, which holds no tables yet, in the caller's transaction (REQUIRES: one is open).
// Answers "" or why not: a template whose codes do not fit the rule names the first row
// that does not; a store error gives the store's text (the caller rolls back).
std::string BuildStore(const std::shared_ptr<host::Database>& db, std::string_view template_name,
                       std::string_view rule);

// Creates the store at target (an SQLite file that must not exist yet, or the address of an
// empty server database) from the template under rule, with the firm (store_firm.h; an
// empty one keeps none), in one transaction. The rule, the firm and the template are checked
// before anything is written: a rule a new store may not take
// (QVN_J_RWT::NewStoreCodeRuleProblem), a firm name or start period that cannot be kept, an
// unknown template name or a template whose codes do not fit the rule is refused with its
// message and target is not touched; so is a server database that holds any table already.
// Answers "" on success, else the message, which names a server store without its password;
// a failure while creating or writing leaves no new file behind and, for a file in a folder
// that cannot take it, names the folder and the system's reason.
std::string CreateStoreFromTemplate(const std::string& target, std::string_view template_name,
                                    std::string_view rule, const StoreFirm& firm = {});

}  // namespace chart
