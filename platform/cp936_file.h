// A text file written in code page 936 piece by piece from UTF-8, so a writer of a large
// text need hold neither the whole text nor its converted copy.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cp936.h"
#include "platform/files.h"

namespace platform {

// Converts the UTF-8 text given to Append to code page 936 as Utf8ToCp936 converts it
// whole (the same bytes, whatever the pieces: a character cut between two pieces is
// converted once both are in), gathers about `block` bytes of the result and writes them
// to a ReplacingFile (files.h) for `path`, which replaces the file at Commit. The file is
// first made when the first block is written (a block is at least 4 bytes) (or at Commit), so a
// text shorter than a block touches nothing until it is whole. Failures throw FileError as
// ReplacingFile's; destroyed uncommitted or after a failure, the earlier file is left as it was.
// Not thread-safe.
class Cp936File {
 public:
  static constexpr std::size_t kBlock = std::size_t{1} << 20;

  explicit Cp936File(std::string path, Cp936Fallback fallback = nullptr,
                     std::size_t block = kBlock);
  Cp936File(const Cp936File&) = delete;
  Cp936File& operator=(const Cp936File&) = delete;

  void Append(std::string_view utf8);
  // Converts what is left (an unfinished character as Utf8ToCp936 would), writes it and
  // replaces the file.
  void Commit();

 private:
  void Convert(std::string_view utf8);
  void Flush();

  std::string path_;
  Cp936Fallback fallback_;
  std::size_t block_;
  std::string pending_;    // the start of a character whose rest has not come yet
  std::string converted_;  // converted bytes not yet written
  std::optional<ReplacingFile> file_;
};

}  // namespace platform
