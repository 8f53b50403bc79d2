/*
 * Converts UTF-8 to code page 936 through a process-wide table indexed by BMP code point. The
 * first lookup fills that table from iconv; later lookups only read it. Text conversion copies
 * ASCII directly, decodes other characters with NextUtf8 and looks them up with Cp936Encode. What
 * has no form goes to the caller's fallback or becomes a question mark.
 */
#include "platform/cp936.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace platform {
namespace {

// Table entry of a BMP character: 0x00-0xFF one byte, 0x8140-0xFEFE two bytes
// (lead << 8 | trail), kNone no form. 0xFFFF is no valid code (trail 0xFF is unused).
constexpr std::uint16_t kNone = kCp936None;
using Table = std::array<std::uint16_t, 0x10000>;

iconv_t OpenConverter() {
  for (const char* name : {"CP936", "GBK"}) {
    iconv_t cd = iconv_open(name, "UTF-32LE");
    if (cd != reinterpret_cast<iconv_t>(-1)) return cd;
  }
  throw std::runtime_error("code page 936 converter is not available (iconv CP936/GBK)");
}

// One iconv call per BMP code point, made once for the life of the process.
std::unique_ptr<Table> BuildTable() {
  auto table = std::make_unique<Table>();
  table->fill(kNone);
  iconv_t cd = OpenConverter();
  for (std::uint32_t cp = 0; cp < 0x10000; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;  // surrogates are no characters
    // Low byte first, as UTF-32LE demands; the upper two bytes are zero for every BMP code point.
    unsigned char in[4] = {static_cast<unsigned char>(cp), static_cast<unsigned char>(cp >> 8), 0,
                           0};
    unsigned char out[8];
    char* inp = reinterpret_cast<char*>(in);
    char* outp = reinterpret_cast<char*>(out);
    std::size_t inleft = sizeof in, outleft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // reset the shift state
    // A character iconv rejects keeps the kNone that fill gave it.
    if (iconv(cd, &inp, &inleft, &outp, &outleft) == static_cast<std::size_t>(-1)) continue;
    std::size_t n = sizeof out - outleft;
    if (n == 1) (*table)[cp] = out[0];
    if (n == 2) (*table)[cp] = static_cast<std::uint16_t>(out[0] << 8 | out[1]);
  }
  iconv_close(cd);
  return table;
}

const Table& TheTable() {
  // If BuildTable throws, the static stays uninitialized and the next call tries again.
  static const std::unique_ptr<Table> table = BuildTable();  // thread-safe, once
  return *table;
}

}  // namespace

const std::uint16_t* Cp936Table() { return TheTable().data(); }

Cp936Bytes Cp936Encode(char32_t code_point) {
  Cp936Bytes r;
  // The table has 0x10000 entries, so this check also keeps the index in range.
  if (code_point >= 0x10000) return r;
  std::uint16_t e = TheTable()[code_point];
  if (e == kNone) return r;
  if (e < 0x100) {
    r.count = 1;
    r.byte[0] = static_cast<unsigned char>(e);
  } else {
    r.count = 2;
    r.byte[0] = static_cast<unsigned char>(e >> 8);
    r.byte[1] = static_cast<unsigned char>(e & 0xFF);
  }
  return r;
}

char32_t NextUtf8(std::string_view s, std::size_t& pos) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  int len = b0 >= 0xF0 && b0 <= 0xF4 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 && b0 < 0xE0 ? 2 : 0;
  if (len == 0 || pos + len > s.size()) {
    ++pos;
    return 0xFFFD;
  }
  // The mask strips the length bits of the lead byte. For E4 B8 AD, len is 3 and cp goes 0x4,
  // 0x138, 0x4E2D.
  char32_t cp = b0 & (0x7F >> len);
  for (int i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(s[pos + i]);
    if ((b & 0xC0) != 0x80) {
      // Stepping one byte lets the byte that broke the sequence be read afresh: E4 41 42 yields
      // U+FFFD, then A and B.
      ++pos;
      return 0xFFFD;
    }
    cp = cp << 6 | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are invalid.
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return 0xFFFD;
  }
  pos += len;
  return cp;
}

std::string Utf8ToCp936(std::string_view utf8, const Cp936Fallback& fallback) {
  std::string out;
  // Without a fallback the result is never longer than the input, since a two-byte form comes from
  // at least two UTF-8 bytes.
  out.reserve(utf8.size());
  AppendUtf8AsCp936(out, utf8, fallback);
  return out;
}

void AppendUtf8AsCp936(std::string& out, std::string_view utf8, const Cp936Fallback& fallback) {
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    if (static_cast<unsigned char>(utf8[pos]) < 0x80) {  // ASCII is the same in both
      out.push_back(utf8[pos++]);
      continue;
    }
    const std::size_t start = pos;
    const char32_t cp = NextUtf8(utf8, pos);
    // A genuine U+FFFD in the text takes three bytes, so a one-byte step marks a decoding error.
    const bool invalid = cp == 0xFFFD && pos == start + 1;
    const Cp936Bytes b = invalid ? Cp936Bytes{} : Cp936Encode(cp);
    if (b.count > 0) {
      out.append(reinterpret_cast<const char*>(b.byte), b.count);
    } else if (fallback) {
      fallback(cp, out);
    } else {
      out.push_back('?');
    }
  }
}

}  // namespace platform
