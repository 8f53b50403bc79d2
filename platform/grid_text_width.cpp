#include "platform/grid_text_width.h"

#include <cstdint>

namespace platform::grid_detail {
namespace {

bool IsWide(std::uint32_t cp) {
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
  int cells = 0;
  for (std::size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    std::size_t len = c < 0x80           ? 1
                      : (c >> 5) == 0x6  ? 2
                      : (c >> 4) == 0xE  ? 3
                      : (c >> 3) == 0x1E ? 4
                                         : 1;
    if (i + len > s.size()) len = 1;
    std::uint32_t cp = len == 1 ? c : c & (0x7F >> len);
    for (std::size_t k = 1; k < len; ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    cells += IsWide(cp) ? 2 : 1;
    i += len;
  }
  return cells;
}

}  // namespace platform::grid_detail
