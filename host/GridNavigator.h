// host::GridNavigator — record moves, search and filter over the data rows of a grid
// (FixedRows .. Rows-1) for the host's record and search commands.
//
// A row is "shown" when no collapsed node above it hides it. Bringing a row into view
// expands the nodes above it and scrolls (TopRow) when it is not on screen. The text of
// a row in a column is the cell's text (Value::ToText); a row matches a search text when
// that text contains it (byte-exact, so letter case counts). The user is asked through
// the platform input box. Columns must lie inside the grid (else std::out_of_range from
// the grid). A service: one per UI thread, stateless.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {
class VSFlexGrid;
}

namespace host {

class GridNavigator {
 public:
  // Find's mode: ask the user for the text, offering `text` as the default answer.
  static constexpr int32_t kAskUser = 1;
  // Texts of the input boxes.
  static constexpr std::string_view kFindPrompt = "请输入要查找的内容：";
  static constexpr std::string_view kFilterPrompt = "请输入要筛选的内容：";
  static constexpr std::string_view kFindTitle = "查找";
  static constexpr std::string_view kFilterTitle = "筛选";

  // Searches column col for text, from the data row after `row` down to the last row (no
  // wrap-around). With mode kAskUser the user is asked first, `text` being the default
  // answer; a cancelled or empty answer searches nothing and changes nothing. Otherwise
  // text is searched as it is. The text searched is written back into `text`; the row
  // found is made current, brought into view and written back into `row`. Returns true
  // when a row was found; false leaves `row` and the grid as they were. An empty text
  // finds nothing.
  bool Find(platform::VSFlexGrid& grid, int32_t col, int32_t mode, int32_t& row,
            std::string& text) const;
  // Find without asking: the next match after `row` (passed by value) is made current
  // and brought into view; text is written back unchanged. Returns true when found.
  bool FindNext(platform::VSFlexGrid& grid, int32_t col, int32_t row, std::string& text) const;
  // Asks the user for a text, then shows only the branches that hold a match in column
  // col: every node is collapsed, the nodes above each matching row are expanded, and
  // the first matching row becomes current and is brought into view. Top-level rows stay
  // shown (the grid hides rows only below collapsed nodes). A cancelled or empty answer
  // changes nothing. Returns true when some row matched.
  bool Filter(platform::VSFlexGrid& grid, int32_t col) const;

  // Make the first, previous, next or last shown data row current and bring it into
  // view. Return true when the current row changed; false when there is no such row
  // (no data rows, already at the first or last one).
  bool MoveFirst(platform::VSFlexGrid& grid) const;
  bool MovePrevious(platform::VSFlexGrid& grid) const;
  bool MoveNext(platform::VSFlexGrid& grid) const;
  bool MoveLast(platform::VSFlexGrid& grid) const;
};

}  // namespace host
