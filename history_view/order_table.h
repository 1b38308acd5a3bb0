// The table of orders that the history window and its bin show: one row per order, whole rows
// selected, sorted by a header's click, its columns as wide as what they are meant to show.
#pragma once

class QPushButton;
class QTableView;
class QWidget;

namespace history_view {

class HistoryListModel;

// The table, sorted by the column given, newest or dearest first, until a header is clicked.
QTableView* orderTable(QWidget* window, HistoryListModel* model, const char* objectName, int sortedColumn);
// Rows of one height, and columns as wide as their widest text in the table's font: called once
// the table has the window's font.
void sizeRowsAndColumns(QTableView& list);
// A button of the history's windows: named for tests and screen readers, pressed by Enter.
QPushButton* historyButton(QWidget* window, const char* name, const char* caption);

} // namespace history_view
