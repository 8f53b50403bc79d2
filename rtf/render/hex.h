// FileToHex: a picture file as the hexadecimal text an RTF picture group carries.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace kxRTF {

// The digits of a file, in one allocation of exactly their length, written once in place.
// Move-only; the text lives as long as the object.
class HexText {
 public:
  explicit HexText(std::size_t size);
  std::string_view Text() const { return {digits_.get(), size_}; }
  // The room for the digits, size bytes, to be written before Text is read.
  char* Digits() { return digits_.get(); }

 private:
  std::unique_ptr<char[]> digits_;
  std::size_t size_;
};

// The whole file `file_name` as text of exactly twice its size: each byte, in file order,
// as two upper-case hexadecimal digits ("0AFF" for the bytes 0A FF), with no separators or
// line breaks. The file is read in one pass into the result, which is allocated once and
// not filled before the digits are written; a large file is read and converted in a few
// slices at once, each on a thread of its own. Throws platform::FileError when the file
// is missing or cannot be read, and when it is empty.
HexText FileToHex(const std::string& file_name);

}  // namespace kxRTF
