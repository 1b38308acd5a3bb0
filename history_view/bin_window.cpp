/*
 * Shows the orders removed from the history and restores the selected one. The model fills the
 * list, and each model reset selects the first row again and updates the Restore button. Restoring
 * goes through HistoryThread::ask with the order's id, and the answer comes back to onRestored,
 * which speaks up only on failure. While visible, the window reloads whenever the history reports
 * a change.
 */
#include "history_view/bin_window.h"

#include "history/history_thread.h"
#include "history/order_history.h"
#include "history_view/history_list_model.h"
#include "history_view/order_table.h"
#include "platform/controls/fonts.h"
#include "platform/desktop/errors.h"
#include "platform/desktop/messages.h"
#include "platform/desktop/window_placement.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace history_view {

namespace {

constexpr QSize windowSize{1000, 360};

} // namespace

BinWindow::BinWindow(history::HistoryThread& history, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_history(history)
    , m_model(new HistoryListModel(history, this))
    , m_list(orderTable(this, m_model, "lista_kosza", HistoryListModel::Removed))
    , m_restoreButton(historyButton(this, "przywroc_bt", "Przywróć"))
    , m_closeButton(historyButton(this, "zamknij_kosz_bt", "Zamknij"))
{
    setObjectName(QStringLiteral("Kosz"));
    setWindowTitle(QStringLiteral("Kosz"));
    setFont(platform::windowFont());
    // An open bin does not keep the program running once its other windows are closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(windowSize);
    platform::centreWhenFirstShown(*this, &platform::screenOfActiveWindow);
    m_model->showBin();
    sizeRowsAndColumns(*m_list);
    m_list->setColumnHidden(HistoryListModel::Sent, true);

    // The number of days comes from the history's own constant, so the note follows it when it
    // changes.
    auto* note =
        new QLabel(QString::fromUtf8("Zamówienia usunięte z historii. Po %1 dniach w koszu są usuwane na zawsze.")
                       .arg(history::daysInBin),
                   this);
    note->setWordWrap(true);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(m_restoreButton);
    buttonRow->addStretch();
    buttonRow->addWidget(m_closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttonRow);

    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { enableActions(); });
    // A reset clears the selection without a selectionChanged signal, so the button is updated
    // here as well, above all when the list has become empty.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        if (m_model->rowCount() > 0)
            m_list->selectRow(0);
        enableActions();
    });
    // A hidden window skips the reload and misses nothing: showAndRefresh reloads before it is
    // shown again.
    connect(&m_history, &history::HistoryThread::changed, this, [this] {
        if (isVisible())
            m_model->reload();
    });
    connect(m_restoreButton, &QPushButton::clicked, this,
            [this] { platform::guarded([this] { onRestoreClicked(); }); });
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // Sets the button's first state, as no signal may have come since the connections were made.
    enableActions();
}

void BinWindow::showAndRefresh()
{
    m_model->reload();
    platform::bringToFront(*this);
    m_list->setFocus();
}

void BinWindow::onRestoreClicked()
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    // The id is taken out now and captured by value: a reload before the request runs could put
    // another order in this row.
    const std::int64_t id = m_model->order(rows.first().row()).id;
    m_history.ask(
        this, [id](history::OrderHistory& history) { return history.restore(id); },
        [this](bool restored, const history::HistoryProblem& problem) {
            platform::guarded([&] { onRestored(restored, problem); });
        });
}

void BinWindow::onRestored(bool restored, const history::HistoryProblem& problem)
{
    // Nothing is refreshed here on success; the list reloads through the changed signal.
    if (restored)
        return;
    // An empty reason would leave the message ending in a bare colon and full stop, so "unknown
    // cause" stands in for it.
    const QString reason = problem.reason.isEmpty() ? QStringLiteral("przyczyna nieznana") : problem.reason;
    platform::showError(this, QString::fromUtf8("Nie można przywrócić zamówienia: %1.").arg(reason), problem.details);
}

void BinWindow::enableActions()
{
    // Follows the selection alone; onRestoreClicked still checks for an empty one before it takes
    // the first row.
    m_restoreButton->setEnabled(m_list->selectionModel()->hasSelection());
}

} // namespace history_view
