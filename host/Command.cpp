/*
 * Runs the stored SQL anew on the shared connection; the calls differ in how many rows they fetch
 * and which part of the result they keep.
 */
#include "host/Command.h"

#include "host/connection.h"

namespace host {

int64_t Command::Execute() {
  detail::RunResult r = connection_->Run(sql_, type_, detail::Fetch::None);
  return r.ok ? r.changes : -1;
}

platform::Value Command::ExecuteScalar() {
  detail::RunResult r = connection_->Run(sql_, type_, detail::Fetch::FirstRow);
  // No row and a failed run both end here; LastError tells them apart.
  if (r.rows.empty() || r.rows.front().empty()) return {};
  return std::move(r.rows.front().front());
}

Recordset Command::OpenRecordset() {
  detail::RunResult r = connection_->Run(sql_, type_, detail::Fetch::AllRows);
  return Recordset(std::move(r.names), std::move(r.rows));
}

}  // namespace host
