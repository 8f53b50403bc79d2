// The SQL dialect rule: the store is Microsoft Jet exactly when the database object's
// setting "driver" is the text "jet" (exact, case-sensitive); anything else, or no
// setting, means the SQL Server forms. Callers test afresh before each statement.
#pragma once

#include <string>
#include <string_view>

#include "platform/Value.h"

namespace host {
class Database;
}

namespace QVN_J_RWT {

// True when the driver setting's value selects the Jet forms.
bool IsJetDriver(const platform::Value& driver);
// IsJetDriver of db.Settings().Item("driver").Value().
bool IsJet(host::Database& db);

// "DELETE FROM " + table under Jet, "DELETE " + table otherwise.
std::string DeleteFrom(bool jet, std::string_view table);

}  // namespace QVN_J_RWT
