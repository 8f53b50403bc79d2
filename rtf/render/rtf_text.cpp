#include "rtf/render/rtf_text.h"

#include <charconv>

#include "platform/cp936.h"

namespace kxRTF {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// Writes "\'hh" for one byte at p; returns the position after it.
char* PutByteEscape(char* p, unsigned char b) {
  p[0] = '\\';
  p[1] = '\'';
  p[2] = kHex[b >> 4];
  p[3] = kHex[b & 0xF];
  return p + 4;
}

char* PutText(char* p, std::string_view s) {
  for (char c : s) *p++ = c;
  return p;
}

// One input byte grows to at most 5 output bytes ("\tab ", or 3 bytes of a character
// to 8 of two escapes, or a 2-byte character to 8 = 4 per byte).
constexpr std::size_t kMaxGrowth = 5;

}  // namespace

void AppendTextToRTF(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  out.resize(start + text.size() * kMaxGrowth);
  char* p = out.data() + start;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (static_cast<unsigned char>(c) >= 0x80) {
      const std::size_t from = i;
      const char32_t cp = platform::NextUtf8(text, i);
      const platform::Cp936Bytes b =
          (cp == 0xFFFD && i == from + 1) ? platform::Cp936Bytes{} : platform::Cp936Encode(cp);
      if (b.count == 2) {
        p = PutByteEscape(PutByteEscape(p, b.byte[0]), b.byte[1]);
      } else {
        p = PutText(p, text.substr(from, i - from));
      }
      continue;
    }
    ++i;
    switch (c) {
      case '\\':
      case '{':
      case '}':
        *p++ = '\\';
        *p++ = c;
        break;
      case '\t':
        p = PutText(p, "\\tab ");
        break;
      case '\r':
        if (i < text.size() && text[i] == '\n') {
          p = PutText(p, "\\par ");
          ++i;
        } else {
          *p++ = c;
        }
        break;
      default:
        *p++ = c;
    }
  }
  out.resize(static_cast<std::size_t>(p - out.data()));
}

std::string TextToRTF(std::string_view text) {
  std::string out;
  AppendTextToRTF(out, text);
  return out;
}

void AppendNumber(std::string& out, int64_t n) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, n);
  out.append(buf, r.ptr);
}

void AppendUnicodeEscape(char32_t cp, std::string& out) {
  auto escape = [&out](int32_t unit) {
    AppendWord(out, "\\u", static_cast<int16_t>(unit));
    out += "??";
  };
  if (cp >= 0x10000) {
    escape(static_cast<int32_t>(0xD800 + ((cp - 0x10000) >> 10)));
    escape(static_cast<int32_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
  } else {
    escape(static_cast<int32_t>(cp));
  }
}

}  // namespace kxRTF
