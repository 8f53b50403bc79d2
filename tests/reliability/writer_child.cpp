// Another client of a store, as a process of its own: it opens the store under a clerk's
// name, then for each step waits for one byte on its standard input and commits the step's
// statements (one per line) in one transaction. Exit 0 after the last step; 1 when a step
// fails (the store's text on stderr); 2 for wrong arguments; 3 when its input ends early.
//
//   reliability_writer_child <store> <clerk> <step>...
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "host/Database.h"

namespace {

bool Commit(host::Database& db, const std::string& step) {
  if (!db.BeginTrans()) return false;
  std::istringstream lines(step);
  for (std::string sql; std::getline(lines, sql);) {
    db.CreateCommand(sql).Execute();
    if (!db.LastError().Description().empty()) return false;
  }
  return db.CommitTrans();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <store> <clerk> <step>...\n", argv[0]);
    return 2;
  }
  host::Database db;
  if (!db.Open(argv[1])) {
    std::fprintf(stderr, "%s\n", db.LastError().Description().c_str());
    return 1;
  }
  db.OperatorName(argv[2]);
  for (int i = 3; i < argc; ++i) {
    char go = 0;
    if (::read(STDIN_FILENO, &go, 1) != 1) return 3;
    if (!Commit(db, argv[i])) {
      std::fprintf(stderr, "step %d: %s\n", i - 2, db.LastError().Description().c_str());
      return 1;
    }
  }
  return 0;
}
