// A fresh folder that the test fills and that is then made read-only for this process:
// for root (who writes through any permission bits) a small tmpfs mounted on the folder
// and remounted read-only, so the system refuses writes with EROFS; for anyone else the
// folder's and its files' write bits taken away. Everything is undone and removed when the
// object goes. Header-only.
#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "support/temp_dir.h"

namespace testing_support {

class ReadOnlyFolder {
 public:
  // fill writes the folder's content (it gets the folder's path) while it is writable.
  explicit ReadOnlyFolder(const std::function<void(const std::string& folder)>& fill) {
    folder_ = dir_.File("ro");
    std::filesystem::create_directory(folder_);
    if (::geteuid() == 0) {
      if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=8m") != 0) {
        error_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
        return;
      }
      mounted_ = true;
    }
    fill(folder_);
    error_ = mounted_ ? Remount() : TakeWriteBits();
  }
  ~ReadOnlyFolder() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    std::error_code ignored;
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  const std::string& path() const { return folder_; }
  std::string File(const std::string& name) const { return folder_ + "/" + name; }
  // "" when the folder is read-only now, else why it could not be made so.
  const std::string& error() const { return error_; }

 private:
  std::string Remount() {
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=8m") == 0)
      return {};
    return std::string("cannot remount the tmpfs read-only: ") + std::strerror(errno);
  }
  std::string TakeWriteBits() {
    namespace fs = std::filesystem;
    constexpr fs::perms kWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    std::error_code e;
    for (const auto& entry : fs::directory_iterator(folder_, e))
      fs::permissions(entry.path(), kWrite, fs::perm_options::remove, e);
    fs::permissions(folder_, kWrite, fs::perm_options::remove, e);
    return e ? "cannot take the write bits: " + e.message() : std::string();
  }

  TempDir dir_;
  std::string folder_;
  bool mounted_ = false;
  std::string error_;
};

}  // namespace testing_support
