// platform::VSFlexGrid — a headless grid with outline (tree) support.
//
// The grid holds Rows() x Cols() cells of Value; the first FixedRows() rows and FixedCols()
// columns are fixed (captions), the rest are data rows. One cell is current (Row(), Col()).
//
// Outline: a data row marked IsSubtotal is an outline node with the level RowOutlineLevel.
//   - The parent of a node is the nearest earlier node with a lower level (levels may skip:
//     a level-3 node right after a level-1 node is its child).
//   - A node's descendants are the rows after it down to the next node whose level is not
//     greater than its own; its children are the descendant nodes whose parent it is.
//   - A data row that is not a node belongs to the nearest earlier node (it is hidden with
//     it) but has no parent, children or siblings of its own; its level is ignored.
//   - A node is expanded or collapsed; a row is hidden (RowHidden) while any node above it
//     is collapsed. Fixed rows are never nodes and never hidden.
//
// Errors: a row or column outside the grid throws std::out_of_range, an unknown code (sort,
// aggregate, node relation) throws std::invalid_argument; nothing is changed then.
//
// Events: Changed (Control) once after every call that changes what the grid shows
// (cells, rows, columns, formats, outline, current cell, settings), before the event
// about it; RowColChange whenever Row or Col takes another value (by program, by a user
// action, or because rows were removed) or the current row itself is removed; Click,
// DblClick and MouseDown only from the User* actions, which do what a user's mouse does
// and, like every user action, are lost while the grid is not Reachable().
//
// Cost: cell, format and node reads and writes are O(1) or O(depth of the tree); FindRow is
// O(log n) through an index per searched column, built on the first search of the column
// and kept current under writes and removals (rebuilt lazily after Sort and LoadArray);
// removals, Sort and LoadArray are linear (Sort n log n). Not thread-safe.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "platform/Control.h"
#include "platform/Event.h"
#include "platform/Value.h"
#include "platform/ValueArray.h"
#include "platform/grid_find_index.h"
#include "platform/grid_row.h"
#include "platform/grid_tree.h"

namespace platform {

class VSFlexGrid;

// A light handle to the outline node at one row. It stays valid while the grid's rows do
// not move (no removal, sort or load in between).
class VSFlexNode {
 public:
  int Row() const { return row_; }
  // Expanded (true) or collapsed. Collapsing hides every descendant row.
  bool Expanded() const;
  void Expanded(bool v);
  // Number of child nodes.
  int Children() const;

 private:
  friend class VSFlexGrid;
  VSFlexNode(VSFlexGrid& grid, int row) : grid_(&grid), row_(row) {}
  VSFlexGrid* grid_;
  int row_;
};

class VSFlexGrid : public Control {
 public:
  using Color = platform::Color;  // BGR, or a system colour (0x800000nn)

  // Codes of GetNodeRow.
  enum NodeRelation : int {
    NodeParent = 1,
    NodeFirstChild = 2,
    NodeLastChild = 3,
    NodeFirstSibling = 4,
    NodeLastSibling = 5,
    NodeNextSibling = 6,
    NodePreviousSibling = 7,
  };
  // The code of Sort: data rows by the text of column Col, ascending, byte order, stable.
  static constexpr int SortStringAscending = 7;
  // The code of Aggregate: the maximum numeric value.
  static constexpr int AggregateMax = 6;
  // Alignment codes used by the control (0-9 are stored as given).
  static constexpr int AlignLeftCenter = 1;
  static constexpr int AlignCenterCenter = 4;
  static constexpr int AlignGeneral = 9;
  // Sizes used when nothing else is set, in twips.
  static constexpr int DefaultRowHeight = 240;
  static constexpr int DefaultColWidth = 960;

  // A new grid has 50 rows, 10 columns, one fixed row and one fixed column, cell (1, 1)
  // current, every node expanded.
  explicit VSFlexGrid(std::string name = "VS", int index = -1);
  ~VSFlexGrid() override;

  // ---- size and current cell ----
  int Rows() const { return static_cast<int>(rows_.size()); }
  // Grows with empty rows or drops rows at the end; FixedRows, Row and TopRow are kept
  // inside. REQUIRES: n >= 0 (else std::out_of_range).
  void Rows(int n);
  int Cols() const { return static_cast<int>(cols_.size()); }
  // Grows with empty columns or drops columns at the right. REQUIRES: n >= 0.
  void Cols(int n);
  int FixedRows() const { return fixed_rows_; }
  // Rows grows to at least n. REQUIRES: n >= 0.
  void FixedRows(int n);
  int FixedCols() const { return fixed_cols_; }
  // Cols grows to at least n. REQUIRES: n >= 0.
  void FixedCols(int n);
  // The current row, -1 only when the grid has no rows. The caption row may be current.
  int Row() const { return row_; }
  // REQUIRES: 0 <= r < Rows(). Raises RowColChange when the row changes.
  void Row(int r);
  int Col() const { return col_; }
  // REQUIRES: 0 <= c < Cols(). Raises RowColChange when the column changes.
  void Col(int c);
  // First data row shown below the fixed rows. Written values are kept between FixedRows
  // and the last row.
  int TopRow() const { return top_row_; }
  void TopRow(int r);

  // ---- cells ----
  const Value& Cell(int row, int col) const;
  void Cell(int row, int col, Value v);
  // The cell's Value as text (Value::ToText).
  std::string TextMatrix(int row, int col) const;
  void TextMatrix(int row, int col, std::string_view text);

  // ---- columns ----
  bool ColHidden(int col) const;
  void ColHidden(int col, bool hidden);
  // Width in twips; DefaultColWidth until set. A negative width restores the default.
  int ColWidth(int col) const;
  void ColWidth(int col, int twips);
  // AlignGeneral until set.
  int ColAlignment(int col) const;
  void ColAlignment(int col, int alignment);

  // ---- cell formats; a range is r1..r2 x c1..c2, inclusive, in either order ----
  // The cell's own alignment, or its column's when it has none.
  int CellAlignment(int row, int col) const;
  void CellAlignment(int r1, int c1, int r2, int c2, int alignment);
  // The cell's own back colour, 0 when it has none (the grid's BackColor shows).
  Color CellBackColor(int row, int col) const;
  void CellBackColor(int r1, int c1, int r2, int c2, Color color);
  bool CellFontBold(int row, int col) const;
  void CellFontBold(int row, int col, bool bold);

  // ---- outline ----
  int RowOutlineLevel(int row) const;
  void RowOutlineLevel(int row, int level);
  bool IsSubtotal(int row) const;
  void IsSubtotal(int row, bool subtotal);
  // level < 0: expands every node; level >= 0: expands the nodes whose level is below
  // `level` and collapses those at `level` and deeper.
  void Outline(int level);
  // The node at `row`, or nullopt when the row is not an outline node.
  std::optional<VSFlexNode> GetNode(int row);
  // The row of the node related to the node at `row` (NodeRelation), or -1 when there is
  // none or `row` is not a node. Unknown codes throw std::invalid_argument.
  int GetNodeRow(int row, int which) const;
  // True while a collapsed node above the row hides it.
  bool RowHidden(int row) const;
  // Height of a row in twips: the larger of RowHeightMin and DefaultRowHeight.
  int RowHeight(int row) const;
  // True when the row is not hidden and is on screen: a fixed row, or a data row at or
  // after TopRow that starts within Height() below the fixed rows (partly shown counts).
  bool RowIsVisible(int row) const;

  // ---- rows ----
  // Removes one row; rows below move up.
  void RemoveItem(int row);
  // Removes the row and all its descendants (just the row when it is not a node).
  void RemoveNode(int row);
  // how 0 does nothing; SortStringAscending orders the data rows by the text of column Col
  // (stable, byte order, which for UTF-8 is code-point order). Rows keep their cells,
  // formats, outline levels and node states; Row keeps its number.
  void Sort(int how);
  // Moves data row `from` to position `to`, the rows between moving up or down by one: the
  // row keeps its cells, formats, outline level and node state, Row keeps its number (as
  // in Sort). Linear in the distance moved; the find indexes stay current. REQUIRES: both
  // are data rows (else std::out_of_range).
  void MoveRow(int from, int to);
  // The first data row at or after start_row (FixedRows when start_row is below it) whose
  // cell in `col` has exactly the text of `value` (TextMatrix, byte for byte), or -1.
  int FindRow(const Value& value, int start_row = -1, int col = 0) const;
  // Takes the array's cells over without copying them: array column c, row r goes to
  // column FixedCols + c, row FixedRows + r. Rows and Cols grow to fit; cells outside the
  // array keep their values. The array is left with no rows.
  void LoadArray(ValueArray&& array);
  // AggregateMax: the largest numeric value (Value::ToNumber; empty cells count 0) in the
  // range. Other codes throw std::invalid_argument.
  double Aggregate(int function, int r1, int c1, int r2, int c2) const;
  // Sets ColWidth from the widest text in the column (wide CJK characters count double;
  // the outline column adds the indent of each row's level).
  void AutoSize(int col);
  // The ColWidth that AutoSize(col) would set if `row` were the column's only row.
  int AutoSizeWidth(int row, int col) const;
  // A number that changes whenever rows, cells, cell formats, outline levels or node marks,
  // or columns change; expanding or collapsing, the current cell, scrolling and the plain
  // settings leave it as it is. Lets a client tell that nothing it derived the grid's
  // content from was touched since it last looked.
  std::uint64_t ContentRevision() const { return revision_; }

  // ---- plain settings, stored as given ----
  int RowHeightMin() const { return row_height_min_; }
  void RowHeightMin(int twips) { Assign(row_height_min_, twips); }
  Color BackColor() const { return back_color_; }
  void BackColor(Color c) { Assign(back_color_, c); }
  Color BackColorBkg() const { return back_color_bkg_; }
  void BackColorBkg(Color c) { Assign(back_color_bkg_, c); }
  Color SheetBorder() const { return sheet_border_; }
  void SheetBorder(Color c) { Assign(sheet_border_, c); }
  Color BackColorSel() const { return back_color_sel_; }
  void BackColorSel(Color c) { Assign(back_color_sel_, c); }
  Color ForeColorSel() const { return fore_color_sel_; }
  void ForeColorSel(Color c) { Assign(fore_color_sel_, c); }
  int AllowUserResizing() const { return allow_user_resizing_; }
  void AllowUserResizing(int v) { Assign(allow_user_resizing_, v); }
  int SelectionMode() const { return selection_mode_; }
  void SelectionMode(int v) { Assign(selection_mode_, v); }
  int OutlineCol() const { return outline_col_; }
  void OutlineCol(int v) { Assign(outline_col_, v); }
  int OutlineBar() const { return outline_bar_; }
  void OutlineBar(int v) { Assign(outline_bar_, v); }
  bool AllowSelection() const { return allow_selection_; }
  void AllowSelection(bool v) { Assign(allow_selection_, v); }
  int GridLines() const { return grid_lines_; }
  void GridLines(int v) { Assign(grid_lines_, v); }

  // ---- events ----
  Event<> Click;
  Event<> DblClick;
  // (button: 1 left, 2 right, 4 middle; shift: 1 Shift, 2 Ctrl, 4 Alt; x, y in twips from
  // the grid's top left corner)
  Event<int, int, float, float> MouseDown;
  Event<> RowColChange;

  // ---- user actions (tests and the desktop mirror) ----
  // Each first takes the focus as Control::UserClick does; nothing happens when the grid
  // is not Reachable() or a focus handler sends the focus elsewhere.
  // Mouse button pressed over cell (row, col): MouseDown at the cell's centre; the left
  // button on a data cell then makes it current (RowColChange when it changes). The right
  // button on a data cell makes it current first, then raises MouseDown, so a context menu
  // shown from MouseDown acts on the row under the pointer.
  void UserMouseDown(int row, int col, int button, int shift = 0);
  // A left click: UserMouseDown(row, col, 1), then Click.
  void UserClick(int row, int col);
  // A click on the grid away from its cells: Click only.
  using Control::UserClick;
  // A double click: UserClick(row, col), then DblClick.
  void UserDblClick(int row, int col);
  // A click on the outline button of a node: toggles Expanded. Throws
  // std::invalid_argument when the row is not a node.
  void UserToggleNode(int row);
  // A key pressed on the grid: takes the focus as a click does, raises KeyDown (key_code,
  // shift); unless a handler set the key to 0, the grid's own keys then act on the data
  // rows a user sees (rows under a collapsed node are skipped), whatever the shift state:
  //   Up, Down               the previous, next row;
  //   Page Up, Page Down     a page (the rows that fit in Height()) up, down;
  //   Home, End              the first, last row;
  //   Left, vbKeySubtract    collapses the current node; Left on a collapsed node or a
  //                          row that is no node moves to its parent node;
  //   Right, vbKeyAdd        expands the current node.
  // A move makes the row current (RowColChange) in the current column and scrolls it into
  // view (TopRow). Keys with no meaning for the grid do nothing more.
  void UserKeyDown(int key_code, int shift = 0);
  // A character typed on the grid: takes the focus, raises KeyPress.
  void UserKeyPress(int key_ascii);

 protected:
  void OnUserClick() override { Click.Raise(); }

 private:
  friend class VSFlexNode;
  struct ColumnInfo {
    bool hidden = false;
    int width = -1;
    int alignment = AlignGeneral;
  };

  void CheckRow(int row) const;
  void CheckCol(int col) const;
  void CheckCell(int row, int col) const { CheckRow(row), CheckCol(col); }
  bool IsNodeRow(int row) const;
  const grid_detail::OutlineTree& Tree() const;
  void TreeChanged() { tree_valid_ = false; }
  grid_detail::RowFormat& FormatOf(int row);
  // Calls set(format, first col, last col) for every row of the cell range (corners in any
  // order) and raises Changed once when any call reported a change. Defined where used.
  template <class Set>
  void SetFormatRange(int r1, int c1, int r2, int c2, Set set);
  // Adds empty rows at the end; announces nothing.
  void AppendRows(int count);
  // Row keys grow with the position in steps that leave room for a moved row between two.
  static constexpr std::uint64_t kKeyStep = std::uint64_t{1} << 20;
  std::uint64_t NextKey() { return next_key_ += kKeyStep; }
  // Gives every row a new key in row order and drops the find indexes (rebuilt on the
  // next search).
  void RenumberKeys();
  void Revise() { ++revision_; }
  // The width AutoSize gives a row's text in col, without the padding.
  int TextWidth(const grid_detail::GridRow& row, int col, std::string& scratch) const;
  // Removes rows first..last-1, moves the current row with the rest, announces.
  void EraseRows(int first, int last);
  // Raises Changed, then RowColChange when the current cell changed.
  void Announce(bool current_changed);
  void MoveCurrent(int row, int col);
  bool Press(int row, int col, int button, int shift);
  // Keeps Row, Col and TopRow inside the grid; returns whether Row or Col moved.
  bool KeepPositionsInside();
  int NextShownRow(int row) const;
  // The last row at or before `row` that is not hidden (a fixed row at worst).
  int PreviousShownRow(int row) const;
  // Keyboard (grid_user.cpp). The shown data row `count` steps from `row` (forward when
  // count > 0), stopping at the first or last one.
  int StepShownRows(int row, int count) const;
  // The rows of a page: those that fit in Height() below the fixed rows, at least 1.
  int PageRows() const;
  // The row a navigation key leads to, or -1 (no such key, or no data row shows).
  int RowForKey(int key_code) const;
  void ScrollIntoView(int row);
  // Left, Right, + and - on the current row; false when the key is none of them.
  bool OutlineKey(int key_code);
  int CellCentreX(int col) const;
  int CellCentreY(int row) const;

  std::vector<grid_detail::GridRow> rows_;
  std::vector<ColumnInfo> cols_;
  int fixed_rows_ = 1;
  int fixed_cols_ = 1;
  int row_ = 1;
  int col_ = 1;
  int top_row_ = 1;
  std::uint64_t next_key_ = 0;
  std::uint64_t revision_ = 0;
  mutable grid_detail::OutlineTree tree_;
  mutable bool tree_valid_ = false;
  mutable grid_detail::FindIndexes find_;

  int row_height_min_ = 0;
  Color back_color_ = 0x80000005;
  Color back_color_bkg_ = 0x8000000C;
  Color sheet_border_ = 0x80000005;
  Color back_color_sel_ = 0x8000000D;
  Color fore_color_sel_ = 0x8000000E;
  int allow_user_resizing_ = 0;
  int selection_mode_ = 0;
  int outline_col_ = 0;
  int outline_bar_ = 0;
  bool allow_selection_ = true;
  int grid_lines_ = 1;
};

}  // namespace platform
