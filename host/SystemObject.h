// host::SystemObject — what the host hands a control at Init: the database object, the
// system parameters, the environment (the base folder of status files) and the form
// manager that is told about every activated form.
//
// The host (or a test) builds it and sets its parts up; controls only read them, except
// FormActivated. Shared by reference counting; not thread-safe (one per UI thread).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "host/ParameterSet.h"
#include "platform/Event.h"

namespace platform {
class Form;
}

namespace host {

class Database;

// The host's environment.
class Environment {
 public:
  // The base folder of the status files (no trailing separator needed).
  const std::string& Path() const { return path_; }
  void Path(std::string path) { path_ = std::move(path); }

 private:
  std::string path_;
};

// The host's form manager: forms report their activation to it.
class FormManager {
 public:
  // Records that `form` became active and raises Activated with it.
  void FormActivated(platform::Form& form);
  // Number of FormActivated calls so far, and the form of the last one (nullptr before).
  int ActivationCount() const { return activation_count_; }
  platform::Form* LastActivated() const { return last_activated_; }

  platform::Event<platform::Form&> Activated;

 private:
  int activation_count_ = 0;
  platform::Form* last_activated_ = nullptr;
};

class SystemObject {
 public:
  // db may be null (a host without a store); Database() then gives null.
  explicit SystemObject(std::shared_ptr<host::Database> db = nullptr) : db_(std::move(db)) {}

  // The database object (shared; may be null).
  std::shared_ptr<host::Database> Database() const { return db_; }
  void Database(std::shared_ptr<host::Database> db) { db_ = std::move(db); }

  // The system parameter (group, number): its Value is empty until the host sets it.
  // (12, 15) is the account code rule. The reference lives as long as this object.
  ParameterItem& GetParameter(int32_t group, int32_t number);

  host::Environment& Environment() { return environment_; }
  host::FormManager& FormManager() { return form_manager_; }

 private:
  std::shared_ptr<host::Database> db_;
  std::map<std::pair<int32_t, int32_t>, ParameterItem> parameters_;
  host::Environment environment_;
  host::FormManager form_manager_;
};

}  // namespace host
