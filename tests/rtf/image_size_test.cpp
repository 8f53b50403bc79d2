// GetImageSize: the header fields of every picture format, and files that end early.
#include "rtf/render/image_size.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "support/temp_dir.h"

namespace kxRTF {
namespace {

// Picture headers built field by field, as the formats lay them out.
class Bytes {
 public:
  // A literal passed here becomes a view that ends at its first NUL, so bytes containing zeros
  // must come as a std::string built with its length, as in JpegStart.
  Bytes& Raw(std::string_view s) {
    b_ += s;
    return *this;
  }
  Bytes& U8(std::initializer_list<int> v) {
    // The list holds ints, so values above 0x7F such as 0x89 need no cast at the call; the cast
    // here keeps the low 8 bits.
    for (int x : v) b_ += static_cast<char>(x);
    return *this;
  }
  // Bits above the low 16 are dropped: 300 (0x012C) gives 01 2C here and 2C 01 in Le16.
  Bytes& Be16(unsigned v) { return U8({int(v >> 8 & 0xFF), int(v & 0xFF)}); }
  Bytes& Le16(unsigned v) { return U8({int(v & 0xFF), int(v >> 8 & 0xFF)}); }
  Bytes& Be32(uint32_t v) { return Be16(v >> 16).Be16(v & 0xFFFF); }
  Bytes& Le32(uint32_t v) { return Le16(v & 0xFFFF).Le16(v >> 16); }
  Bytes& Zeros(std::size_t n) {
    b_.append(n, '\0');
    return *this;
  }
  // A JPEG segment: marker, length (counting itself) and payload.
  Bytes& Segment(int code, std::string_view payload) {
    // The length counts its own two bytes but not the marker: the 64-byte kTable is written with
    // length 66, and the segment takes 68 bytes in all.
    return U8({0xFF, code}).Be16(static_cast<unsigned>(payload.size() + 2)).Raw(payload);
  }
  // A JPEG start-of-frame segment for one component.
  Bytes& Frame(int code, unsigned width, unsigned height) {
    Bytes p;
    // Height comes before width, as JPEG stores them. The payload is 1 + 2 + 2 + 4 = 9 bytes, so a
    // whole frame segment is 13 bytes; the cut-off cases count back by that number.
    p.U8({8}).Be16(height).Be16(width).U8({1, 1, 0x11, 0});
    return Segment(code, p.str());
  }
  // The reference points into this object. The builders below return std::string by value, so the
  // bytes are copied out before the temporary at the head of the chain is destroyed.
  const std::string& str() const { return b_; }
  // The first n bytes.
  std::string Cut(std::size_t n) const { return b_.substr(0, n); }

 private:
  std::string b_;
};

std::string Png(uint32_t w, uint32_t h) {
  // Signature, chunk length and chunk name take 16 bytes, so the width is at 16 to 19 and the
  // height at 20 to 23. The closing zeros stand where the chunk's checksum goes; they are not a
  // computed one.
  return Bytes()
      .U8({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})
      .Be32(13)
      .Raw("IHDR")
      .Be32(w)
      .Be32(h)
      .U8({8, 6, 0, 0, 0})
      .Be32(0)
      .str();
}
std::string Bmp(uint32_t w, uint32_t h) {
  // The width is at offset 18 and the height at 22, each four bytes, low byte first.
  return Bytes()
      .Raw("BM")
      .Le32(70)
      .Zeros(4)
      .Le32(54)
      .Le32(40)
      .Le32(w)
      .Le32(h)
      .Le16(1)
      .Le16(24)
      .Zeros(24)
      .str();
}
std::string Gif(unsigned w, unsigned h) {
  // The width is at offset 6 and the height at 8, two bytes each.
  return Bytes().Raw("GIF89a").Le16(w).Le16(h).U8({0, 0, 0}).str();
}
std::string Psd(uint32_t w, uint32_t h) {
  // The height is at offset 14 and the width at 18, so a file cut between them yields a height
  // without a width.
  return Bytes().Raw("8BPS").Be16(1).Zeros(6).Be16(3).Be32(h).Be32(w).Be16(8).Be16(3).str();
}
// A TIFF whose first directory, at offset 8, starts with NewSubfileType, then ImageWidth
// and ImageLength as SHORT values.
std::string TiffBigEndian(unsigned w, unsigned h) {
  // Each directory entry is 12 bytes: tag, type, count and a four-byte value field. A SHORT fills
  // only the first two bytes of that field, hence the Be16(0) after w and h. The entries start at
  // 10, 22 and 34, which puts the width at 30 and the height at 42.
  return Bytes()
      .Raw("MM")
      .Be16(42)
      .Be32(8)
      .Be16(3)
      .Be16(254)
      .Be16(4)
      .Be32(1)
      .Be32(0)
      .Be16(256)
      .Be16(3)
      .Be32(1)
      .Be16(w)
      .Be16(0)
      .Be16(257)
      .Be16(3)
      .Be32(1)
      .Be16(h)
      .Be16(0)
      .Be32(0)
      .str();
}
std::string TiffLittleEndianAt8(unsigned w, unsigned h) {
  return Bytes()
      .Raw("II")
      .Le16(42)
      .Le32(8)
      .Le16(3)
      .Le16(254)
      .Le16(4)
      .Le32(1)
      .Le32(0)
      .Le16(256)
      .Le16(3)
      .Le32(1)
      .Le16(w)
      .Le16(0)
      .Le16(257)
      .Le16(3)
      .Le32(1)
      .Le16(h)
      .Le16(0)
      .Le32(0)
      .str();
}
// A little-endian TIFF whose directory sits at 16, after the image data, with ImageWidth
// and ImageLength as its first entries.
std::string TiffLittleEndianAt16(unsigned w, unsigned h) {
  // The eight zeros fill offsets 8 to 15. A reader that assumed the directory at 8 would find no
  // entries there, so the case passes only if the offset in the header is followed.
  return Bytes()
      .Raw("II")
      .Le16(42)
      .Le32(16)
      .Zeros(8)
      .Le16(2)
      .Le16(256)
      .Le16(3)
      .Le32(1)
      .Le16(w)
      .Le16(0)
      .Le16(257)
      .Le16(3)
      .Le32(1)
      .Le16(h)
      .Le16(0)
      .Le32(0)
      .str();
}

Bytes JpegStart() {
  // Segment returns a reference to the temporary; std::move lets the result take over its buffer
  // before the temporary goes. The payload has zeros inside, hence the explicit length of 14.
  return std::move(
      Bytes().U8({0xFF, 0xD8}).Segment(0xE0, std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14)));
}
// None of these bytes is 0xFF, so the payload can't be mistaken for a marker.
const std::string kTable(64, '\x01');

struct Case {
  const char* what;
  std::string bytes;
  ImageSize expected;
};

TEST(ImageSizeOfBytes, ReadsTheSizeOfEveryFormat) {
  // Sizes are kept to 16 bits: 70000 gives 4464, and -480 gives 65056. In the JPEG cases the C4
  // and C5 segments must not end the search; the C5 frame says 11 x 12, so taking it would show.
  // In the last case the first segment's length of 14 covers the start of the frame, which a
  // reader that jumped over that segment would miss.
  const Case cases[] = {
      {"PNG 300 x 200", Png(300, 200), {300, 200}},
      {"PNG wider than 16 bits keeps the low 16", Png(70000, 2), {70000 & 0xFFFF, 2}},
      {"BMP", Bmp(640, 480), {640, 480}},
      {"BMP stored top-down keeps the low 16 bits",
       Bmp(16, static_cast<uint32_t>(-480)),
       {16, 0x10000 - 480}},
      {"GIF", Gif(320, 240), {320, 240}},
      {"Photoshop", Psd(1024, 768), {1024, 768}},
      {"TIFF big-endian", TiffBigEndian(500, 400), {500, 400}},
      {"TIFF little-endian at 8", TiffLittleEndianAt8(510, 410), {510, 410}},
      {"TIFF little-endian elsewhere", TiffLittleEndianAt16(520, 420), {520, 420}},
      {"JPEG baseline C0",
       JpegStart().Segment(0xDB, kTable).Frame(0xC0, 800, 600).Segment(0xDA, "x").str(),
       {800, 600}},
      {"JPEG C1", JpegStart().Frame(0xC1, 81, 61).str(), {81, 61}},
      {"JPEG progressive C2",
       JpegStart().Segment(0xDB, kTable).Frame(0xC2, 640, 427).str(),
       {640, 427}},
      {"JPEG C3", JpegStart().Frame(0xC3, 83, 63).str(), {83, 63}},
      {"JPEG Huffman table C4 before C0",
       JpegStart().Segment(0xC4, std::string(28, '\x02')).Frame(0xC0, 1024, 768).str(),
       {1024, 768}},
      {"JPEG C5 frame is passed over",
       JpegStart().Frame(0xC5, 11, 12).Frame(0xC0, 30, 40).str(),
       {30, 40}},
      {"JPEG fill bytes before a marker",
       JpegStart().U8({0xFF, 0xFF, 0xFF}).Frame(0xC0, 7, 9).str(),
       {7, 9}},
      {"JPEG a frame marker in the first segment's payload is found by the scan",
       Bytes().U8({0xFF, 0xD8, 0xFF, 0xE1}).Be16(14).Frame(0xC0, 5, 6).str(),
       {5, 6}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ImageSizeOfBytes(c.bytes), c.expected) << c.what;
  }
}

TEST(ImageSizeOfBytes, ShortOrUnknownFilesGiveWhatWasFound) {
  const std::string jpeg = JpegStart().Segment(0xDB, kTable).Frame(0xC0, 800, 600).str();
  // Counted from here, the marker is at 0, the length at 2, the precision at 4, the height at 5
  // and the width at 7. So frame + 3 cuts the length in half, + 7 keeps the whole height, and + 8
  // adds one byte of the width.
  const std::size_t frame = jpeg.size() - 13;  // where FF C0 stands
  // The offset is 16 below 2^32, so adding a field position to it in 32 bits could wrap round to
  // the start of the file and pass a bounds check.
  const std::string big_tiff_offset = Bytes().Raw("II").Le16(42).Le32(0xFFFFFFF0u).Zeros(40).str();
  // A field counts only when all its bytes are there; otherwise it stays 0 while the other keeps
  // its value. The BMP cut at 23 still holds the first height byte, 0xE0, yet the height must be 0
  // and not 224.
  const Case cases[] = {
      {"empty", "", {0, 0}},
      {"three bytes of PNG", "\x89PN", {0, 0}},
      {"unknown format", "RIFF\x10\0\0\0WEBPVP8 ", {0, 0}},
      {"PNG cut after the width", Png(300, 200).substr(0, 21), {300, 0}},
      {"PNG cut inside the width", Png(300, 200).substr(0, 19), {0, 0}},
      {"BMP cut before the height", Bmp(640, 480).substr(0, 23), {640, 0}},
      {"GIF cut after the width", Gif(320, 240).substr(0, 8), {320, 0}},
      {"Photoshop cut before the width", Psd(1024, 768).substr(0, 20), {0, 768}},
      {"TIFF big-endian cut", TiffBigEndian(500, 400).substr(0, 40), {500, 0}},
      {"TIFF little-endian without its offset", std::string("II\x2A\0\x08", 5), {0, 0}},
      {"TIFF little-endian offset past the end", big_tiff_offset, {0, 0}},
      {"JPEG ending before any frame", JpegStart().Segment(0xDB, kTable).str(), {0, 0}},
      {"JPEG ending inside a segment length", jpeg.substr(0, frame + 3), {0, 0}},
      {"JPEG frame cut after the height", jpeg.substr(0, frame + 7), {0, 600}},
      {"JPEG frame cut inside the width", jpeg.substr(0, frame + 8), {0, 600}},
      {"JPEG segment length past the end",
       Bytes().U8({0xFF, 0xD8, 0xFF, 0xE0}).Be16(0xFFFF).Zeros(4).str(),
       {0, 0}},
      {"JPEG of only its start", "\xFF\xD8\xFF", {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ImageSizeOfBytes(c.bytes), c.expected) << c.what;
  }
}

TEST(GetImageSize, ReadsTheFileAndGivesZeroForAMissingOne) {
  testing_support::TempDir dir;
  // The parentheses around ImageSize{...} keep the preprocessor from splitting the macro argument
  // at the comma.
  EXPECT_EQ(GetImageSize(dir.Write("p.png", Png(300, 200))), (ImageSize{300, 200}));
  EXPECT_EQ(GetImageSize(dir.File("missing.png")), (ImageSize{0, 0}));
  // The path of a directory exists but can't be read as a file. It gives zeros like a missing
  // file, where FileToHex throws for both.
  EXPECT_EQ(GetImageSize(dir.path().string()), (ImageSize{0, 0}));
}

TEST(MakeWord, IsLowPlusHighTimes256) {
  // 0x2C is 44, and 44 + 1 * 256 = 300. The 0xFF pair checks that high bytes are not taken as
  // negative.
  EXPECT_EQ(MakeWord(0x2C, 0x01), 300);
  EXPECT_EQ(MakeWord(0xFF, 0xFF), 65535);
  EXPECT_EQ(MakeWord(0, 0), 0);
}

}  // namespace
}  // namespace kxRTF
