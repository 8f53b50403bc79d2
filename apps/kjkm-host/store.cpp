#include "apps/kjkm-host/store.h"

#include <filesystem>

#include "apps/demostore/demo_store.h"

namespace kjkm_host {

Store OpenStore(const std::string& path) {
  Store s;
  if (!std::filesystem::exists(path)) {
    if (std::string e = demostore::WriteDemoStoreFile(path); !e.empty()) {
      s.error = "cannot create the demo store " + path + ": " + e;
      return s;
    }
    s.created = true;
  }
  auto db = std::make_shared<host::Database>();
  if (!db->Open(path)) {
    s.error = "cannot open the store " + path + ": " + db->LastError().Description();
    return s;
  }
  s.database = std::move(db);
  return s;
}

std::shared_ptr<host::SystemObject> MakeSystemObject(std::shared_ptr<host::Database> database,
                                                     const std::string& code_rule,
                                                     const std::string& status_folder) {
  auto system = std::make_shared<host::SystemObject>(std::move(database));
  system->GetParameter(12, 15).Value(code_rule);
  system->Environment().Path(status_folder);
  return system;
}

}  // namespace kjkm_host
