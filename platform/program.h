// Starting a program on a file, without a shell.
//
// A command line as the Windows registry stores one ("C:\Program Files\Word\WINWORD.EXE"
// /Automation) is split into arguments; the file name is then passed as one argument of its
// own, so quotes, spaces or shell characters in it cannot change what is run. The program
// is started and not waited for.
//
// The starter in use is a process-wide setting: by default one that spawns the program;
// tests swap in a RecordingStarter with ScopedProgramStarter.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// How the started program's main window should first appear.
enum class WindowShow { Normal, Maximized };

// Splits a command line by the rules of the Windows C runtime:
// - arguments are separated by runs of spaces and tabs;
// - a double quote starts or ends a quoted part, in which spaces and tabs are kept;
//   two double quotes inside a quoted part give one literal double quote;
// - 2n backslashes before a double quote give n backslashes and the quote acts as above;
//   2n+1 backslashes before it give n backslashes and a literal double quote;
//   backslashes not before a double quote are kept as they are;
// - the first argument (the program) ends at the first space or tab outside quotes, and
//   backslashes in it are always literal (C:\dir\prog.exe).
// An empty or blank command line gives no arguments.
std::vector<std::string> SplitCommandLine(std::string_view command_line);

// The arguments that start `command_line` on `file`: the split command line, then `file`
// as one more argument. When an argument after the program holds "%1", the file goes there
// instead: every "%1" in those arguments is replaced by `file` and nothing is appended.
std::vector<std::string> ArgumentsForFile(std::string_view command_line, std::string_view file);

// The result of a start: started, or the reason it was not.
struct StartResult {
  bool started = false;
  std::string error;  // empty when started
  explicit operator bool() const { return started; }
};

// Starts programs. Implementations must be safe to call from several threads.
class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // Starts arguments[0] (looked up on PATH when it holds no "/") with `arguments`, without
  // a shell and without waiting. `show` is a request to the windowing system.
  virtual StartResult Start(const std::vector<std::string>& arguments, WindowShow show) = 0;
};

// The default starter: posix_spawnp with the process's environment. The child is reaped in
// the background so it leaves no zombie. Fails (started = false, error set) when there are
// no arguments or the program cannot be executed.
class SpawningStarter : public ProgramStarter {
 public:
  StartResult Start(const std::vector<std::string>& arguments, WindowShow show) override;
};

// Records every start and answers with `result` (started by default); starts nothing.
// For tests: not safe to use from several threads at once.
class RecordingStarter : public ProgramStarter {
 public:
  struct Call {
    std::vector<std::string> arguments;
    WindowShow show;
  };
  StartResult Start(const std::vector<std::string>& arguments, WindowShow show) override;

  std::vector<Call> calls;
  StartResult result{true, ""};
};

// The starter in use: the one the innermost live ScopedProgramStarter installed, else a
// SpawningStarter. Never null.
std::shared_ptr<ProgramStarter> CurrentProgramStarter();

// Starts `command_line` on `file` (ArgumentsForFile) through the starter in use.
StartResult StartProgramOnFile(std::string_view command_line, std::string_view file,
                               WindowShow show = WindowShow::Normal);

// Installs `starter` for its lifetime and restores the previous one when destroyed.
// Guards nest. Install and remove them only while no other thread starts programs.
class ScopedProgramStarter {
 public:
  explicit ScopedProgramStarter(std::shared_ptr<ProgramStarter> starter);
  ~ScopedProgramStarter();
  ScopedProgramStarter(const ScopedProgramStarter&) = delete;
  ScopedProgramStarter& operator=(const ScopedProgramStarter&) = delete;

 private:
  std::shared_ptr<ProgramStarter> previous_;
};

}  // namespace platform
