// The --grant command's command line, and its refusal on a store that has no roles.
#include <gtest/gtest.h>

#include <sstream>

#include "apps/demostore/demo_store.h"
#include "apps/kjkm-host/chart_commands.h"
#include "apps/kjkm-host/command_line.h"
#include "host/Database.h"
#include "support/temp_dir.h"

namespace kjkm_host {
namespace {

// Only parsing is tested, so the server address is never connected to.
TEST(GrantCommandLine, TakesARoleALevelAndTheStore) {
  const ParsedCommandLine p =
      ParseCommandLine({"--grant", "clerk", "--as", "editor", "--store", "postgresql://h/d"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.grant_role, "clerk");
  EXPECT_EQ(p.options.grant_level, "editor");
  EXPECT_TRUE(IsChartCommand(p.options));
  // --grant and --as are refused without each other, and the level is checked while parsing,
  // before a store is opened. The last row shows that the default store is not used for a grant:
  // the store has to be named.
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--grant", "clerk", "--store", "s.db"}, "--grant needs --as"},
      {{"--grant", "clerk", "--as", "owner", "--store", "s.db"},
       "--as takes viewer, editor or admin, not owner"},
      {{"--as", "viewer", "--store", "s.db"}, "--as needs --grant"},
      {{"--grant", "clerk", "--as", "viewer"}, "--grant needs --store"},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
}

TEST(GrantCommand, ASQLiteStoreHasNoRolesToGrant) {
  testing_support::TempDir dir;
  const std::string store = dir.File("s.db");
  ASSERT_EQ(demostore::WriteDemoStoreFile(store), "");
  host::Database db;
  // The store is a complete one and opens, so the failure below comes from the grant itself.
  ASSERT_TRUE(db.Open(store));
  std::ostringstream out, err;
  EXPECT_EQ(GrantCommand(db, "clerk", "editor", out, err), kExitFailed);
  EXPECT_EQ(out.str(), "");
  // Only the start of the message is fixed; what follows may change.
  EXPECT_EQ(err.str().rfind("kjkm-host: SQLite 账套没有角色", 0), 0u) << err.str();
}

}  // namespace
}  // namespace kjkm_host
