// The lost-update test's child: one client of a store, with its own account list control
// and connection, that edits one account through the edit form as a clerk does. It loads
// the grid, opens the form on the account and types the new name, logs "ready", waits for
// one byte on its standard input (its turn to save), saves and logs what came of it:
//
//   reliability_lost_update_child <store> <log> <clerk> <code> <name>
//
// Log lines (tab-separated): "ready"; then "done <ok|no> <name in the form> <message>",
// the name the form shows after the save and the first message raised ("" when none).
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>

#include "support/reliability_log.h"
#include "support/reliability_session.h"

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s <store> <log> <clerk> <code> <name>\n", argv[0]);
    return 2;
  }
  try {
    reliability::StoreSession session(argv[1], 20000);
    session.Db().OperatorName(argv[3]);
    reliability::ControlDriver control(session);
    const reliability::SaveLog log(argv[2]);
    bool released = false;
    const reliability::SaveOutcome out = control.EditAccount(argv[4], argv[5], [&] {
      log.Write({"ready"});
      char go = 0;
      released = ::read(STDIN_FILENO, &go, 1) == 1;
    });
    if (!released) return 3;
    log.Write(
        {"done", out.saved ? "ok" : "no", out.name, out.errors.empty() ? "" : out.errors.front()});
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "lost update child: %s\n", e.what());
    return 1;
  }
}
