// The crash test's child: adds sub-accounts and renames accounts through FmBkmAdd in a
// loop on the store file, until it is killed. Before each save it logs what it tries,
// after a successful one what was stored, each line fsynced, so that the parent can tell
// which saves the child knew to be done when the kill came.
//
//   reliability_crash_child <store> <log> <run>
//
// Log lines (tab-separated): try <seq> add <name> | try <seq> edit <name> <id>
//                            ok <seq> <id> <code> <name> | no <seq> <first message>
// <seq> is <run> * 1000000 + a counter; names are unique per try and some hold a quote.
#include <cstdio>
#include <exception>
#include <random>
#include <string>

#include "control/account/sql_literal.h"
#include "control/account/store_query.h"
#include "support/reliability_log.h"
#include "support/reliability_session.h"

namespace {

using reliability::SaveOutcome;

constexpr const char* kBase = "100";

// A random account of base category 100 that may take a sub-account (levels 1 to 3).
std::string AnyParent(host::Database& db) {
  return QVN_J_RWT::QueryScalar(
             db,
             "select 科目编码 from qvnkjkm where 级次 <= 3 and 科目类别ID in (select 类别编号 from "
             "qvnkmlb where 基类编号 = 100) order by random() limit 1")
      .ToText();
}

// A random account an earlier run added: its code and id, or none yet.
std::vector<platform::Value> AnyAdded(host::Database& db) {
  auto row =
      QVN_J_RWT::QueryFirstRow(db, "select 科目编码, 科目ID from qvnkjkm where 科目名称 like " +
                                       QVN_J_RWT::SqlText("崩溃%") + " order by random() limit 1");
  return row ? *row : std::vector<platform::Value>{};
}

void Report(const reliability::SaveLog& log, const std::string& seq, const SaveOutcome& out) {
  if (out.saved)
    log.Write({"ok", seq, std::to_string(out.id), out.code, out.name});
  else
    log.Write({"no", seq, out.errors.empty() ? "" : out.errors.front()});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <store> <log> <run>\n", argv[0]);
    return 2;
  }
  try {
    reliability::StoreSession session(argv[1]);
    const reliability::SaveLog log(argv[2]);
    const long run = std::stol(argv[3]);
    std::mt19937 rng(static_cast<unsigned>(run));
    for (long n = 0;; ++n) {
      const std::string seq = std::to_string(run * 1000000 + n);
      // Some names carry a quote: the save must store it as it is.
      const std::string name = "崩溃" + seq + (n % 5 == 0 ? "'s" : "");
      const std::vector<platform::Value> added = AnyAdded(session.Db());
      if (rng() % 4 == 0 && !added.empty()) {
        log.Write({"try", seq, "edit", name, added[1].ToText()});
        Report(log, seq, reliability::RenameAccount(session.Db(), kBase, added[0].ToText(), name));
      } else {
        log.Write({"try", seq, "add", name});
        Report(log, seq, reliability::AddSubAccount(kBase, AnyParent(session.Db()), name));
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "crash child: %s\n", e.what());
    return 1;
  }
}
