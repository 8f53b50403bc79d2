// The RTF words of the kxRTF enumerations. Each mapping takes any 32-bit value; a value
// without an entry gives the mapping's default, as noted per function. The words are
// static text; nothing is allocated.
#pragma once

#include <cstdint>
#include <string_view>

namespace kxRTF::words {

// Alignment of runs, pictures and cell content: "\ql" by default.
std::string_view Alignment(int32_t align_type);
// Alignment of the header and the footer: "\qc" by default (0 centres).
std::string_view HeaderAlignment(int32_t align_type);
// Position of the page-number frame: "\posxr" by default.
std::string_view PageNumberPosition(int32_t align_type);
// Underline kind for a non-zero UnderLineTypeEnum: "\ulnone" by default.
std::string_view Underline(int32_t underline_type);
// Character shading pattern: "" for 0 and for values without an entry.
std::string_view CharPattern(int32_t pat_type);
// Cell shading pattern: "" for 0, "\clshdrawnil" for values without an entry.
std::string_view CellPattern(int32_t pat_type);
// Border line style of cells, rows and the page: "\brdrs" by default.
std::string_view BorderStyle(int32_t border_style);
// Vertical alignment of a cell: "\clvertalt" by default.
std::string_view VerticalAlignment(int32_t align_v_type);
// Row alignment: "\trql" by default.
std::string_view RowAlignment(int32_t row_align_type);
// Drawing direction: "\vertsect" for 1, "\horzsect" otherwise.
std::string_view DrawingDirection(int32_t direction);
// The bullet of a bulleted list item (ListType 9 to 15) as a code page byte escape;
// "" for any other value.
std::string_view ListBullet(int32_t list_type);

// Paper width and height in twips of a PaperSizeEnum; 11906 x 16838 by default.
struct PaperSize {
  int32_t width;
  int32_t height;
};
PaperSize Paper(int32_t paper_size);

}  // namespace kxRTF::words
