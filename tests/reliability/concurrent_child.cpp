// The concurrency test's child: one of two processes, each with its own account list
// control and connection on one store file, that add sub-accounts under the same parent
// through the control's next-new command and its edit form. It waits
// for one byte on its standard input (so both start together), then makes its attempts
// and logs the outcome of each, fsynced:
//
//   reliability_concurrent_child <store> <log> <tag> <parent> <attempts>
//
// Log lines (tab-separated): ok <name> <id> <code> | no <name> <first message>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>

#include "support/reliability_log.h"
#include "support/reliability_session.h"

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s <store> <log> <tag> <parent> <attempts>\n", argv[0]);
    return 2;
  }
  try {
    // A store the other process holds is waited for longer than one save can take.
    reliability::StoreSession session(argv[1], 20000);
    reliability::ControlDriver control(session);
    const reliability::SaveLog log(argv[2]);
    const std::string tag = argv[3], parent = argv[4];
    const int attempts = std::stoi(argv[5]);
    char go = 0;
    if (::read(STDIN_FILENO, &go, 1) != 1) return 3;
    for (int n = 0; n < attempts; ++n) {
      const std::string name = "并发" + tag + "-" + std::to_string(n);
      const reliability::SaveOutcome out = control.AddSubAccount(parent, name);
      if (out.saved)
        log.Write({"ok", name, std::to_string(out.id), out.code});
      else
        log.Write({"no", name, out.errors.empty() ? "" : out.errors.front()});
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "concurrent child: %s\n", e.what());
    return 1;
  }
}
