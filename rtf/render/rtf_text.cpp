#include "rtf/render/rtf_text.h"

#include <array>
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

// ASCII bytes that TextToRTF copies unchanged: all but \\ { } tab and CR.
constexpr auto kPlain = [] {
  std::array<bool, 256> plain{};
  for (int b = 0; b < 0x80; ++b)
    plain[b] = b != '\\' && b != '{' && b != '}' && b != '\t' && b != '\r';
  return plain;
}();

// The most one input character adds to the output: two byte escapes.
constexpr std::size_t kMostPerCharacter = 8;

// The code page 936 entry (see platform::Cp936Table) of the character at text[i], which
// starts with a byte >= 0x80; moves i past it. Invalid sequences and characters beyond the
// BMP have no form.
std::uint16_t EncodeAt(std::string_view text, std::size_t& i, const std::uint16_t* table) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  if (b0 >= 0xE0 && b0 < 0xF0 && i + 2 < text.size()) {  // the common case: 3 bytes
    const auto b1 = static_cast<unsigned char>(text[i + 1]);
    const auto b2 = static_cast<unsigned char>(text[i + 2]);
    const char32_t cp = (b0 & 0x0Fu) << 12 | (b1 & 0x3Fu) << 6 | (b2 & 0x3Fu);
    if ((b1 & 0xC0) == 0x80 && (b2 & 0xC0) == 0x80 && cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
      i += 3;
      return table[cp];
    }
  }
  const std::size_t from = i;
  const char32_t cp = platform::NextUtf8(text, i);
  if ((cp == 0xFFFD && i == from + 1) || cp >= 0x10000) return platform::kCp936None;
  return table[cp];
}

}  // namespace

void AppendTextToRTF(std::string& out, std::string_view text) {
  const std::size_t start = out.size();
  // Room for twice the input, grown by twice the rest when a character might not fit.
  out.resize(start + text.size() * 2 + kMostPerCharacter);
  char* p = out.data() + start;
  char* end = out.data() + out.size();
  const std::uint16_t* table = platform::Cp936Table();
  std::size_t i = 0;
  while (i < text.size()) {
    if (static_cast<std::size_t>(end - p) < kMostPerCharacter) {
      const std::size_t used = static_cast<std::size_t>(p - out.data());
      out.resize(out.size() + (text.size() - i) * 2 + kMostPerCharacter);
      p = out.data() + used;
      end = out.data() + out.size();
    }
    // A run of ASCII that stays as it is, copied while there is room.
    while (i < text.size() && p < end && kPlain[static_cast<unsigned char>(text[i])])
      *p++ = text[i++];
    if (i == text.size()) break;
    if (static_cast<std::size_t>(end - p) < kMostPerCharacter) continue;  // grow first
    const char c = text[i];
    if (static_cast<unsigned char>(c) >= 0x80) {
      const std::size_t from = i;
      const std::uint16_t e = EncodeAt(text, i, table);
      if (e != platform::kCp936None && e > 0xFF) {  // two bytes
        p = PutByteEscape(PutByteEscape(p, static_cast<unsigned char>(e >> 8)),
                          static_cast<unsigned char>(e & 0xFF));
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
