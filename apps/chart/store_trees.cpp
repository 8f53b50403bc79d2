/*
 * Opens the store to read its code rule, then prints the trees under that rule. The inner block
 * destroys the first connection before PrintAccountTrees is given the path, so only the rule's
 * text is carried over.
 */
#include "apps/chart/store_trees.h"

#include "apps/chart/store_settings.h"
#include "apps/demostore/tree_print.h"
#include "host/Database.h"

namespace chart {

std::string PrintStoreTrees(const std::string& path, std::string& error, std::string& notice) {
  std::string rule;
  {
    host::Database db;
    if (!db.Open(path)) {
      error = "cannot open the store " + path + ": " + db.LastError().Description();
      return {};
    }
    const StoreCodeRule stored = ReadStoreCodeRule(db);
    if (!stored.error.empty()) {
      error = path + " is not a chart-of-accounts store: " + stored.error;
      return {};
    }
    rule = stored.rule;
  }
  return demostore::PrintAccountTrees(path, rule, error, notice);
}

}  // namespace chart
