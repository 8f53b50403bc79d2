/*
 * Converts between UTF-8 text and code points. CodePoints checks that a sequence is complete and
 * falls back to single bytes where it is not; Utf8Of builds the bytes for one code point.
 */
#include "platform/utf8.h"

namespace platform {
namespace {

// Number of continuation bytes after lead byte c, or -1 when c does not start a sequence.
int Continuations(unsigned char c) {
  if (c < 0x80) return 0;
  if ((c >> 5) == 0x6) return 1;
  if ((c >> 4) == 0xE) return 2;
  if ((c >> 3) == 0x1E) return 3;
  return -1;
}

}  // namespace

std::vector<char32_t> CodePoints(std::string_view s) {
  std::vector<char32_t> out;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const int n = Continuations(lead);
    // Checks that the last byte of the sequence is inside the text before the loop reads it.
    bool ok = n >= 0 && i + static_cast<std::size_t>(n) < s.size();
    // The mask removes the length marker of the lead byte: 0x1F, 0x0F and 0x07 for one, two and
    // three continuation bytes.
    char32_t cp = n <= 0 ? lead : static_cast<char32_t>(lead & (0x3F >> n));
    for (int k = 1; ok && k <= n; ++k) {
      const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      ok = (b >> 6) == 0x2;
      // Each continuation byte adds six bits: E7 A7 91 goes from 0x7 to 0x1E7 to 0x79D1, which is
      // 科.
      cp = (cp << 6) | (b & 0x3F);
    }
    if (ok) {
      out.push_back(cp);
      i += static_cast<std::size_t>(n) + 1;
    } else {
      out.push_back(lead);
      // Advances one byte only, so the bytes after a broken lead are examined afresh.
      ++i;
    }
  }
  return out;
}

std::string Utf8Of(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp <= 0x10FFFF) {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

}  // namespace platform
