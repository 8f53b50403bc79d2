// What the control benchmarks share: a Kjkm started over a store as a host starts it and a
// user who answers every question with Yes.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "control/QVN_J_RWT.h"
#include "host/Database.h"
#include "host/SystemObject.h"
#include "platform/MessageBox.h"

namespace bench {

// The user answers every question with Yes.
class AnswerYes : public platform::MessageBoxBackend {
 public:
  int Show(const std::string&, int, const std::string&) override { return platform::vbYes; }
};

// A Kjkm initialised over the store (a path or a server address) as a host does it, under
// the "sqlserver" driver and the code rule 4222 (nothing loaded yet). Throws
// std::runtime_error when the store cannot be opened or Init fails.
struct HostedControl {
  explicit HostedControl(const std::string& store) {
    db->Settings().Item("driver").Value("sqlserver");
    if (!db->Open(store)) throw std::runtime_error(db->LastError().Description());
    system = std::make_shared<host::SystemObject>(db);
    system->GetParameter(12, 15).Value("4222");
    if (!ctl.Init(system, 0)) throw std::runtime_error("Init failed");
  }
  ~HostedControl() { ctl.Clear(); }
  void Exec(const std::string& sql) {
    db->CreateCommand(sql, 1).Execute();
    if (!db->LastError().Description().empty())
      throw std::runtime_error(db->LastError().Description());
  }
  void Refresh() {
    if (!ctl.Refresh()) throw std::runtime_error("Refresh failed");
  }

  std::shared_ptr<host::Database> db = std::make_shared<host::Database>();
  std::shared_ptr<host::SystemObject> system;
  QVN_J_RWT::Kjkm ctl;
};

}  // namespace bench
