/*
 * Shows a VSFlexGrid in a Qt table view and feeds mouse, keys, scrolling and column resizing back
 * to it. SyncKind takes a snapshot of the grid into the model, then sets columns, colours,
 * selection and scroll position from the model and the grid. Model rows and grid rows are numbered
 * separately, so every row that crosses over is translated with GridRow or ModelRowOf. While
 * syncing_ is set, the signals of the scroll bar and header are ignored, so that the view's own
 * adjustments are not taken for the user's.
 */
#include "platform/qt/grid_mirror.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "platform/keys.h"
#include "platform/qt/qt_convert.h"
#include "platform/utf8.h"

namespace platform::qt {

namespace {

// Odd, so that the plus and minus strokes have a true middle pixel: offsets 0 to 8, centre 4,
// strokes from 2 to 6.
constexpr int kButtonSize = 9;

// The scroll bars draw their thumb darker than the groove, framed, as Windows does. The
// default style draws a pale thumb on a grey groove: on a list a little longer than the
// view the thumb nearly fills the groove, and the grey rest below it reads as the thumb.
constexpr const char* kScrollBarStyle =
    "QScrollBar:vertical { background: palette(window); width: 16px; margin: 16px 0 16px 0; }"
    "QScrollBar:horizontal { background: palette(window); height: 16px; margin: 0 16px 0 16px; }"
    "QScrollBar::handle { background: palette(mid); border: 1px solid palette(dark); }"
    "QScrollBar::handle:vertical { min-height: 16px; }"
    "QScrollBar::handle:horizontal { min-width: 16px; }"
    "QScrollBar::add-line:vertical { height: 16px; subcontrol-position: bottom;"
    " subcontrol-origin: margin; }"
    "QScrollBar::sub-line:vertical { height: 16px; subcontrol-position: top;"
    " subcontrol-origin: margin; }"
    "QScrollBar::add-line:horizontal { width: 16px; subcontrol-position: right;"
    " subcontrol-origin: margin; }"
    "QScrollBar::sub-line:horizontal { width: 16px; subcontrol-position: left;"
    " subcontrol-origin: margin; }";

// Paints the outline column: the indent and the node button, then the cell as usual.
class OutlineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const int level = index.data(kOutlineLevelRole).toInt();
    const bool selected = option.state & QStyle::State_Selected;
    const QVariant back = index.data(Qt::BackgroundRole);
    painter->fillRect(option.rect,
                      selected ? option.palette.highlight() : QBrush(back.value<QColor>()));
    if (index.data(kHasChildrenRole).toBool()) {
      const QRect b = OutlineButtonRect(option.rect, level);
      painter->save();
      painter->setPen(option.palette.color(QPalette::Text));
      painter->fillRect(b, option.palette.base());
      // A one-pixel outline covers one pixel more than the rectangle's width and height, so the
      // rectangle is shrunk to keep the frame inside b.
      painter->drawRect(b.adjusted(0, 0, -1, -1));
      const int cy = b.center().y(), cx = b.center().x();
      painter->drawLine(b.left() + 2, cy, b.right() - 2, cy);
      // The horizontal stroke alone is the minus of an expanded node; a collapsed one gets the
      // vertical stroke too and becomes a plus.
      if (!index.data(kExpandedRole).toBool())
        painter->drawLine(cx, b.top() + 2, cx, b.bottom() - 2);
      painter->restore();
    }
    // The text itself without the style's margins, so that the widths the grid computes
    // for its outline column (indent and characters) hold the codes.
    QRect text_rect = option.rect;
    // One indent more than the level leaves room for the node button. OutlineTextPixels uses the
    // same formula, so change both together or the text is cut off.
    text_rect.setLeft(option.rect.left() + (level + 1) * kOutlineIndent);
    painter->save();
    const QVariant font = index.data(Qt::FontRole);
    if (font.isValid()) painter->setFont(font.value<QFont>());
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(text_rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
  }
};

}  // namespace

// Used both to paint the button and to test clicks on it, so the two cannot drift apart. The
// button is centred in the indent strip of its level and, being 9 pixels high, starts 4 pixels
// above the cell's centre.
QRect OutlineButtonRect(const QRect& cell, int level) {
  const int left = cell.left() + level * kOutlineIndent + (kOutlineIndent - kButtonSize) / 2;
  return {left, cell.center().y() - kButtonSize / 2, kButtonSize, kButtonSize};
}

void GridView::LayOutNow() { updateGeometries(); }

void GridView::scrollContentsBy(int dx, int dy) {
  QTableView::scrollContentsBy(dx, dy);
  AlignFirstRow();
}

void GridView::updateGeometries() {
  QTableView::updateGeometries();
  AlignFirstRow();
}

// With per-item scrolling the scroll bar's value is a row index, and this puts the top edge of
// that row at the top of the view. With rows 17 pixels high, value 3 gives offset 51. An empty
// table leaves at the range test, and an offset that is already right causes no repaint.
void GridView::AlignFirstRow() {
  QHeaderView& rows = *verticalHeader();
  const int first = verticalScrollBar()->value();
  if (verticalScrollMode() != ScrollPerItem || first < 0 || first >= rows.count()) return;
  const int offset = rows.sectionPosition(rows.logicalIndex(first));
  if (rows.offset() == offset) return;
  rows.setOffset(offset);
  viewport()->update();
}

GridMirror::GridMirror(VSFlexGrid& grid, QWidget* parent, MirrorHost& host)
    : MirrorOf(grid, new GridView(parent), host),
      model_(new GridModel(&Widget())),
      outline_delegate_(new OutlineDelegate(&Widget())),
      view_(static_cast<GridView*>(&Widget())) {
  QTableView& v = Widget();
  v.setModel(model_);
  v.setSelectionBehavior(QAbstractItemView::SelectRows);
  v.setSelectionMode(QAbstractItemView::SingleSelection);
  v.setEditTriggers(QAbstractItemView::NoEditTriggers);
  v.setFocusPolicy(Qt::NoFocus);
  v.verticalHeader()->hide();
  v.horizontalHeader()->setSectionsClickable(false);
  v.horizontalHeader()->setHighlightSections(false);
  v.setWordWrap(false);
  v.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  v.verticalScrollBar()->setStyleSheet(kScrollBarStyle);
  v.horizontalScrollBar()->setStyleSheet(kScrollBarStyle);
  // Scrolling by the user is stored as the grid's TopRow; otherwise the next sync would scroll the
  // view back.
  QObject::connect(v.verticalScrollBar(), &QScrollBar::valueChanged, &v, [this](int value) {
    if (syncing_) return;
    const int g = model_->GridRow(value);
    if (g >= 0) Source().TopRow(g);
  });
  QObject::connect(v.horizontalHeader(), &QHeaderView::sectionResized, &v,
                   [this](int col, int, int size) {
                     if (!syncing_ && col < Source().Cols()) Source().ColWidth(col, ToTwips(size));
                   });
}

// In a scroll area the viewport receives the mouse events over the cells, while keys go to the
// view that has the focus.
std::vector<QObject*> GridMirror::InputObjects() const { return {&Widget(), Widget().viewport()}; }

bool GridMirror::OnMouse(QObject& target, QMouseEvent& event) {
  if (&target != Widget().viewport()) return false;  // header (resizing) and scroll bars
  const QEvent::Type type = event.type();
  // Moves and releases are swallowed too, so Qt cannot start a drag selection of its own.
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) return true;
  const QPoint pos = event.position().toPoint();
  const QModelIndex index = Widget().indexAt(pos);
  const int row = model_->GridRow(index.row());
  if (!index.isValid() || row < 0) return true;
  VSFlexGrid& grid = Source();
  const int col = index.column();
  if (event.button() == Qt::RightButton && type == QEvent::MouseButtonPress) {
    grid.UserMouseDown(row, col, 2, ToShiftMask(event.modifiers()));
  } else if (event.button() == Qt::LeftButton) {
    // Qt reports a double click as a press followed by a double-click event. On the node button
    // both toggle, so two quick clicks open and close the node; elsewhere the grid gets UserClick
    // and then UserDblClick.
    const bool on_button =
        col == grid.OutlineCol() && index.data(kHasChildrenRole).toBool() &&
        OutlineButtonRect(Widget().visualRect(index), index.data(kOutlineLevelRole).toInt())
            .contains(pos);
    if (on_button) {
      grid.UserToggleNode(row);
    } else if (type == QEvent::MouseButtonDblClick) {
      grid.UserDblClick(row, col);
    } else {
      grid.UserClick(row, col);
    }
  } else {
    return true;
  }
  Host().AfterInput();
  return true;
}

bool GridMirror::OnKey(QKeyEvent& event) {
  VSFlexGrid& grid = Source();
  const int shift = ToShiftMask(event.modifiers());
  if (const int code = ToKeyCode(event.key())) grid.UserKeyDown(code, shift);
  if (shift & (vbAltMask | vbCtrlMask)) return true;  // no character is typed then
  // Enter, Backspace and other control characters lie below the space and are not sent as typed
  // characters.
  for (char32_t ch : CodePoints(ToUtf8(event.text())))
    if (ch >= U' ') grid.UserKeyPress(static_cast<int>(ch));
  return true;
}

void GridMirror::SyncKind() {
  syncing_ = true;
  // The model comes first because the steps below read its snapshot. Measuring walks the text of
  // every row, so it is done only when Show returns true.
  if (model_->Show(TakeSnapshot(Source()))) outline_pixels_ = OutlineTextPixels();
  SyncColumns();
  SyncSelectionColours();
  SyncCurrentAndScroll();
  syncing_ = false;
}

void GridMirror::SyncSelectionColours() {
  const VSFlexGrid& grid = Source();
  QTableView& v = Widget();
  // System colours come from the application's palette: the view's own has been changed.
  const QPalette app = QApplication::palette(&v);
  const QColor back = ToQColor(static_cast<long>(grid.BackColorSel()), app);
  const QColor fore = ToQColor(static_cast<long>(grid.ForeColorSel()), app);
  QPalette p = v.palette();
  // Both colour groups are set alike below, so testing one is enough to skip a needless palette
  // change. Setting both keeps the selection's look when the view loses the focus.
  if (p.color(QPalette::Inactive, QPalette::Highlight) == back &&
      p.color(QPalette::Inactive, QPalette::HighlightedText) == fore)
    return;
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(g, QPalette::Highlight, back);
    p.setColor(g, QPalette::HighlightedText, fore);
  }
  v.setPalette(p);
}

int GridMirror::OutlineTextPixels() const {
  constexpr int kMargin = 4;
  const GridSnapshot& s = model_->Shown();
  const auto col = static_cast<std::size_t>(s.outline_col);
  // The sign is tested first, because a negative column turns into a huge index in the cast.
  if (s.outline_col < 0 || col >= s.columns.size() || s.columns[col].hidden) return 0;
  QFont bold = Widget().font();
  bold.setBold(true);
  const QFontMetrics plain_metrics(Widget().font()), bold_metrics(bold);
  int widest = 0;
  for (const GridSnapshot::Row& row : s.rows) {
    const GridSnapshot::Cell& cell = row.cells[col];
    const QFontMetrics& fm = cell.bold ? bold_metrics : plain_metrics;
    // The indent counts towards the width: at level 2, text 40 pixels wide needs three indents
    // plus 40, and the margin is added once at the end.
    widest = std::max(widest, (row.level + 1) * kOutlineIndent + fm.horizontalAdvance(cell.text));
  }
  return widest + kMargin;
}

void GridMirror::SyncColumns() {
  const VSFlexGrid& grid = Source();
  QTableView& v = Widget();
  v.horizontalHeader()->setVisible(model_->Shown().has_caption_row);
  v.setShowGrid(grid.GridLines() != 0);
  for (int c = 0; c < model_->columnCount(); ++c) {
    const GridSnapshot::Column& col = model_->Shown().columns[static_cast<std::size_t>(c)];
    if (v.isColumnHidden(c) != col.hidden) v.setColumnHidden(c, col.hidden);
    // The outline column is widened when its text needs it: 1200 twips are 80 pixels, but a
    // measured 96 wins. The grid's own ColWidth stays as it was, since syncing_ mutes the resize
    // signal.
    const int width = c == model_->Shown().outline_col
                          ? std::max(ToPixels(col.width), outline_pixels_)
                          : ToPixels(col.width);
    if (!col.hidden && v.columnWidth(c) != width) v.setColumnWidth(c, width);
  }
  if (grid.OutlineCol() != delegate_col_) {
    // The old column must give up the delegate before another takes it, or both would be painted
    // as outlines. A negative column means none.
    if (delegate_col_ >= 0) v.setItemDelegateForColumn(delegate_col_, nullptr);
    delegate_col_ = grid.OutlineCol();
    if (delegate_col_ >= 0) v.setItemDelegateForColumn(delegate_col_, outline_delegate_);
  }
  const int height = ToPixels(std::max(grid.RowHeightMin(), VSFlexGrid::DefaultRowHeight));
  v.verticalHeader()->setMinimumSectionSize(height);
  v.verticalHeader()->setDefaultSectionSize(height);
}

void GridMirror::SyncCurrentAndScroll() {
  const VSFlexGrid& grid = Source();
  QTableView& v = Widget();
  const int r = model_->ModelRowOf(grid.Row());
  QItemSelectionModel* sel = v.selectionModel();
  if (r >= 0) {
    // A negative Col is raised to 0, since the index must be valid for the row to be selected.
    const QModelIndex current = model_->index(r, std::max(0, grid.Col()));
    sel->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  } else {
    sel->clearSelection();
  }
  // The scroll bar clamps values to its range, so the range must fit the new rows before TopRow is
  // applied.
  view_->LayOutNow();
  QScrollBar& bar = *v.verticalScrollBar();
  const int top = model_->ModelRowAtOrAfter(grid.TopRow());
  if (top >= 0 && bar.value() != top) bar.setValue(top);
  // The current row is scrolled into view only when it has changed; doing so on every refresh
  // would undo the user's scrolling away from it.
  const bool moved = grid.Row() != shown_row_;
  shown_row_ = grid.Row();
  if (r < 0 || !moved) return;
  v.scrollTo(model_->index(r, 0), QAbstractItemView::EnsureVisible);
  const int shown_top = model_->GridRow(bar.value());
  // scrollTo may have moved the bar while syncing_ muted its signal, so the new top row is stored
  // by hand.
  if (shown_top >= 0 && shown_top != grid.TopRow()) Source().TopRow(shown_top);
}

}  // namespace platform::qt
