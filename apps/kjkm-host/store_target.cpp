#include "apps/kjkm-host/store_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string_view>

#include "apps/kjkm-host/store.h"

namespace kjkm_host {
namespace {

namespace fs = std::filesystem;

// The files SQLite keeps beside a store, by the suffix of their name ("" the store itself).
constexpr std::string_view kStoreFileSuffixes[] = {"", "-wal", "-shm", "-journal"};

// path made absolute with every symbolic link followed, a dangling one at the end too (it
// names the file a write would create).
fs::path Resolved(const std::string& path) {
  std::error_code e;
  fs::path p = fs::absolute(path, e);
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, e)); ++hops) {
    const fs::path to = fs::read_symlink(p, e);
    if (e) break;
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  fs::path canonical = fs::weakly_canonical(p, e);
  return e ? p.lexically_normal() : canonical;
}

// True when both paths name one existing file (a hard link included).
bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// True when path is a regular file that begins as every SQLite database does. A FIFO or a
// device is not read (opening does not wait for a writer).
bool IsSqliteFile(const std::string& path) {
  constexpr char kHeader[] = "SQLite format 3";  // with its NUL: 16 bytes
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  char head[sizeof kHeader] = {};
  const bool sqlite = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                      ::read(fd, head, sizeof head) == static_cast<ssize_t>(sizeof head) &&
                      std::memcmp(head, kHeader, sizeof kHeader) == 0;
  ::close(fd);
  return sqlite;
}

std::string Refusal(const std::string& target, const std::string& why) {
  return "不能写入 " + target + "：" + why;
}

}  // namespace

std::string StoreTargetProblem(const std::string& store, const std::string& target) {
  if (IsFileStore(store) && store != ":memory:") {
    const fs::path to = Resolved(target);
    for (std::string_view suffix : kStoreFileSuffixes) {
      const std::string file = store + std::string(suffix);
      if (to != Resolved(file) && !SameFile(target, file)) continue;
      return Refusal(target, suffix.empty() ? "它就是正在读取的账套 " + store
                                            : "它是 SQLite 为账套 " + store + " 保留的 " +
                                                  std::string(suffix) + " 文件");
    }
  }
  if (IsSqliteFile(target)) return Refusal(target, "它是一个账套文件（SQLite 数据库），不会被覆盖");
  return {};
}

}  // namespace kjkm_host
