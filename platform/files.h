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

// Given one piece of a file, in file order.
using PieceTaker = std::function<void(const char* bytes, std::size_t n)>;

// Reads the whole file front to back in pieces of at most `piece` bytes (REQUIRES: piece
// > 0) through one buffer of that size: sized(size) first, with the file's size, then
// take for each piece. Returns the size. Throws FileError as ReadWholeFileInto, and what
// sized and take throw.
std::size_t ReadFileInPieces(const std::string& path, std::size_t piece,
                             const std::function<void(std::size_t size)>& sized,
                             const PieceTaker& take);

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

// Writes UTF-8 `text` to `path` as code page 936, as WriteFileReplacing does. A character
// code page 936 cannot encode goes to `fallback`, or becomes "?" without one. Throws
// FileError (and std::runtime_error when the system has no code page 936 converter).
void WriteTextFileCp936(const std::string& path, std::string_view text,
                        const Cp936Fallback& fallback = nullptr);

}  // namespace platform
