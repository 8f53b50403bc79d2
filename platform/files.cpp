#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <exception>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/cp936_file.h"

namespace platform {
std::string KindOfFile(unsigned mode) {
  if (S_ISREG(mode)) return "";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "no regular file";
}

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

// The folder that holds `path` ("." for a bare name).
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a write to `path` lands in: `path` itself, or the end of the chain of symbolic
// links it starts (which need not exist yet). Throws FileError for a chain that loops.
std::string FollowLinks(const std::string& path) {
  std::string at = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(at.c_str(), link.data(), link.size());
    if (n < 0) Fail("cannot write file", path, errno);
    link.resize(static_cast<std::size_t>(n));
    at = link.front() == '/' ? link : FolderOf(at) + "/" + link;
  }
  Fail("cannot write file", path, ELOOP);
}

// Refuses a target that exists and is no regular file: replacing it would destroy a
// folder, a pipe or a device node instead of writing a file.
void RefuseIfNotRegular(const std::string& path, const std::string& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    throw FileError("cannot write file \"" + path + "\": it is " + KindOfFile(st.st_mode) +
                    ", not a regular file, and is left as it is");
  }
}

// Creates a new, empty temporary file in `folder`; returns its descriptor and name. The
// name is short, so a target whose own name is as long as names may be still gets one.
int CreateTemporaryIn(const std::string& folder, std::string& temp_name) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_name = folder + "/.tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(temp_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Gives the temporary file the owner and mode of the file it replaces. The owner is kept
// where the system lets this process keep it (root may; others keep only their own files
// and their groups), so a replaced file does not change hands. Returns 0 or the errno.
int TakeOverOwnerAndMode(int fd, const struct stat& old) {
  if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
      ::fchown(fd, old.st_uid, old.st_gid) != 0 && errno != EPERM) {
    return errno;
  }
  return ::fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
}

}  // namespace

namespace {

// Opens path for reading without waiting: a FIFO without a writer would block the open
// (and its reads) for good. Reads of a regular file are not affected by O_NONBLOCK.
int OpenForReading(const std::string& path) {
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

// The size of the opened file at path; only a regular file is read (a FIFO or a device
// has no size to read to, and a FIFO could wait for ever).
std::size_t SizeForReading(const Descriptor& fd, const std::string& path) {
  if (fd.get() < 0) Fail("cannot open file", path, errno);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) Fail("cannot read file", path, errno);
  if (S_ISDIR(st.st_mode)) Fail("cannot read file", path, EISDIR);
  if (!S_ISREG(st.st_mode))
    throw FileError("cannot read file \"" + path + "\": it is " + KindOfFile(st.st_mode) +
                    ", not a regular file");
  return static_cast<std::size_t>(st.st_size);
}

// Reads `size` bytes of the file from `offset` on into dest, without moving the file's
// position, so that several threads read one descriptor at once.
void ReadExactlyAt(const Descriptor& fd, char* dest, std::size_t size, std::size_t offset,
                   const std::string& path) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n =
        ::pread(fd.get(), dest + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("cannot read file", path, errno);
    }
    if (n == 0) throw FileError("file \"" + path + "\" became shorter while being read");
    done += static_cast<std::size_t>(n);
  }
}

// Reads [begin, end) of the file front to back in pieces, through a buffer of its own.
void ReadSlice(const Descriptor& fd, const std::string& path, std::size_t piece, std::size_t begin,
               std::size_t end, const PlacedPieceTaker& take) {
  const std::unique_ptr<char[]> buffer(new char[std::min(piece, end - begin)]);
  for (std::size_t at = begin; at < end;) {
    const std::size_t n = std::min(piece, end - at);
    ReadExactlyAt(fd, buffer.get(), n, at, path);
    take(at, buffer.get(), n);
    at += n;
  }
}

// Runs read(0) .. read(count - 1): the first on this thread, the others each on a thread of
// its own (on this thread after the others when no thread can be started). Rethrows the
// error of the lowest index that failed, once all have ended.
void RunEach(std::size_t count, const std::function<void(std::size_t index)>& read) {
  std::vector<std::exception_ptr> errors(count);
  auto run = [&](std::size_t i) {
    try {
      read(i);
    } catch (...) {
      errors[i] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  std::size_t started = 1;
  try {
    for (; started < count; ++started) threads.emplace_back(run, started);
  } catch (const std::system_error&) {
    // No thread to spare: the slices not started are read here.
  }
  run(0);
  for (std::size_t i = started; i < count; ++i) run(i);
  for (std::thread& t : threads) t.join();
  for (const std::exception_ptr& e : errors)
    if (e) std::rethrow_exception(e);
}

}  // namespace

std::size_t ReadWholeFileInto(const std::string& path, const ReadPlacer& placer) {
  const Descriptor fd(OpenForReading(path));
  const std::size_t size = SizeForReading(fd, path);
  ReadExactlyAt(fd, placer(size), size, 0, path);
  return size;
}

std::size_t ReadFileInSlices(const std::string& path, std::size_t piece,
                             const std::function<std::size_t(std::size_t size)>& sized,
                             const PlacedPieceTaker& take) {
  const Descriptor fd(OpenForReading(path));
  const std::size_t size = SizeForReading(fd, path);
  const std::size_t wanted = sized(size);
  if (size == 0) return 0;
  // Slices of whole pieces, as even as they can be, so that only the last piece of the file
  // is a short one.
  const std::size_t pieces = (size + piece - 1) / piece;
  const std::size_t slices = std::clamp<std::size_t>(wanted, 1, pieces);
  const auto first_piece = [&](std::size_t i) {
    return i * (pieces / slices) + std::min(i, pieces % slices);
  };
  RunEach(slices, [&](std::size_t i) {
    ReadSlice(fd, path, piece, first_piece(i) * piece, std::min(size, first_piece(i + 1) * piece),
              take);
  });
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

ReplacingFile::ReplacingFile(const std::string& path) : path_(path) {
  const std::string target = FollowLinks(path);
  RefuseIfNotRegular(path, target);
  target_ = target;
  fd_ = CreateTemporaryIn(FolderOf(target), temp_);
  if (fd_ < 0) Fail("cannot create file", path, errno);
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    Check(TakeOverOwnerAndMode(fd_, old));
}

ReplacingFile::~ReplacingFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!temp_.empty()) ::unlink(temp_.c_str());
}

void ReplacingFile::Check(int err) {
  if (err == 0) return;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  ::unlink(temp_.c_str());
  temp_.clear();
  Fail("cannot write file", path_, err);
}

void ReplacingFile::Append(std::string_view bytes) {
  if (fd_ < 0) Fail("cannot write file", path_, EBADF);
  Check(WriteAll(fd_, bytes));
}

void ReplacingFile::Commit() {
  if (fd_ < 0) Fail("cannot write file", path_, EBADF);
  Check(::fsync(fd_) != 0 ? errno : 0);
  const int closed = ::close(fd_);
  fd_ = -1;
  Check(closed != 0 ? errno : 0);
  Check(::rename(temp_.c_str(), target_.c_str()) != 0 ? errno : 0);
  temp_.clear();
}

void WriteFileReplacing(const std::string& path, std::string_view bytes) {
  ReplacingFile file(path);
  file.Append(bytes);
  file.Commit();
}

void WriteTextFileCp936(const std::string& path, std::string_view text,
                        const Cp936Fallback& fallback) {
  Cp936File file(path, fallback);
  file.Append(text);
  file.Commit();
}

}  // namespace platform
