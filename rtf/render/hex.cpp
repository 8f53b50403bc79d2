#include "rtf/render/hex.h"

#include <algorithm>
#include <optional>
#include <thread>

#include "platform/files.h"
#include "platform/huge_pages.h"

namespace kxRTF {
namespace {

// Bytes read at a time: the piece stays in the processor's second-level cache on its way
// from the file to the result.
constexpr std::size_t kPiece = std::size_t{64} << 10;

// A file is split into slices of at least this size, and into at most kMostSlices: past a
// few threads the memory's bandwidth, not the processors, bounds the conversion.
constexpr std::size_t kLeastSlice = std::size_t{4} << 20;
constexpr std::size_t kMostSlices = 4;

// The digit of a value 0..15: '0'..'9', 'A'..'F'.
constexpr char Digit(unsigned v) { return static_cast<char>(v < 10 ? '0' + v : 'A' - 10 + v); }

// The digits of n bytes into out[0, 2n). Written as plain arithmetic on each half byte, so
// the compiler turns the loop into vector instructions; built twice where the compiler can,
// for processors with and without AVX2, the one to use chosen when the library is loaded.
#if defined(__x86_64__) && defined(__has_attribute)
#if __has_attribute(target_clones)
__attribute__((target_clones("avx2", "default")))
#endif
#endif
void WriteDigits(const unsigned char* __restrict bytes, std::size_t n, char* __restrict out) {
  for (std::size_t i = 0; i < n; ++i) {
    out[2 * i] = Digit(bytes[i] >> 4);
    out[2 * i + 1] = Digit(bytes[i] & 0x0Fu);
  }
}

// How many slices a file of `size` bytes is read in at once.
std::size_t SlicesFor(std::size_t size) {
  const std::size_t processors = std::max(1u, std::thread::hardware_concurrency());
  return std::clamp<std::size_t>(size / kLeastSlice, 1, std::min(kMostSlices, processors));
}

}  // namespace

HexText::HexText(std::size_t size)
    : digits_(std::make_unique_for_overwrite<char[]>(size)), size_(size) {}

HexText FileToHex(const std::string& file_name) {
  std::optional<HexText> hex;
  // The result is taken once, at twice the file's size, backed by huge pages when large;
  // each piece's digits go straight to their place in it.
  platform::ReadFileInSlices(
      file_name, kPiece,
      [&hex, &file_name](std::size_t size) {
        if (size == 0) throw platform::FileError("picture file \"" + file_name + "\" is empty");
        hex.emplace(2 * size);
        platform::AdviseHugePages(hex->Digits(), 2 * size);
        return SlicesFor(size);
      },
      [&hex](std::size_t offset, const char* piece, std::size_t n) {
        WriteDigits(reinterpret_cast<const unsigned char*>(piece), n, hex->Digits() + 2 * offset);
      });
  return std::move(*hex);
}

}  // namespace kxRTF
