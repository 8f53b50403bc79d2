// What the crash and concurrency children (and their tests) share: an account list
// control started on a store file (its Init sets this thread's system object and services
// up, which the edit form uses), and a driver that adds and edits accounts through FmBkmAdd the way
// the control and its user do (py_SubLb, the fields filled from a grid row for an edit,
// py_SubProgram, the name typed, FileSave).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/Database.h"
#include "host/SystemObject.h"

namespace QVN_J_RWT {
class Kjkm;
}

namespace reliability {

// The code rule the stores of these tests use (the demo store's).
inline constexpr const char* kCodeRule = "4222";

// Opens the store file and starts a Kjkm on it (Init with a system object over the store
// and the code rule 4222); the destructor clears the control, which releases the thread's
// objects. Throws std::runtime_error when the file cannot be opened or Init fails.
// busy_ms: how long a store locked by another process is waited for.
class StoreSession {
 public:
  explicit StoreSession(const std::string& path,
                        int busy_ms = host::Database::kDefaultBusyTimeoutMs);
  ~StoreSession();
  StoreSession(const StoreSession&) = delete;
  StoreSession& operator=(const StoreSession&) = delete;

  host::Database& Db() { return *db_; }
  // The control started on the store (not refreshed yet).
  QVN_J_RWT::Kjkm& Control() { return *control_; }

 private:
  std::shared_ptr<host::Database> db_;
  std::shared_ptr<host::SystemObject> system_;
  std::unique_ptr<QVN_J_RWT::Kjkm> control_;
};

// What one save through the form gave.
struct SaveOutcome {
  bool saved = false;               // FileSave answered true
  std::string code;                 // the account's code as the form held it
  std::string name;                 // the name as the form held it
  int32_t id = -1;                  // the identifier field after the save
  std::vector<std::string> errors;  // the ErrMessage texts the form raised
};

// A new sub-account below `parent` (base category "100".."500") with the code the form
// proposes and the given name, saved with FileSave. Uses a fresh form.
SaveOutcome AddSubAccount(const std::string& base, const std::string& parent,
                          const std::string& name);

// The stored account `code` of the base category, shown in the form as the control shows
// it for an edit, renamed and saved with FileSave. Uses a fresh form.
SaveOutcome RenameAccount(host::Database& db, const std::string& base, const std::string& code,
                          const std::string& name);

// The session's account list control, driven as the host and the user drive it: Refresh
// once; per save, the parent is clicked in tab 0, the
// host's next-new command opens the form, the user types the name, clicks the save button
// and closes the form (answering No when asked to save after a failure). Message boxes
// and modal shows are scripted here; anything unscripted throws platform::ScriptError.
class ControlDriver {
 public:
  // Throws std::runtime_error when Refresh answers false.
  explicit ControlDriver(StoreSession& session);
  ~ControlDriver();
  ControlDriver(const ControlDriver&) = delete;
  ControlDriver& operator=(const ControlDriver&) = delete;

  // A new sub-account below `parent` (an account of base category 100) named `name`.
  SaveOutcome AddSubAccount(const std::string& parent, const std::string& name);
  // After a Refresh, the account `code` of base category 100 is clicked, the host's edit
  // command opens the form, the user types `name`, before_save runs (the form still open),
  // the user clicks the save button and closes the form (answering No when asked to save
  // what was not saved). saved: the form stored it; name: the form's name field after the
  // save (after a refusal, what it offers); errors: every message raised.
  SaveOutcome EditAccount(const std::string& code, const std::string& name,
                          const std::function<void()>& before_save);
  // After a Refresh, the account `code` of base category 100 is clicked and deleted with
  // FileDelete, the user answering Yes. saved: FileDelete answered true; id and name: the
  // 科目ID and name the grid showed for the code (id -1 when it is not shown, and nothing
  // is tried).
  // A failed Refresh gives not saved with the control's messages.
  SaveOutcome DeleteAccount(const std::string& code);
  // After a Refresh, the account `code` is clicked and, when the grid shows it in use,
  // FileUse disables it with its sub-accounts. saved: FileUse ran and raised no ErrMessage;
  // not saved and no errors: the account was not shown or already disabled.
  SaveOutcome DisableAccount(const std::string& code);

 private:
  struct Parts;
  // Clicks the account in tab 0 as the user does; its row, or -1 when it is not shown.
  int Click(const std::string& code);
  // Refresh, click `code`, run the command on its row (true: it answered success). Nothing
  // is run when the code is not shown.
  SaveOutcome AfterRefresh(const std::string& code, const std::function<bool(int row)>& command);

  std::unique_ptr<Parts> parts_;
};

}  // namespace reliability
