#include "rtf/render/hex.h"

#include "platform/files.h"

namespace kxRTF {

std::string FileToHex(const std::string& file_name) {
  std::string hex;
  // The bytes are read into the upper half of the result, then spread over the whole of it
  // from the front: the two digits of byte i go to 2i and 2i+1, which never passes n+i,
  // where byte i is still waiting to be read.
  const std::size_t n = platform::ReadWholeFileInto(file_name, [&hex](std::size_t size) {
    hex.resize(2 * size);
    return hex.data() + size;
  });
  if (n == 0) throw platform::FileError("picture file \"" + file_name + "\" is empty");
  static constexpr char kDigits[] = "0123456789ABCDEF";
  char* const out = hex.data();
  const char* const bytes = out + n;
  for (std::size_t i = 0; i < n; ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    out[2 * i] = kDigits[b >> 4];
    out[2 * i + 1] = kDigits[b & 0x0F];
  }
  return hex;
}

}  // namespace kxRTF
