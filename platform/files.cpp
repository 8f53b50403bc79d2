#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <system_error>

namespace platform {
namespace {

[[noreturn]] void Fail(std::string_view what, const std::string& path, int err) {
  throw FileError(std::string(what) + " \"" + path + "\": " + std::system_category().message(err));
}

// Closes a descriptor when the scope ends, unless released.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes now; returns 0 or the errno of a failed close.
  int Close() {
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Writes all of `bytes`; returns 0 or the errno of the failed write.
int WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

// Creates a new, empty temporary file beside `path`; returns its descriptor and name.
int CreateTemporaryBeside(const std::string& path, std::string& temp_name) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_name = path + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(temp_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Writes `bytes` into the open temporary file, gives it the mode of a file it replaces,
// flushes it to disk and closes it. Returns 0 or the errno of the failed step.
int FillTemporary(Descriptor& fd, const std::string& target, std::string_view bytes) {
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
      ::fchmod(fd.get(), old.st_mode & 07777) != 0) {
    return errno;
  }
  if (const int err = WriteAll(fd.get(), bytes)) return err;
  if (::fsync(fd.get()) != 0) return errno;
  return fd.Close();
}

}  // namespace

std::size_t ReadWholeFileInto(const std::string& path, const ReadPlacer& placer) {
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) Fail("cannot open file", path, errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) Fail("cannot read file", path, errno);
  if (S_ISDIR(st.st_mode)) Fail("cannot read file", path, EISDIR);
  const auto size = static_cast<std::size_t>(st.st_size);
  char* const dest = placer(size);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd.get(), dest + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("cannot read file", path, errno);
    }
    if (n == 0) throw FileError("file \"" + path + "\" became shorter while being read");
    done += static_cast<std::size_t>(n);
  }
  return size;
}

std::string ReadWholeFile(const std::string& path) {
  std::string bytes;
  ReadWholeFileInto(path, [&bytes](std::size_t size) {
    bytes.resize(size);
    return bytes.data();
  });
  return bytes;
}

bool FolderExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void CreateFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0777) == 0) return;
  const int err = errno;
  if (err == EEXIST && FolderExists(path)) return;
  Fail("cannot create folder", path, err);
}

void WriteFileReplacing(const std::string& path, std::string_view bytes) {
  std::string temp;
  Descriptor fd(CreateTemporaryBeside(path, temp));
  if (fd.get() < 0) Fail("cannot create file", path, errno);
  int err = FillTemporary(fd, path, bytes);
  if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    Fail("cannot write file", path, err);
  }
}

void WriteTextFileCp936(const std::string& path, std::string_view text,
                        const Cp936Fallback& fallback) {
  WriteFileReplacing(path, Utf8ToCp936(text, fallback));
}

}  // namespace platform
