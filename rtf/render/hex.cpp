#include "rtf/render/hex.h"

#include <algorithm>
#include <array>

#include "platform/files.h"
#include "platform/huge_pages.h"

namespace kxRTF {
namespace {

// Bytes read at a time, and turned into digits at a time: the piece stays in the
// processor's second-level cache, a block's digits in its first-level cache, on their way
// from the file to the result.
constexpr std::size_t kPiece = std::size_t{64} << 10;
constexpr std::size_t kBlock = std::size_t{4} << 10;

// The digit of a value 0..15: '0'..'9', 'A'..'F'.
constexpr char Digit(unsigned v) { return static_cast<char>(v < 10 ? '0' + v : 'A' - 10 + v); }

// The digits of n bytes into out[0, 2n). Written as plain arithmetic on each half byte, so
// the compiler turns the loop into vector instructions.
void WriteDigits(const unsigned char* __restrict bytes, std::size_t n, char* __restrict out) {
  for (std::size_t i = 0; i < n; ++i) {
    out[2 * i] = Digit(bytes[i] >> 4);
    out[2 * i + 1] = Digit(bytes[i] & 0x0Fu);
  }
}

}  // namespace

std::string FileToHex(const std::string& file_name) {
  std::string hex;
  std::array<char, 2 * kBlock> digits;
  // One pass: each piece is turned into digits block by block and appended to the result,
  // whose room is taken once, at the file's size, and backed by huge pages when large.
  const std::size_t n = platform::ReadFileInPieces(
      file_name, kPiece,
      [&hex](std::size_t size) {
        hex.reserve(2 * size);
        platform::AdviseHugePages(hex.data(), hex.capacity());
      },
      [&](const char* piece, std::size_t size) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(piece);
        for (std::size_t at = 0; at < size; at += kBlock) {
          const std::size_t n = std::min(kBlock, size - at);
          WriteDigits(bytes + at, n, digits.data());
          hex.append(digits.data(), 2 * n);
        }
      });
  if (n == 0) throw platform::FileError("picture file \"" + file_name + "\" is empty");
  return hex;
}

}  // namespace kxRTF
