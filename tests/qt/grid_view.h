// Reading and clicking the grid mirror's view as a user sees it: the codes shown in the
// outline column, and the points of a cell and of a node's +/- button.
#pragma once

#include <QPoint>
#include <QTableView>
#include <string>
#include <vector>

namespace qt_test {

// The texts of column col, top to bottom, of the rows the view shows.
std::vector<std::string> ShownTexts(const QTableView& view, int col = 0);
// The view row whose column-0 text is code, or -1.
int ViewRowOf(const QTableView& view, const std::string& code);
// The centre of a cell, in viewport coordinates.
QPoint CellCentre(const QTableView& view, int row, int col);
// The centre of the outline button of a row, in viewport coordinates.
QPoint ButtonCentre(const QTableView& view, int row);

}  // namespace qt_test
