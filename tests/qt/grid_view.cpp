/*
 * Finds grid rows by the text they show and turns model indexes into viewport points, so that a
 * test can aim its clicks by code.
 */
#include "grid_view.h"

#include "platform/qt/grid_mirror.h"

namespace qt_test {

std::vector<std::string> ShownTexts(const QTableView& view, int col) {
  std::vector<std::string> texts;
  for (int r = 0; r < view.model()->rowCount(); ++r)
    texts.push_back(view.model()->index(r, col).data().toString().toStdString());
  return texts;
}

// Takes the first match from the top. Opening or closing a branch shifts the rows below it, so
// look the row up again after either.
int ViewRowOf(const QTableView& view, const std::string& code) {
  const auto texts = ShownTexts(view);
  for (std::size_t r = 0; r < texts.size(); ++r)
    if (texts[r] == code) return static_cast<int>(r);
  return -1;
}

QPoint CellCentre(const QTableView& view, int row, int col) {
  return view.visualRect(view.model()->index(row, col)).center();
}

QPoint ButtonCentre(const QTableView& view, int row) {
  const QModelIndex i = view.model()->index(row, 0);
  // The button's place depends on the row's outline level as well as on its cell.
  return platform::qt::OutlineButtonRect(view.visualRect(i),
                                         i.data(platform::qt::kOutlineLevelRole).toInt())
      .center();
}

}  // namespace qt_test
