// What the grid mirror shows of a VSFlexGrid: a snapshot of the caption row, the columns
// and the rows not hidden by a collapsed node, and a table model over the snapshot.
//
// The snapshot is taken by the mirror at each refresh, so the view never reads the
// headless grid while painting; the model resets only when the snapshot changed.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <vector>

#include "platform/VSFlexGrid.h"

namespace platform::qt {

struct GridSnapshot {
  struct Column {
    QString caption;  // text of row 0 ("" when the grid has no fixed row)
    int caption_alignment = VSFlexGrid::AlignGeneral;
    int width = 0;  // twips
    bool hidden = false;
    bool operator==(const Column&) const = default;
  };
  struct Cell {
    QString text;   // empty for hidden columns
    long back = 0;  // own back colour, 0 for none
    bool bold = false;
    int alignment = VSFlexGrid::AlignGeneral;
    bool operator==(const Cell&) const = default;
  };
  struct Row {
    int grid_row = 0;
    int level = 0;
    bool node = false;
    bool has_children = false;
    bool expanded = false;
    std::vector<Cell> cells;
    bool operator==(const Row&) const = default;
  };
  std::vector<Column> columns;
  std::vector<Row> rows;  // rows 1.. of the grid that are not hidden, in order
  int outline_col = 0;
  long back_color = 0;
  bool has_caption_row = false;
  bool operator==(const GridSnapshot&) const = default;
};

// Reads the grid. Row 0 is the caption row when FixedRows >= 1; every later row that no
// collapsed node hides is a snapshot row.
GridSnapshot TakeSnapshot(const VSFlexGrid& grid);

// Roles of the model beyond Qt's own.
enum GridRole {
  kOutlineLevelRole = Qt::UserRole + 1,  // int: the row's outline level
  kHasChildrenRole,                      // bool: an outline node with children
  kExpandedRole,                         // bool: such a node is expanded
  kGridRowRole,                          // int: the row number in the headless grid
};

// Columns are the grid's columns; rows the snapshot rows. DisplayRole is the text,
// BackgroundRole the cell's or the grid's back colour, FontRole bold cells,
// TextAlignmentRole the cell alignment; the header shows the caption row.
class GridModel : public QAbstractTableModel {
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // Shows s; resets the model only when s differs from what is shown. True when it did.
  bool Show(GridSnapshot s);
  const GridSnapshot& Shown() const { return shown_; }
  // The headless row of model row r; -1 outside.
  int GridRow(int r) const;
  // The model row showing headless row g, or the first one after it; -1 when none.
  int ModelRowAtOrAfter(int g) const;
  // The model row showing headless row g exactly; -1 when it is not shown.
  int ModelRowOf(int g) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  GridSnapshot shown_;
};

// The Qt alignment of a grid alignment code (0-8: left/centre/right x top/centre/bottom;
// 9, general: left, centred vertically).
Qt::Alignment ToQtAlignment(int code);

}  // namespace platform::qt
