/*
 * Forwards the database object's calls to one shared detail::Connection, which holds the open
 * store, the settings, the last error, the hooks and the operation log. Commands get a share of
 * that same connection, so what they run sees the same transaction and sets the same error. The
 * logic kept here is the hook's say before a commit, and the scope that pairs BeginRead with
 * EndRead.
 */
#include "host/Database.h"

#include "host/connection.h"

namespace host {

Database::Database() : connection_(std::make_shared<detail::Connection>()) {}
// Gives up only this object's share: a Command still held keeps the connection alive.
Database::~Database() = default;

bool Database::Open(const std::string& store, const OpenOptions& options) {
  return connection_->Open(store, options.create);
}
bool Database::IsOpen() const { return connection_->IsOpen(); }
bool Database::IsReadOnly() const { return connection_->IsReadOnly(); }
void Database::Close() { connection_->Close(); }
std::string Database::DisplayName() const { return connection_->DisplayName(); }

ParameterSet& Database::Settings() { return connection_->Settings(); }

// The text is copied, so the caller's view may end before the command runs; the type is passed on
// unchecked.
Command Database::CreateCommand(std::string_view sql, int32_t type) {
  return Command(connection_, std::string(sql), type);
}

int64_t Database::InsertRows(std::string_view table, const std::vector<std::string>& columns,
                             const RowSource& next) {
  return connection_->InsertRows(table, columns, next);
}

bool Database::ReadRows(std::string_view sql, const RowVisitor& each) {
  return connection_->ReadRows(sql, each);
}

// A snapshot: the returned object owns its text, so later statements do not alter it.
DatabaseError Database::LastError() const { return DatabaseError(connection_->Error()); }

bool Database::BeginTrans() { return connection_->Begin(); }

bool Database::CommitTrans() {
  if (const auto& hooks = connection_->Hooks()) {
    // A non-empty answer refuses the commit before the connection's Commit is reached, so the
    // transaction stays open until RollbackTrans; "" lets it go ahead.
    if (std::string refused = hooks->BeforeCommit(); !refused.empty())
      return connection_->Fail(std::move(refused));
  }
  return connection_->Commit();
}

bool Database::RollbackTrans() { return connection_->Rollback(); }
bool Database::InTransaction() const { return connection_->InTransaction(); }
bool Database::BeginRead() { return connection_->BeginRead(); }
bool Database::EndRead() { return connection_->EndRead(); }

bool Database::EndQuery() {
  connection_->ClearError();
  return true;
}

int Database::BusyTimeout() const { return connection_->BusyTimeout(); }
void Database::BusyTimeout(int ms) { connection_->BusyTimeout(ms); }

const ServerOptions& Database::Server() const { return connection_->Server(); }
void Database::Server(const ServerOptions& options) { connection_->Server(options); }
void Database::OperatorName(std::string name) { connection_->Log().Clerk(std::move(name)); }
std::string Database::OperatorName() const { return connection_->Log().Clerk(); }
void Database::NextOperation(std::string operation, std::string file) {
  connection_->Log().NextOperation(std::move(operation), std::move(file));
}

bool Database::StoreChanged() { return connection_->StoreChanged(); }
bool Database::MadeOperation(const std::string& operation_id) const {
  return connection_->Log().Made(operation_id);
}

void Database::Hooks(std::shared_ptr<DatabaseHooks> hooks) { connection_->Hooks(std::move(hooks)); }
std::shared_ptr<DatabaseHooks> Database::Hooks() const { return connection_->Hooks(); }

namespace detail {
Connection& ConnectionOf(Database& db) { return *db.connection_; }
}  // namespace detail

ReadTransaction::ReadTransaction(Database& db) : db_(db), began_(db.BeginRead()) {
  // Copied at once, because the next successful statement clears LastError.
  if (!began_) error_ = db_.LastError().Description();
}

ReadTransaction::~ReadTransaction() {
  // Reads nest by counting, so an EndRead without its own BeginRead would end an enclosing scope's
  // read.
  if (began_) db_.EndRead();
}

}  // namespace host
