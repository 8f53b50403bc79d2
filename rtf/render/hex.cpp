#include "rtf/render/hex.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/files.h"

namespace kxRTF {
namespace {

// The two digits of every byte value, in output order.
constexpr std::array<std::array<char, 2>, 256> MakeDigitPairs() {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::array<std::array<char, 2>, 256> pairs{};
  for (int b = 0; b < 256; ++b) pairs[b] = {kDigits[b >> 4], kDigits[b & 0x0F]};
  return pairs;
}
constexpr auto kDigitPairs = MakeDigitPairs();

// Spreads the n bytes at out + n over out[0, 2n), front to back. The digits of byte i go
// to 2i and 2i+1, which never passes n+i, where byte i still waits; a block of eight bytes
// is loaded whole before its sixteen digits are written.
void SpreadInPlace(char* out, std::size_t n) {
  const char* const bytes = out + n;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    unsigned char block[8];
    std::memcpy(block, bytes + i, 8);
    char digits[16];
    for (int k = 0; k < 8; ++k) std::memcpy(digits + 2 * k, kDigitPairs[block[k]].data(), 2);
    std::memcpy(out + 2 * i, digits, 16);
  }
  for (; i < n; ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    std::memcpy(out + 2 * i, kDigitPairs[b].data(), 2);
  }
}

}  // namespace

std::string FileToHex(const std::string& file_name) {
  std::string hex;
  // One allocation: the file is read into the upper half of the result, which is then
  // turned into digits in place.
  const std::size_t n = platform::ReadWholeFileInto(file_name, [&hex](std::size_t size) {
    hex.resize(2 * size);
    return hex.data() + size;
  });
  if (n == 0) throw platform::FileError("picture file \"" + file_name + "\" is empty");
  SpreadInPlace(hex.data(), n);
  return hex;
}

}  // namespace kxRTF
