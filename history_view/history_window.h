// The order history window: the recorded orders newest first, a search as the user types, and
// what can be done with an order: open its configuration again, show, print or mail its fax,
// remove it. Not modal; the configuration windows stay usable beside it.
#pragma once

#include "history/order_list.h"
#include "orders/order.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;

namespace history {
class HistoryThread;
class OrderHistory;
struct HistoryProblem;
} // namespace history

namespace platform {
class RichEdit;
} // namespace platform

namespace history_view {

class BinWindow;
class HistoryListModel;
class StoredFaxWindow;

// What the window needs from the program around it.
struct HistoryWindowHost {
    // Shows the plant's configuration window with the order's choices.
    std::function<void(const orders::OrderRecord& order)> openConfiguration;
    // This computer's own history file, where the history in use is the office's server and the
    // file is there to be moved to it; empty otherwise.
    QString localHistoryToMove;
};

class HistoryWindow : public QWidget {
    Q_OBJECT
public:
    HistoryWindow(history::HistoryThread& history, HistoryWindowHost host, QWidget* parent = nullptr);
    HistoryWindow(const HistoryWindow&) = delete;
    HistoryWindow& operator=(const HistoryWindow&) = delete;

    // Lists the orders afresh and shows the window, brought forward when it is shown already.
    void showAndRefresh();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onOpenClicked();
    void onShowFaxClicked();
    void onPrintClicked();
    void onSendByMailClicked();
    void onRemoveClicked();
    void onEraseCustomerClicked();
    void onBinClicked();
    void onExportClicked();
    void onBackUpClicked();
    void onExported(const QString& file, std::optional<int> written, const history::HistoryProblem& problem);
    void runGuarded(const std::function<void()>& handler);
    void refresh();
    void onListRead(bool refreshed, const history::HistoryProblem& problem);
    void showReadProblem(const QString& reason);

    std::optional<history::OrderListRow> selectedOrder() const;
    // Reads the selected order whole and, once it comes, hands it to `use`; where it cannot be
    // read, the user is told why.
    void useSelectedOrder(std::function<void(const orders::OrderRecord&)> use);
    void onOrderRead(const history::OrderListRow& selected, const std::optional<orders::OrderRecord>& order,
                     const history::HistoryProblem& problem,
                     const std::function<void(const orders::OrderRecord&)>& use);
    // Notes on the history's thread that the order's fax went out; tells the message, with the
    // history's problem for its %1, where it could not.
    void noteSent(std::function<bool(history::OrderHistory&)> note, const char* failedMessage);
    void onRemoved(const history::OrderListRow& removed, int position);
    void selectRow(int row);
    void keepSelectionOverReload();
    void enableActions();
    // The message with the history's problem for its %1.
    void warnHistoryProblem(const char* message, const history::HistoryProblem& problem);

    history::HistoryThread& m_history;
    HistoryWindowHost m_host;
    HistoryListModel* const m_model;
    QLineEdit* const m_searchField;
    QLabel* const m_readProblemLine;
    QTableView* const m_list;
    QPushButton* const m_openButton;
    QPushButton* const m_showFaxButton;
    QPushButton* const m_printButton;
    QPushButton* const m_sendByMailButton;
    QPushButton* const m_removeButton;
    QPushButton* const m_eraseCustomerButton;
    QPushButton* const m_exportButton;
    QPushButton* const m_backUpButton;
    QPushButton* const m_moveInButton;
    QPushButton* const m_binButton;
    QPushButton* const m_closeButton;
    // Gathers the keystrokes that came together into one search.
    QTimer* const m_searchTimer;
    // Reads the list again now and then while the window is shown.
    QTimer* const m_refreshTimer;
    StoredFaxWindow* const m_faxWindow;
    // Hidden: the fax that "Drukuj..." and "Wyślij e-mailem..." print and mail.
    platform::RichEdit* const m_faxDocument;
    BinWindow* m_binWindow = nullptr; // made when first shown
    // The order selected when the list was read again, to be selected again where it shows.
    std::optional<std::int64_t> m_keptOrder;
    // Where the list was scrolled when it was asked to be read again where the user is.
    std::optional<int> m_keptScroll;
    // The list is being read for the window's showing: an empty list that could not be read is
    // told in a message box, not only above the list.
    bool m_showing = false;
    bool m_moveOffered = false; // moving this computer's own history has been offered in this run
};

} // namespace history_view
