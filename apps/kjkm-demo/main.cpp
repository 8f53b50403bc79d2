// kjkm-demo [STORE]: prints the chart of accounts of STORE tab by tab. With no STORE named it
// uses ./demo-store.db, created as the demo store on first start; a named store must exist
// (a file, or a PostgreSQL database named by its address, which is given the demo store
// while it holds no table). It loads the five base categories as the account list control
// does (Init and Refresh on a headless Kjkm, under the code rule the store keeps) and prints
// each tab's account tree: code and name indented by outline level, with the marks the grid
// shows in colour ([系统] system, [停用] disabled). The command line is strict: an option
// other than --help, a second or empty store argument is a usage error (exit 2).
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "apps/chart/store_trees.h"
#include "apps/demostore/demo_store.h"
#include "apps/demostore/store_setup.h"
#include "host/store_address.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // the store cannot be used
constexpr int kExitUsage = 2;   // the command line is wrong (the usage follows)

constexpr const char* kDefaultStore = "demo-store.db";

constexpr const char* kUsage =
    "usage: kjkm-demo [STORE]\n"
    "       kjkm-demo --help\n"
    "Prints the chart of accounts of STORE (a store file or a PostgreSQL address), tab by tab.\n"
    "STORE, when none is named: demo-store.db in the working folder, created as the demo\n"
    "store on first start; a store that is named must exist (an empty PostgreSQL database\n"
    "is given the demo store).\n"
    "exit codes: 0 done; 1 the store cannot be used; 2 the command line is wrong.\n";

struct DemoCommandLine {
  std::string store;  // "" when none is named
  bool help = false;
  std::string error;  // "" when understood
};

DemoCommandLine Read(int argc, char** argv) {
  DemoCommandLine c;
  for (int i = 1; i < argc && c.error.empty(); ++i) {
    const std::string_view a = argv[i];
    if (a == "--help" || a == "-h") {
      c.help = true;
    } else if (a.size() > 1 && a[0] == '-') {
      c.error = "unknown option " + std::string(a.substr(0, a.find('=')));
    } else if (a.empty()) {
      c.error = "the store argument is empty";
    } else if (!c.store.empty()) {
      c.error = "a second store argument: " + std::string(a);
    } else {
      c.store = a;
    }
  }
  return c;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

int Fail(const std::string& text, int code) {
  std::fprintf(stderr, "kjkm-demo: %s\n", text.c_str());
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  const DemoCommandLine c = Read(argc, argv);
  if (c.help) {
    std::fputs(kUsage, stdout);
    return kExitOk;
  }
  if (!c.error.empty()) return Fail(c.error + "\n" + kUsage, kExitUsage);
  const std::string store = c.store.empty() ? kDefaultStore : c.store;
  if (!c.store.empty() && !host::IsServerAddress(store) && !Exists(store))
    return Fail("there is no store " + store + "; started without a store, kjkm-demo creates " +
                    "the demo store " + kDefaultStore + " in the working folder",
                kExitFailed);
  const demostore::StoreSetup setup = demostore::EnsureDemoStore(store);
  if (!setup.error.empty()) return Fail(setup.error, kExitFailed);
  if (setup.created)
    std::printf("Created the demo store %s (code rule %s)\n", setup.name.c_str(),
                demostore::kDemoCodeRule);
  std::string error;
  std::string notice;
  const std::string text = chart::PrintStoreTrees(store, error, notice);
  if (!error.empty()) return Fail(error, kExitFailed);
  if (!notice.empty()) std::fprintf(stderr, "kjkm-demo: %s\n", notice.c_str());
  std::fputs(text.c_str(), stdout);
  return kExitOk;
}
