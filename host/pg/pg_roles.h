// The roles of a store on PostgreSQL (host/store_roles.h): the session's rights read from
// the server's privileges, and the grants of a role (internal to host/).
#pragma once

#include <string>
#include <string_view>

#include "host/store_roles.h"

namespace host::detail {

StoreRights PgRightsOf(Database& db, const StoreTables& tables);
std::string PgGrantStoreRole(Database& db, const StoreTables& tables, std::string_view role,
                             StoreRole level);

}  // namespace host::detail
