// The concurrency test's child: one of several processes, each with its own account list
// control and connection on one store, that work on the sub-accounts of one parent at the
// same time through the control: add a sub-account (next-new command and edit form),
// delete the sub-account with the highest code (FileDelete), disable a sub-account in use
// (FileUse). It waits for one byte on its standard input (so all start together), then
// makes its operations, chosen by a seeded generator, and logs the outcome of each, fsynced:
//
//   reliability_concurrent_child <store> <log> <tag> <parent> <operations> <seed>
//
// Log lines (tab-separated), one per operation: <kind> <ok|no> <code> <name> <message>
// with kind add, delete or disable; the code and name of the account as the client held
// them, the message the first one raised ("" when none). Names of added accounts are
// unique. "none <kind>": the parent had no sub-account to act on, or it was gone (or
// already disabled) by the time the client looked.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <random>
#include <string>

#include "control/account/sql_literal.h"
#include "control/account/store_query.h"
#include "platform/ValueArray.h"
#include "support/reliability_log.h"
#include "support/reliability_session.h"

namespace {

using reliability::SaveOutcome;

// The parent's sub-accounts as the store holds them now, highest code first.
std::vector<std::string> SubAccounts(host::Database& db, const std::string& parent,
                                     bool in_use_only) {
  const platform::ValueArray rows = QVN_J_RWT::QueryRows(
      db, "select 科目编码 from qvnkjkm where 科目编码 like " + QVN_J_RWT::SqlText(parent + "__") +
              (in_use_only ? " and 是否使用=1" : "") + " order by 科目编码 desc");
  std::vector<std::string> out;
  for (int r = 0; r < rows.Rows(); ++r) out.push_back(rows.At(0, r).ToText());
  return out;
}

std::string FirstError(const SaveOutcome& out) {
  return out.errors.empty() ? "" : out.errors.front();
}

void LogChange(const reliability::SaveLog& log, const char* kind, const SaveOutcome& out) {
  if (out.id < 0 || (!out.saved && out.errors.empty()))
    log.Write({"none", kind});
  else
    log.Write({kind, out.saved ? "ok" : "no", out.code, out.name, FirstError(out)});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: %s <store> <log> <tag> <parent> <operations> <seed>\n", argv[0]);
    return 2;
  }
  try {
    // A store the other processes hold is waited for longer than one command can take.
    reliability::StoreSession session(argv[1], 20000);
    reliability::ControlDriver control(session);
    const reliability::SaveLog log(argv[2]);
    const std::string tag = argv[3], parent = argv[4];
    const int operations = std::stoi(argv[5]);
    std::mt19937 rng(static_cast<unsigned>(std::stoul(argv[6])));
    char go = 0;
    if (::read(STDIN_FILENO, &go, 1) != 1) return 3;
    for (int n = 0; n < operations; ++n) {
      const unsigned pick = rng() % 10;
      if (pick < 5) {
        const std::string name = "并发" + tag + "-" + std::to_string(n);
        const SaveOutcome out = control.AddSubAccount(parent, name);
        log.Write({"add", out.saved ? "ok" : "no", out.code, name, FirstError(out)});
        continue;
      }
      const bool remove = pick < 8;
      const char* kind = remove ? "delete" : "disable";
      const auto subs = SubAccounts(session.Db(), parent, !remove);
      if (subs.empty()) {
        log.Write({"none", kind});
        continue;
      }
      LogChange(log, kind,
                remove ? control.DeleteAccount(subs.front())
                       : control.DisableAccount(subs[rng() % subs.size()]));
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "concurrent child: %s\n", e.what());
    return 1;
  }
}
