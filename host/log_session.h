// host::detail::LogSession — what one database object tells the operation log's triggers
// and does for the log around each transaction it starts (internal; see
// host/operation_log.h): the context after BEGIN, the sealing of the transaction's entries
// and the emptying of the context before COMMIT.
#pragma once

#include <deque>
#include <string>

#include "host/engine.h"
#include "host/log_schema.h"

namespace host::detail {

class LogSession {
 public:
  void Clerk(std::string name) { clerk_ = std::move(name); }
  const std::string& Clerk() const { return clerk_; }
  // What the next transaction does; kept for that one transaction only.
  void NextOperation(std::string operation, std::string file) {
    operation_ = std::move(operation);
    file_ = std::move(file);
  }

  // Right after the engine began a transaction: a new operation id, and the context filled
  // where the store has the log (in place of any context row found). Told again in the same
  // transaction, once the log has been made, it keeps the operation id. "" or the store's
  // text (the caller rolls back).
  std::string Started(Engine& engine);
  // Right before the engine commits: seals the transaction's entries and empties the
  // context. "" or the store's text (the transaction stays open).
  std::string BeforeCommit(Engine& engine);
  // After the commit or the roll-back: the operation said with NextOperation is done.
  void Ended();

  // True when id is the operation id of one of the last transactions this session began
  // (it keeps the last kRememberedOperations).
  bool Made(const std::string& id) const;
  static constexpr std::size_t kRememberedOperations = 256;

  // Whether the store has the log, and in which layout: asked of the store each time.
  static LogLayout StoreLayout(Engine& engine);
  static bool StoreHasLog(Engine& engine) { return StoreLayout(engine) != LogLayout::None; }

 private:
  std::string Seal(Engine& engine);
  std::string SealHashed(Engine& engine);

  std::string clerk_;
  std::string operation_;
  std::string file_;
  std::string op_id_;                   // "" outside a transaction, or when the store has no log
  LogLayout layout_ = LogLayout::None;  // the store's, as Started found it
  std::deque<std::string> made_;        // the operation ids begun, the newest last
};

// The program's name and version entries carry ("kjkm" and the version by default).
const std::string& ProgramName();

}  // namespace host::detail
