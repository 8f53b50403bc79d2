// Runs a program as a child process and reads back what it prints: this benchmark program
// again (RunSelf) for a figure that must hold nothing of the benchmark's own process (a
// start, a peak resident size), or another program that is a figure's baseline.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace bench {

// Starts the program at path with args, waits for it and answers its standard output.
// Throws std::runtime_error when it cannot be started or does not exit with status 0.
inline std::string RunProgram(std::string path, std::vector<std::string> args) {
  int out[2];
  if (::pipe(out) != 0) throw std::runtime_error("no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> argv = {path.data()};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string printed;
  char buf[65536];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
    printed.append(buf, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  if (rc == 0) ::waitpid(pid, &status, 0);
  if (rc != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("the child process " + path + (args.empty() ? "" : " " + args[0]) +
                             " failed");
  return printed;
}

// RunProgram of /proc/self/exe.
inline std::string RunSelf(std::vector<std::string> args) {
  return RunProgram("/proc/self/exe", std::move(args));
}

}  // namespace bench
