// The VSFlexGrid mirror: a QTableView over GridModel. The caption row is the header,
// hidden columns are hidden, widths are the grid's twips / 15, cells show their back
// colour and bold font, the current row is selected and shown in the grid's selection
// colours (BackColorSel, ForeColorSel; system colours taken from the application's
// palette, not the desktop's highlight), and the outline column draws each
// row indented by its level with a +/- button on every node that has children.
//
// The user's mouse is forwarded: a left press on a node's button toggles it
// (UserToggleNode), elsewhere on a cell it is UserClick; a double click is UserDblClick;
// a right press is UserMouseDown with button 2. The keys pressed while the grid has the
// focus are forwarded (OnKey); the grid and the control decide what they do. Scrolling
// sets the grid's TopRow and a column resized by the user its ColWidth. Qt's own
// selection is held back.
#pragma once

#include <QRect>
#include <QStyledItemDelegate>
#include <QTableView>

#include "platform/VSFlexGrid.h"
#include "platform/qt/ControlMirror.h"
#include "platform/qt/grid_model.h"

namespace platform::qt {

// Pixels of indent per outline level, and the outline button inside a cell of the
// outline column at that level.
inline constexpr int kOutlineIndent = 14;
QRect OutlineButtonRect(const QRect& cell, int level);

// The view of the grid mirror. Scrolled by whole rows, it keeps the first row shown whole
// below the header at every position of the scroll bar; at the end of the range Qt's own
// view slides the rows up under the header until the last one touches the bottom edge.
class GridView : public QTableView {
 public:
  using QTableView::QTableView;
  // Lays the rows out and sets the scroll bar's range now instead of at the next turn of
  // the event loop, so a position written next is not clamped to the old range.
  void LayOutNow();

 protected:
  void scrollContentsBy(int dx, int dy) override;
  void updateGeometries() override;

 private:
  void AlignFirstRow();
};

class GridMirror : public MirrorOf<VSFlexGrid, QTableView> {
 public:
  GridMirror(VSFlexGrid& grid, QWidget* parent, MirrorHost& host);
  bool OnMouse(QObject& target, QMouseEvent& event) override;
  // The key goes to the headless grid: UserKeyDown, then UserKeyPress for each character
  // typed without Alt or Ctrl.
  bool OnKey(QKeyEvent& event) override;
  std::vector<QObject*> InputObjects() const override;
  const GridModel& Model() const { return *model_; }

 protected:
  void SyncKind() override;

 private:
  void SyncColumns();
  // The pixels the shown rows' outline cells need in the view's font: indent, text (bold
  // where the cell is) and a margin. The grid sizes its columns by an estimate of the
  // characters; the outline column is never drawn narrower than this, so deep codes fit.
  int OutlineTextPixels() const;
  // The view's highlight colours are the grid's BackColorSel and ForeColorSel.
  void SyncSelectionColours();
  // Selects the current row and scrolls the view to TopRow; a current row that has just
  // become current is then shown whole (the grid's page counts the rows that fit in its
  // twips height, which may hold a part of one more than the view), and the view's first
  // row becomes the grid's TopRow.
  void SyncCurrentAndScroll();

  GridModel* model_;                       // owned by the view
  QStyledItemDelegate* outline_delegate_;  // owned by the view
  int delegate_col_ = -1;                  // the column it paints
  int outline_pixels_ = 0;                 // OutlineTextPixels of the rows shown
  GridView* view_;                         // the widget
  int shown_row_ = -1;                     // the current row at the last sync
  bool syncing_ = false;
};

}  // namespace platform::qt
