// kjkm-host and kjkm-demo run as a user or a script runs them: a usage error ends at once
// with exit 2 on the standard error (never waiting in a message box), the demo's command
// line is as strict as the host's, and no output or file of any command shows a server
// store's password. Regressions: "kjkm-host --change-rul 4322 …" waited in an invisible box
// under the offscreen platform; "kjkm-demo --help" made a store called --help and
// "kjkm-demo typo.db" a new store; --new-store printed the password of its address.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "support/store_cases.h"
#include "support/temp_dir.h"
#include "support/test_store.h"

namespace kjkm_host {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::StartsWith;

#ifdef KJKM_HOST_PROGRAM
constexpr const char* kHost = KJKM_HOST_PROGRAM;
#else
constexpr const char* kHost = nullptr;
#endif
#ifdef KJKM_DEMO_PROGRAM
constexpr const char* kDemo = KJKM_DEMO_PROGRAM;
#else
constexpr const char* kDemo = nullptr;
#endif

struct Ran {
  int status = -1;  // the exit code, 128 + the signal, or -1 when it was killed for hanging
  std::string out, err;
};

// An environment variable for the child: a value, or nullopt to remove it.
using EnvSetting = std::pair<std::string, std::optional<std::string>>;

// Runs program in folder with the settings applied to this environment, its standard
// input /dev/null (no terminal); kills it when it runs longer than 30 s.
Ran RunProgram(const std::string& program, const std::vector<std::string>& args,
               const fs::path& folder, const std::vector<EnvSetting>& env = {}) {
  int out_pipe[2], err_pipe[2];
  if (::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    for (const auto& [name, value] : env) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
    const int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, 0);
    ::dup2(out_pipe[1], 1);
    ::dup2(err_pipe[1], 2);
    std::vector<char*> argv = {const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  Ran ran;
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* into[2] = {&ran.out, &ran.err};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  bool hung = false;
  for (int open = 2; open > 0;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      hung = true;
      break;
    }
    if (::poll(fds, 2, static_cast<int>(left.count())) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buf[4096];
      const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        into[i]->append(buf, static_cast<std::size_t>(n));
      } else {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  if (hung) ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  for (const pollfd& f : fds)
    if (f.fd >= 0) ::close(f.fd);
  if (hung) return {-1, ran.out, ran.err + "[killed after 30 s]"};
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return ran;
}

// A display that is set while Qt draws nowhere: how a script or a test runs the host.
const std::vector<EnvSetting> kOffscreen = {{"DISPLAY", ":99"}, {"QT_QPA_PLATFORM", "offscreen"}};

class Programs : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kHost || !kDemo) GTEST_SKIP() << "kjkm-host is not built here (no Qt 6)";
  }
  testing_support::TempDir dir_;
};

TEST_F(Programs, EveryUsageErrorOfTheHostEndsAtOnceOnTheStandardError) {
  struct Case {
    std::vector<std::string> args;
    std::string first_line;
  };
  const Case cases[] = {
      {{"--change-rul", "4322", "x.db"}, "unknown option --change-rul"},
      {{"--bogus"}, "unknown option --bogus"},
      {{"a.db", "b.db"}, "a second store argument: b.db"},
      {{"--store"}, "--store needs a value (STORE)"},
      {{"--report"}, "--report needs a value (FILE)"},
      {{"--new-store", "n.db", "--template", "empty", "--code-rule", "0422"},
       "编码规则“0422”不可用：新账套的编码规则为 1 至 5 级，每级的长度是 1 至 9 的一位数字"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const Ran r = RunProgram(kHost, c.args, dir_.path(), kOffscreen);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_THAT(r.err, StartsWith("kjkm-host: " + c.first_line + "\nusage: kjkm-host [STORE]\n"));
  }
  // A start-up failure of the window's form ends at once too.
  const Ran missing = RunProgram(kHost, {"missing.db"}, dir_.path(), kOffscreen);
  EXPECT_EQ(missing.status, 1);
  EXPECT_THAT(missing.err, StartsWith("kjkm-host: there is no store missing.db;"));
  EXPECT_TRUE(fs::is_empty(dir_.path()));
}

TEST_F(Programs, TheDemoTakesTheHostsStrictRules) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err_start;  // "" : nothing on the standard error
  };
  const Case cases[] = {
      {{"--bogus"}, 2, "kjkm-demo: unknown option --bogus\nusage: kjkm-demo [STORE]\n"},
      {{"--store=x.db"}, 2, "kjkm-demo: unknown option --store\nusage: kjkm-demo [STORE]\n"},
      {{"a.db", "b.db"}, 2, "kjkm-demo: a second store argument: b.db\nusage: kjkm-demo [STORE]\n"},
      {{""}, 2, "kjkm-demo: the store argument is empty\nusage: kjkm-demo [STORE]\n"},
      {{"typo.db"},
       1,
       "kjkm-demo: there is no store typo.db; started without a store, kjkm-demo creates the "
       "demo store demo-store.db in the working folder\n"},
      {{"--help"}, 0, ""},
      {{"x.db", "-h"}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const Ran r = RunProgram(kDemo, c.args, dir_.path());
    EXPECT_EQ(r.status, c.status);
    if (c.status == 0) {
      EXPECT_THAT(r.out, StartsWith("usage: kjkm-demo [STORE]\n       kjkm-demo --help\n"));
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_EQ(r.out, "");
      EXPECT_THAT(r.err, StartsWith(c.err_start));
    }
    EXPECT_TRUE(fs::is_empty(dir_.path()));  // no store called --help, typo.db, x.db
  }
  const Ran first = RunProgram(kDemo, {}, dir_.path());
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_THAT(first.out, StartsWith("Created the demo store demo-store.db (code rule 4222)\n"));
  EXPECT_TRUE(fs::exists(dir_.File("demo-store.db")));
  const Ran named = RunProgram(kDemo, {"demo-store.db"}, dir_.path());
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_THAT(named.out, HasSubstr("1001"));
}

// The password planted in every server address below; the test server trusts its local
// connections, so any password is accepted.
constexpr const char* kPassword = "Pw9planted";

std::string WithPassword(const std::string& uri) {
  std::string out = uri;
  if (const std::size_t at = out.find('@'); at != std::string::npos)
    out.insert(at, std::string(":") + kPassword);
  return out;
}

// The URI as a libpq key-word string, when it is of the form postgresql://user@host:port/db.
std::optional<std::string> AsKeyWords(const std::string& uri) {
  static const std::regex form(R"(postgres(?:ql)?://([^@:/]+)@([^:/]+):(\d+)/([^?]+))");
  std::smatch m;
  if (!std::regex_match(uri, m, form)) return std::nullopt;
  return "host=" + m[2].str() + " port=" + m[3].str() + " dbname=" + m[4].str() +
         " user=" + m[1].str() + " password=" + kPassword;
}

class ProgramsOnServer : public Programs,
                         public ::testing::WithParamInterface<testsupport::StoreCase> {};

TEST_P(ProgramsOnServer, NoOutputOrFileOfAnyCommandShowsThePassword) {
  testsupport::TestStore empty(testsupport::Engine::PostgreSQL);
  const std::string store = WithPassword(empty.Target());
  const std::string unreachable =
      std::regex_replace(store, std::regex(R"(:\d+/)"), ":1/");  // port 1: nothing listens
  const std::optional<std::string> key_words = AsKeyWords(empty.Target());
  struct Run {
    const char* program;
    std::vector<std::string> args;
    int status;
  };
  std::vector<Run> runs = {
      {kHost, {"--new-store", store, "--template", "enterprise-2006"}, 0},
      {kHost, {"--new-store", store, "--template", "empty"}, 1},  // holds tables now
      {kHost, {"--report", "r.rtf", "--store", store}, 0},
      {kHost, {"--export", "c.csv", "--store", store}, 0},
      {kHost, {"--export", "c.xlsx", "--store", store}, 0},
      {kHost, {"--import", "c.csv", "--store", store, "--dry-run"}, 2},  // all stored already
      {kHost, {"--import", "missing.csv", "--store", store}, 1},
      {kHost, {"--new-store", unreachable, "--template", "empty"}, 1},
      {kHost, {"--report", "u.rtf", "--store", unreachable}, 1},
      {kHost, {"--export", "u.csv", "--store", unreachable}, 1},
      {kHost, {"--new-store", store + "x", "--template", "empty"}, 1},  // no such database
      {kHost, {"--new-store", unreachable, "--template", "empty", "--code-rule", "0422"}, 2},
      {kHost, {unreachable}, 1},
      {kDemo, {store}, 0},
      {kDemo, {unreachable}, 1},
  };
  if (key_words) {
    runs.push_back({kHost, {"--report", "k.rtf", "--store", *key_words}, 0});
    runs.push_back({kHost, {"--new-store", *key_words, "--template", "empty"}, 1});
    runs.push_back({kHost, {"--report", "n.rtf", "--store", *key_words + " nosuchword=1"}, 1});
    runs.push_back({kDemo, {*key_words}, 0});
  }
  for (const Run& run : runs) {
    SCOPED_TRACE(testing::PrintToString(run.args));
    const Ran r = RunProgram(run.program, run.args, dir_.path(), kOffscreen);
    EXPECT_EQ(r.status, run.status) << r.out << r.err;
    EXPECT_EQ(r.out.find(kPassword), std::string::npos) << r.out;
    EXPECT_EQ(r.err.find(kPassword), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("Pw9"), std::string::npos) << r.out;  // nor a piece of it
  }
  // The commands named the store as it may be shown.
  const Ran made = RunProgram(kHost, {"--report", "again.rtf", "--store", store}, dir_.path());
  EXPECT_THAT(made.out, HasSubstr("Wrote the chart-of-accounts report again.rtf"));
  // Every file the commands left in their working folder: no password, and no file named
  // after an address.
  for (const fs::directory_entry& f : fs::recursive_directory_iterator(dir_.path())) {
    SCOPED_TRACE(f.path().string());
    EXPECT_EQ(f.path().filename().string().find('='), std::string::npos);
    if (!f.is_regular_file()) continue;
    EXPECT_EQ(platform::ReadWholeFile(f.path().string()).find(kPassword), std::string::npos);
  }
  EXPECT_TRUE(fs::exists(dir_.File("r.rtf")));
  EXPECT_TRUE(fs::exists(dir_.File("c.xlsx")));
}

INSTANTIATE_TEST_SUITE_P(Stores, ProgramsOnServer, ::testing::ValuesIn(testsupport::PgCases()),
                         testsupport::StoreCaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ProgramsOnServer);

// The success line of --new-store names the server store by its display name.
TEST_P(ProgramsOnServer, ANewServerStoreIsNamedWithoutItsPassword) {
  testsupport::TestStore empty(testsupport::Engine::PostgreSQL);
  const Ran r = RunProgram(
      kHost, {"--new-store", WithPassword(empty.Target()), "--template", "small-enterprise-2013"},
      dir_.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "已建立账套 " + empty.Open("sqlserver")->DisplayName() +
                       "（模板 small-enterprise-2013，编码规则 4222）\n");
}

}  // namespace
}  // namespace kjkm_host
