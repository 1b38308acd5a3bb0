// The bin: the orders removed from the history, the last removed first, with when and by whom;
// "Przywróć" puts the selected order back in the history's list, whole. Orders that have lain in
// the bin for 90 days are erased for good when the program starts.
#pragma once

#include <QWidget>

class QPushButton;
class QTableView;

namespace history {
class HistoryThread;
struct HistoryProblem;
} // namespace history

namespace history_view {

class HistoryListModel;

class BinWindow : public QWidget {
    Q_OBJECT
public:
    BinWindow(history::HistoryThread& history, QWidget* parent);

    void showAndRefresh();

private:
    void onRestoreClicked();
    void onRestored(bool restored, const history::HistoryProblem& problem);
    void enableActions();

    history::HistoryThread& m_history;
    HistoryListModel* m_model;
    QTableView* m_list;
    QPushButton* m_restoreButton;
    QPushButton* m_closeButton;
};

} // namespace history_view
