// Display width of a text for sizing grid columns. Internal to VSFlexGrid.
#pragma once

#include <string_view>

namespace platform::grid_detail {

// Width in character cells: wide East Asian characters (CJK ideographs, kana, hangul,
// full-width forms and punctuation) count 2, every other character 1.
int DisplayCells(std::string_view utf8);

}  // namespace platform::grid_detail
