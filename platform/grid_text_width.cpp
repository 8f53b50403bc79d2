#include "platform/grid_text_width.h"

#include <algorithm>

#include "platform/utf8.h"

namespace platform::grid_detail {
namespace {

bool IsWide(char32_t cp) {
  return (cp >= 0x1100 && cp <= 0x115F) ||  // hangul jamo
         (cp >= 0x2E80 && cp <= 0xA4CF) ||  // CJK radicals .. yi, CJK punctuation, kana
         (cp >= 0xAC00 && cp <= 0xD7A3) ||  // hangul syllables
         (cp >= 0xF900 && cp <= 0xFAFF) ||  // CJK compatibility ideographs
         (cp >= 0xFE30 && cp <= 0xFE4F) ||  // CJK compatibility forms
         (cp >= 0xFF00 && cp <= 0xFF60) ||  // full-width forms
         (cp >= 0xFFE0 && cp <= 0xFFE6) ||  // full-width signs
         (cp >= 0x20000 && cp <= 0x3FFFD);  // supplementary ideographs
}

}  // namespace

int DisplayCells(std::string_view s) {
  // ASCII text (account codes) needs no decoding: one cell a byte.
  if (std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return static_cast<int>(s.size());
  int cells = 0;
  for (char32_t cp : CodePoints(s)) cells += IsWide(cp) ? 2 : 1;
  return cells;
}

}  // namespace platform::grid_detail
