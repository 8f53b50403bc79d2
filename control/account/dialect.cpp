/*
 * Chooses between the Jet and the other SQL forms by the driver setting, which IsJet reads anew on
 * each call.
 */
#include "control/account/dialect.h"

#include "host/Database.h"

namespace QVN_J_RWT {

bool IsJetDriver(const platform::Value& driver) {
  return driver.IsText() && driver.TextRef() == "jet";
}

bool IsJet(host::Database& db) { return IsJetDriver(db.Settings().Item("driver").Value()); }

std::string DeleteFrom(bool jet, std::string_view table) {
  return (jet ? "DELETE FROM " : "DELETE ") + std::string(table);
}

}  // namespace QVN_J_RWT
