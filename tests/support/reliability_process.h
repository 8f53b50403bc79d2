// A child program for the crash and concurrency tests: started with fork and exec, its
// standard input a pipe the parent can write to, killed or waited for by its pid.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace reliability {

class ChildProcess {
 public:
  // Starts program with the arguments. Throws std::runtime_error when it cannot start.
  ChildProcess(const std::string& program, const std::vector<std::string>& args);
  // A child still running is killed and reaped.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Writes one byte to the child's standard input; false when that fails.
  bool Release();
  // True while the child has not ended (reaps it when it has).
  bool Running();
  // Sends SIGKILL and waits; true when the kill ended it (it had not ended on its own).
  bool Kill();
  // Waits for the end; the exit code, or 128 + the signal that ended it.
  int Wait();

 private:
  pid_t pid_ = -1;
  int stdin_fd_ = -1;
  int status_ = 0;
  bool ended_ = false;
};

}  // namespace reliability
