#include "rtf/render/hex.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/files.h"
#include "platform/huge_pages.h"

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

// Bytes read at a time, and turned into digits at a time: the piece stays in the
// processor's second-level cache, a block's digits in its first-level cache, on their way
// from the file to the result.
constexpr std::size_t kPiece = std::size_t{64} << 10;
constexpr std::size_t kBlock = std::size_t{4} << 10;

// The digits of n bytes into out[0, 2n).
void WriteDigits(const unsigned char* bytes, std::size_t n, char* out) {
  for (std::size_t i = 0; i < n; ++i) std::memcpy(out + 2 * i, kDigitPairs[bytes[i]].data(), 2);
}

}  // namespace

std::string FileToHex(const std::string& file_name) {
  std::string hex;
  std::array<char, 2 * kBlock> digits;
  // One pass: each piece goes through the table into the result, whose room is taken
  // once, at the file's size, and backed by huge pages when it is large.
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
