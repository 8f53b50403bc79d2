// Whole-file reads, folders, and text files written in code page 936.
//
// Every failure throws FileError whose what() names the operation, the path and the
// system's reason, for example: cannot open file "/tmp/a.png": No such file or directory.
// Paths are UTF-8 and passed to the system unchanged.
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/cp936.h"

namespace platform {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Asked once, with the file's size in bytes, for the place to read that many bytes into;
// returns a pointer to at least `size` writable bytes (ignored when size is 0).
using ReadPlacer = std::function<char*(std::size_t size)>;

// What a file of the given st_mode is when it is no regular file, for a refusal: "a folder",
// "a named pipe (FIFO)", "a device", "a socket"; "" for a regular file.
std::string KindOfFile(unsigned mode);

// Reads the whole file, in one piece, into the place `placer` gives. Returns the size.
// Throws FileError when the file cannot be opened or read, when it is no regular file (a
// folder, a FIFO, a device: refused at once, never waited on), or when it turns out
// shorter than its size while being read.
std::size_t ReadWholeFileInto(const std::string& path, const ReadPlacer& placer);

// Given one piece of a file and its place in the file.
using PlacedPieceTaker = std::function<void(std::size_t offset, const char* bytes, std::size_t n)>;

// Reads the whole file in contiguous slices at once: slices = sized(size) first, with the
// file's size (fewer than 1 counts as 1, more than the file has pieces as that many); then
// each slice is read front to back in pieces of `piece` bytes (REQUIRES: piece > 0; only
// the file's last piece is shorter), the first slice on the calling thread and every other
// on a thread of its own, each through a buffer of its own, and take is called for every
// piece, from those threads at once (REQUIRES: take may run concurrently for different
// pieces). With one slice the pieces come in file order on the calling thread. Returns the
// size once every slice is read. Throws FileError as ReadWholeFileInto, and what sized and
// take throw; when several slices fail, the error of the first of them in file order. A
// thread that cannot be started leaves its slice to the calling thread.
std::size_t ReadFileInSlices(const std::string& path, std::size_t piece,
                             const std::function<std::size_t(std::size_t size)>& sized,
                             const PlacedPieceTaker& take);

// The whole file as bytes ("" for an empty file). Throws FileError as ReadWholeFileInto.
std::string ReadWholeFile(const std::string& path);

// True when `path` names an existing folder.
bool FolderExists(const std::string& path);

// Creates the folder `path` (its parent must exist). An existing folder is left as it is.
// Throws FileError when the folder cannot be created or the name is taken by a file.
void CreateFolder(const std::string& path);

// Creates or replaces the file `path` with `bytes`. A symbolic link is written through:
// the file at the end of its chain is created or replaced and the link stays. The bytes go
// into a new temporary file beside that file, which is then renamed over it, so on any
// failure the earlier file is left as it was and no temporary file stays behind. A
// replaced file keeps its permission bits and, where the system allows it (as root), its
// owner and group; a new one gets 0666 less the process's umask.
// Throws FileError, whose text gives the system's reason (no such folder, permission
// denied, read-only file system, name too long, no space left, ...); a target that is no
// regular file (a folder, a FIFO, a device) is refused and left as it is.
void WriteFileReplacing(const std::string& path, std::string_view bytes);

// A file written piece by piece that replaces `path` only when committed, as
// WriteFileReplacing does (which is one Append and a Commit), so a writer need not hold the
// whole file: the constructor makes the temporary file beside the target (refusing what
// WriteFileReplacing refuses), Append adds bytes to it, Commit flushes it to disk and
// renames it over the target. Destroyed uncommitted, or after any failure, the temporary
// file is removed and the target is as it was. Every failure throws FileError with the
// system's reason, as WriteFileReplacing's; Append and Commit after a failure or a commit
// throw too. Not thread-safe.
class ReplacingFile {
 public:
  explicit ReplacingFile(const std::string& path);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  void Append(std::string_view bytes);
  void Commit();

 private:
  // Throws for err (an errno, 0: none), removing the temporary file first.
  void Check(int err);

  std::string path_, target_, temp_;
  int fd_ = -1;
};

// Writes UTF-8 `text` to `path` as code page 936, as WriteFileReplacing does. A character
// code page 936 cannot encode goes to `fallback`, or becomes "?" without one. Throws
// FileError (and std::runtime_error when the system has no code page 936 converter).
void WriteTextFileCp936(const std::string& path, std::string_view text,
                        const Cp936Fallback& fallback = nullptr);

}  // namespace platform
