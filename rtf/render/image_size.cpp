/*
 * Reads a picture's pixel size out of its first bytes: a signature picks the format, and two
 * 16-bit fields give width and height. The bytes go through a reader whose number methods give
 * nothing past the end, which becomes 0 when the size is put together. Most fields lie at fixed
 * places, but little-endian TIFF follows an offset and JPEG a chain of segments.
 */
#include "rtf/render/image_size.h"

#include <optional>

#include "platform/files.h"

namespace kxRTF {
namespace {

// Bytes of the file that are read only where they exist.
class Header {
 public:
  explicit Header(std::string_view bytes) : bytes_(bytes) {}

  std::size_t size() const { return bytes_.size(); }
  // Does no range check, so callers test i first. The cast keeps bytes from 80 up from turning
  // negative where char is signed.
  uint8_t at(std::size_t i) const { return static_cast<uint8_t>(bytes_[i]); }
  bool StartsWith(std::string_view prefix) const { return bytes_.starts_with(prefix); }

  // The 16-bit number at bytes i and i+1, or nothing when they are not both there.
  std::optional<int32_t> HighFirst(std::size_t i) const {
    if (!Has(i, 2)) return std::nullopt;
    return at(i) * 256 + at(i + 1);
  }
  std::optional<int32_t> LowFirst(std::size_t i) const {
    if (!Has(i, 2)) return std::nullopt;
    return MakeWord(at(i), at(i + 1));
  }
  std::optional<uint32_t> LowFirst32(std::size_t i) const {
    if (!Has(i, 4)) return std::nullopt;
    return static_cast<uint32_t>(at(i)) | static_cast<uint32_t>(at(i + 1)) << 8 |
           static_cast<uint32_t>(at(i + 2)) << 16 | static_cast<uint32_t>(at(i + 3)) << 24;
  }

 private:
  // Subtracts rather than testing i + n, which could wrap round for a huge i taken from the file.
  bool Has(std::size_t i, std::size_t n) const { return i <= size() && size() - i >= n; }
  std::string_view bytes_;
};

ImageSize Make(std::optional<int32_t> width, std::optional<int32_t> height) {
  return {width.value_or(0), height.value_or(0)};
}

ImageSize LittleEndianTiff(const Header& h) {
  const std::optional<uint32_t> o = h.LowFirst32(4);
  if (!o) return {};
  // Directory entries are 12 bytes after a 2-byte count, with the value 8 bytes in. Offset 8 thus
  // reads the second and third entries (8 + 2 + 12 + 8 = 30), other offsets the first and second.
  if (*o == 8) return Make(h.LowFirst(30), h.LowFirst(42));
  const std::size_t ifd = *o;
  return Make(h.LowFirst(ifd + 10), h.LowFirst(ifd + 22));
}

ImageSize Jpeg(const Header& h) {
  std::size_t p = 3;
  for (;;) {
    while (p + 1 < h.size() && !(h.at(p) == 0xFF && h.at(p + 1) != 0xFF)) ++p;
    if (p + 1 >= h.size()) return {};
    const uint8_t code = h.at(p + 1);
    const std::optional<int32_t> length = h.HighFirst(p + 2);
    if (code >= 0xC0 && code <= 0xC3) return Make(h.HighFirst(p + 7), h.HighFirst(p + 5));
    if (!length) return {};
    // The length counts its own two bytes but not the marker's: a marker at 20 with length 67
    // leads to 89. Each round moves p on, so the loop ends.
    p += static_cast<std::size_t>(*length) + 2;
    if (p >= h.size()) return {};
  }
}

}  // namespace

ImageSize ImageSizeOfBytes(std::string_view bytes) {
  const Header h(bytes);
  if (h.StartsWith("\x89PNG")) return Make(h.HighFirst(18), h.HighFirst(22));
  if (h.StartsWith("BM")) return Make(h.LowFirst(18), h.LowFirst(22));
  if (h.StartsWith("\xFF\xD8\xFF")) return Jpeg(h);
  if (h.StartsWith("GIF8")) return Make(h.LowFirst(6), h.LowFirst(8));
  if (h.StartsWith("8BPS")) return Make(h.HighFirst(20), h.HighFirst(16));
  // The explicit 4 keeps the zero byte, at which a plain literal would be cut to two letters.
  if (h.StartsWith(std::string_view("MM\x00\x2A", 4))) {
    return Make(h.HighFirst(30), h.HighFirst(42));
  }
  if (h.StartsWith(std::string_view("II\x2A\x00", 4))) return LittleEndianTiff(h);
  return {};
}

ImageSize GetImageSize(const std::string& file_name) {
  std::string bytes;
  try {
    bytes = platform::ReadWholeFile(file_name);
  } catch (const platform::FileError&) {
    return {};
  }
  return ImageSizeOfBytes(bytes);
}

}  // namespace kxRTF
