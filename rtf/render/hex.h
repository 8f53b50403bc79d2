// FileToHex: a picture file as the hexadecimal text an RTF picture group carries.
#pragma once

#include <string>

namespace kxRTF {

// The whole file `file_name` as text of exactly twice its size: each byte, in file order,
// as two upper-case hexadecimal digits ("0AFF" for the bytes 0A FF), with no separators or
// line breaks. The file is read in one pass, piece by piece, into the result, which is
// allocated once. Throws platform::FileError when the file is missing or cannot be read, and when
// it is empty.
std::string FileToHex(const std::string& file_name);

}  // namespace kxRTF
