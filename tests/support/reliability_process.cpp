/*
 * Runs a program as a child process and tracks its end through waitpid. Running, Kill and Wait
 * share status_ and ended_, so the child is reaped once and later calls answer from the stored
 * status.
 */
#include "reliability_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace reliability {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args) {
  int pipe_fds[2];
  // Close-on-exec keeps the write end out of the started program, which therefore sees end of
  // input once the parent's end closes.
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_ = ::fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    ::dup2(pipe_fds[0], STDIN_FILENO);  // dup2 clears close-on-exec on the copy
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(pipe_fds[0]);
  stdin_fd_ = pipe_fds[1];
}

ChildProcess::~ChildProcess() {
  if (Running()) Kill();
  if (stdin_fd_ >= 0) ::close(stdin_fd_);
}

bool ChildProcess::Release() {
  const char go = 'g';
  return ::write(stdin_fd_, &go, 1) == 1;
}

bool ChildProcess::Running() {
  if (ended_) return false;
  if (::waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
  return !ended_;
}

bool ChildProcess::Kill() {
  if (!Running()) return false;
  ::kill(pid_, SIGKILL);
  Wait();
  // The child may end by itself after the check above, so the reaped status decides the answer.
  return WIFSIGNALED(status_) && WTERMSIG(status_) == SIGKILL;
}

int ChildProcess::Wait() {
  if (!ended_) {
    while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    ended_ = true;
  }
  // A child ended by SIGKILL (9) gives 137.
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
}

}  // namespace reliability
