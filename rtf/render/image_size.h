// GetImageSize: the pixel size of a picture, read from the size fields of its header.
//
// Formats, told by the first bytes: PNG (89 50 4E 47), BMP ("BM"), JPEG (FF D8 FF), GIF
// ("GIF8"), Photoshop ("8BPS"), TIFF big-endian ("MM" 00 2A) and little-endian ("II" 2A 00).
// Where a format keeps a size in 32 bits only its low 16 bits are read. Anything else is
// 0 x 0. Nothing is read past the end: a field whose bytes lie beyond the end stays 0, so a
// short or malformed file gives the values found so far.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kxRTF {

// A size in pixels.
struct ImageSize {
  int32_t Width = 0;
  int32_t Height = 0;
  friend bool operator==(const ImageSize&, const ImageSize&) = default;
};

// low + high * 256.
constexpr int32_t MakeWord(uint8_t low, uint8_t high) { return low + high * 256; }

// The size the header in `bytes` gives:
// - PNG: width bytes 18-19, height bytes 22-23, high byte first.
// - BMP: width bytes 18-19, height bytes 22-23, low byte first.
// - GIF: width bytes 6-7, height bytes 8-9, low byte first.
// - Photoshop: width bytes 20-21, height bytes 16-17, high byte first.
// - TIFF big-endian: width bytes 30-31, height bytes 42-43, high byte first.
// - TIFF little-endian, o the 32-bit number at bytes 4-7 (low byte first): when o is 8,
//   width bytes 30-31 and height bytes 42-43, else width bytes o+10 and o+11 and height
//   bytes o+22 and o+23, low byte first.
// - JPEG: from position 3, the next byte FF that is followed by a byte other than FF is a
//   marker with code c (the next byte) and length n (the two bytes after, high first). For
//   c = C0 to C3 (a start of frame), height is bytes p+5 and p+6, width bytes p+7 and p+8,
//   high byte first; any other marker is skipped to p + n + 2 and the search goes on. A
//   file that ends before a start of frame gives 0 x 0.
ImageSize ImageSizeOfBytes(std::string_view bytes);

// ImageSizeOfBytes of the file's content; 0 x 0 when the file is missing or unreadable.
ImageSize GetImageSize(const std::string& file_name);

}  // namespace kxRTF
