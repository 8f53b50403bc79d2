/*
 * Starts an external program on a file, given a command line that may contain %1.
 * StartProgramOnFile splits the line into arguments, puts the file name in place of %1 or at the
 * end, and passes the list to the current starter. That is the one a ScopedProgramStarter has
 * installed in a shared slot, or else one that spawns a process. Splitting comes before the
 * replacement, so blanks and quotes in a file name stay within one argument.
 */
#include "platform/program.h"

#include <spawn.h>
#include <sys/wait.h>

#include <system_error>
#include <thread>
#include <utility>

extern char** environ;

namespace platform {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The program part: up to the first blank outside quotes; quotes dropped, backslashes kept.
std::string TakeProgram(std::string_view s, std::size_t& i) {
  std::string program;
  bool quoted = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    // A backslash does not escape a quote in the program part: "C:\my tools\" ends at its second
    // quote and keeps both backslashes.
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && IsBlank(c)) {
      break;
    } else {
      program += c;
    }
  }
  return program;
}

// A run of backslashes at s[i]: halved before a double quote (an odd one left over makes
// the quote literal), kept as they are otherwise.
void TakeBackslashes(std::string_view s, std::size_t& i, std::string& arg) {
  std::size_t count = 0;
  while (i < s.size() && s[i] == '\\') {
    ++count;
    ++i;
  }
  // Three backslashes and a quote give one backslash and a literal quote. Two give one backslash
  // and leave the quote at s[i], where TakeArgument takes it as opening or closing.
  if (i < s.size() && s[i] == '"') {
    arg.append(count / 2, '\\');
    if (count % 2 == 1) {
      arg += '"';
      ++i;
    }
  } else {
    arg.append(count, '\\');
  }
}

// One argument after the program, starting at a non-blank s[i].
std::string TakeArgument(std::string_view s, std::size_t& i) {
  std::string arg;
  bool quoted = false;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\\') {
      TakeBackslashes(s, i, arg);
    } else if (c == '"') {
      // Within quotes, a doubled quote stands for one and the quoting goes on: "a""b" gives a"b.
      if (quoted && i + 1 < s.size() && s[i + 1] == '"') {
        arg += '"';
        i += 2;
      } else {
        quoted = !quoted;
        ++i;
      }
    } else if (!quoted && IsBlank(c)) {
      break;
    } else {
      arg += c;
      ++i;
    }
  }
  return arg;
}

void SkipBlanks(std::string_view s, std::size_t& i) {
  while (i < s.size() && IsBlank(s[i])) ++i;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted text, so a file name that itself contains %1 is not
  // expanded again. `from` must not be empty, as it would match without end.
  for (std::size_t pos = text.find(from); pos != std::string::npos;
       pos = text.find(from, pos + to.size())) {
    text.replace(pos, from.size(), to);
  }
  return text;
}

std::shared_ptr<ProgramStarter>& InstalledStarter() {
  static std::shared_ptr<ProgramStarter> starter;
  return starter;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view command_line) {
  std::vector<std::string> args;
  std::size_t i = 0;
  SkipBlanks(command_line, i);
  if (i == command_line.size()) return args;
  args.push_back(TakeProgram(command_line, i));
  // Each argument starts at a non-blank and so consumes at least one character, which ends the
  // loop. An empty pair of quotes still adds an empty argument.
  for (SkipBlanks(command_line, i); i < command_line.size(); SkipBlanks(command_line, i)) {
    args.push_back(TakeArgument(command_line, i));
  }
  return args;
}

std::vector<std::string> ArgumentsForFile(std::string_view command_line, std::string_view file) {
  std::vector<std::string> args = SplitCommandLine(command_line);
  bool placed = false;
  // Starts at 1 because the program's own name is not subject to replacement. With the file a
  // b.txt, the line view /p %1 becomes view, /p and a b.txt.
  for (std::size_t k = 1; k < args.size(); ++k) {
    if (args[k].find("%1") != std::string::npos) {
      args[k] = ReplaceAll(std::move(args[k]), "%1", file);
      placed = true;
    }
  }
  if (!placed) args.emplace_back(file);
  return args;
}

StartResult SpawningStarter::Start(const std::vector<std::string>& arguments, WindowShow) {
  if (arguments.empty() || arguments[0].empty()) return {false, "no program to start"};
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  // The pointers borrow the strings of `arguments`, which must stay unchanged until the spawn
  // returns; the list has to end with a null pointer.
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // The error number is the return value, not errno. A name without a slash is looked up in PATH,
  // and the program inherits this process's environment.
  const int err = ::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (err != 0) {
    return {false, "cannot start \"" + arguments[0] + "\": " + std::system_category().message(err)};
  }
  // Nobody waits for the program; reaping it here keeps it from lingering as a zombie.
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
  return {true, ""};
}

// Starts nothing: it notes the call and answers with the result set beforehand.
StartResult RecordingStarter::Start(const std::vector<std::string>& arguments, WindowShow show) {
  calls.push_back({arguments, show});
  return result;
}

std::shared_ptr<ProgramStarter> CurrentProgramStarter() {
  // An empty slot, or a null starter installed on purpose, falls through to the spawning one.
  if (auto installed = InstalledStarter()) return installed;
  static const auto spawning = std::make_shared<SpawningStarter>();
  return spawning;
}

StartResult StartProgramOnFile(std::string_view command_line, std::string_view file,
                               WindowShow show) {
  return CurrentProgramStarter()->Start(ArgumentsForFile(command_line, file), show);
}

// Keeps the starter it replaces for the destructor to put back, so nested scopes must end in
// reverse order.
ScopedProgramStarter::ScopedProgramStarter(std::shared_ptr<ProgramStarter> starter)
    : previous_(std::exchange(InstalledStarter(), std::move(starter))) {}

ScopedProgramStarter::~ScopedProgramStarter() { InstalledStarter() = std::move(previous_); }

}  // namespace platform
