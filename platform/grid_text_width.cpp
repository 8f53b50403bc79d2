#include "platform/grid_text_width.h"

#include <algorithm>

#include "platform/utf8.h"
#include "platform/wide_character.h"

namespace platform::grid_detail {

int DisplayCells(std::string_view s) {
  // ASCII text (account codes) needs no decoding: one cell a byte.
  if (std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return static_cast<int>(s.size());
  int cells = 0;
  for (char32_t cp : CodePoints(s)) cells += IsWideCharacter(cp) ? 2 : 1;
  return cells;
}

}  // namespace platform::grid_detail
