// kjkm-demo [STORE]: creates the demo store at STORE (default ./demo-store.db) when it is
// new (a file not there yet, or an empty PostgreSQL database named by its URI), loads the
// five base categories as the account list control does (Init and Refresh on a headless
// Kjkm, under the code rule the store keeps) and prints each tab's account tree: code and
// name indented by outline level, with the marks the grid shows in colour ([系统] system,
// [停用] disabled).
#include <cstdio>
#include <string>

#include "apps/chart/store_trees.h"
#include "apps/demostore/demo_store.h"
#include "apps/demostore/store_setup.h"

int main(int argc, char** argv) {
  const std::string store = argc > 1 ? argv[1] : "demo-store.db";
  const demostore::StoreSetup setup = demostore::EnsureDemoStore(store);
  if (!setup.error.empty()) {
    std::fprintf(stderr, "kjkm-demo: %s\n", setup.error.c_str());
    return 1;
  }
  if (setup.created)
    std::printf("Created the demo store %s (code rule %s)\n", setup.name.c_str(),
                demostore::kDemoCodeRule);
  std::string error;
  std::string notice;
  const std::string text = chart::PrintStoreTrees(store, error, notice);
  if (!error.empty()) {
    std::fprintf(stderr, "kjkm-demo: %s\n", error.c_str());
    return 1;
  }
  if (!notice.empty()) std::fprintf(stderr, "kjkm-demo: %s\n", notice.c_str());
  std::fputs(text.c_str(), stdout);
  return 0;
}
