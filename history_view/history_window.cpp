/*
 * Lists the recorded orders and acts on the one selected or on the history as a whole. Opening the
 * window, a pause in typing, activation, a timer and the history's change signal each start a read
 * in the model. Work that needs a full order passes from useSelectedOrder to the history's thread
 * and back through onOrderRead to the button's own function. A read that resets the list keeps the
 * selection through m_keptOrder, and a refresh also keeps the scroll position through
 * m_keptScroll, put back last, in onListRead.
 */
#include "history_view/history_window.h"

#include "fax/fax_mail.h"
#include "fax/history_notices.h"
#include "fax/print_support.h"
#include "history/history_thread.h"
#include "history_view/bin_window.h"
#include "history_view/customer_erasure.h"
#include "history_view/history_list_model.h"
#include "history_view/history_move_view.h"
#include "history_view/order_table.h"
#include "history_view/stored_fax.h"
#include "platform/controls/enter_presses_button.h"
#include "platform/controls/focus_cue.h"
#include "platform/controls/fonts.h"
#include "platform/controls/picture.h"
#include "platform/controls/rich_edit.h"
#include "platform/desktop/errors.h"
#include "platform/desktop/file_dialogs.h"
#include "platform/desktop/messages.h"
#include "platform/desktop/window_placement.h"
#include "platform/images/lazy_icon.h"
#include "settings/salesperson.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStandardPaths>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace history_view {

namespace {

constexpr QSize windowSize{1000, 420};

QLineEdit* searchField(QWidget* window)
{
    auto* field = new QLineEdit(window);
    field->setObjectName(QStringLiteral("szukaj_ed"));
    field->setAccessibleName(QStringLiteral("Szukaj:"));
    field->setClearButtonEnabled(true);
    return field;
}

// A search starts when typing pauses, not at every keystroke of a word.
constexpr int typingPauseMs = 150;

QTimer* searchTimer(QWidget* window)
{
    auto* timer = new QTimer(window);
    // Starting a running timer begins its wait again: keys pressed 100 ms apart cause one search,
    // 150 ms after the last of them.
    timer->setSingleShot(true);
    timer->setInterval(typingPauseMs);
    return timer;
}

// An editor that stays hidden: printing and mailing fill its document with the selected order's
// fax just before they use it.
platform::RichEdit* hiddenFax(QWidget* window)
{
    auto* fax = new platform::RichEdit(window);
    fax->hide();
    return fax;
}

// Where the list says that it could not be read: above it, as a warning, hidden while it can.
QLabel* readProblemLine(QWidget* window)
{
    auto* line = new QLabel(window);
    line->setObjectName(QStringLiteral("blad_lab"));
    line->setWordWrap(true);
    // Lets the user copy the reason out of the line.
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, QColor(0xa0, 0x00, 0x00));
    line->setPalette(palette);
    line->hide();
    return line;
}

// Orders that other copies of the program record (in another working folder, or on other
// computers that share the server) show within this time while the window is shown.
constexpr int refreshIntervalMs = 30000;

QTimer* refreshTimer(QWidget* window)
{
    auto* timer = new QTimer(window);
    timer->setInterval(refreshIntervalMs);
    return timer;
}

// The file to write, "<stem>-<today>.<extension>" in the user's documents offered first; empty
// where the user cancelled.
QString chooseDatedFile(QWidget* window, const char* caption, const char* stem, const char* extension,
                        const char* filter)
{
    // On 6 May 2024 the orders' export is offered as "zamowienia-2024-05-06.csv"; the ISO date
    // makes such files sort by day.
    const QString suggested =
        QStringLiteral("%1/%2-%3.%4")
            .arg(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QLatin1String(stem),
                 QDate::currentDate().toString(Qt::ISODate), QLatin1String(extension));
    return platform::chooseFileToSave(window, QString::fromUtf8(caption), suggested, QString::fromUtf8(filter));
}

// An order that cannot be read is erased at once: the bin could give back only what cannot be read.
QString removalQuestion(const history::OrderListRow& order, bool toBin)
{
    // The company names the order where there is one, else the customer; with both blank the
    // question gives the date alone.
    const QString who = order.company.trimmed().isEmpty() ? order.customerName.trimmed() : order.company.trimmed();
    const QString bin =
        toBin ? QString::fromUtf8("\nPrzez %1 dni można je przywrócić z kosza.").arg(history::daysInBin) : QString();
    if (who.isEmpty())
        return QString::fromUtf8("Usunąć zamówienie z dnia %1 z historii?").arg(orderDate(order.orderedAt)) + bin;
    return QString::fromUtf8("Usunąć zamówienie z dnia %1 (%2) z historii?").arg(orderDate(order.orderedAt), who) + bin;
}

} // namespace

// The list is built on m_model, so the model must be declared before it in the class: members are
// initialised in the order of their declaration, whatever the order here.
HistoryWindow::HistoryWindow(history::HistoryThread& history, HistoryWindowHost host, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_history(history)
    , m_host(std::move(host))
    , m_model(new HistoryListModel(history, this))
    , m_searchField(searchField(this))
    , m_readProblemLine(readProblemLine(this))
    , m_list(orderTable(this, m_model, "lista_zamowien", HistoryListModel::OrderedAt))
    , m_openButton(historyButton(this, "otworz_bt", "Otwórz konfigurację"))
    , m_showFaxButton(historyButton(this, "pokaz_faks_bt", "Pokaż faks"))
    , m_printButton(historyButton(this, "drukuj_bt", "Drukuj..."))
    , m_sendByMailButton(historyButton(this, "wyslij_bt", "Wyślij e-mailem..."))
    , m_removeButton(historyButton(this, "usun_bt", "Usuń"))
    , m_eraseCustomerButton(historyButton(this, "usun_dane_bt", "Usuń dane klienta..."))
    , m_exportButton(historyButton(this, "eksportuj_bt", "Eksportuj..."))
    , m_backUpButton(historyButton(this, "kopia_bt", "Utwórz kopię historii..."))
    , m_moveInButton(historyButton(this, "wczytaj_bt", "Wczytaj historię z pliku..."))
    , m_binButton(historyButton(this, "kosz_bt", "Kosz..."))
    , m_closeButton(historyButton(this, "zamknij_bt", "Zamknij"))
    , m_searchTimer(searchTimer(this))
    , m_refreshTimer(refreshTimer(this))
    , m_faxWindow(new StoredFaxWindow(this))
    , m_faxDocument(hiddenFax(this))
{
    setObjectName(QStringLiteral("HistoriaZamowien"));
    setWindowTitle(QString::fromUtf8("Historia zamówień"));
    setWindowIcon(platform::lazyIcon(QStringLiteral(":/icons/zamowienie.png")));
    setFont(platform::windowFont());
    sizeRowsAndColumns(*m_list);
    m_list->setColumnHidden(HistoryListModel::Removed, true);
    // Closing only hides the window; it never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(windowSize);
    platform::centreWhenFirstShown(*this, &platform::screenOfActiveWindow);

    auto* searchLabel = new QLabel(QStringLiteral("Szukaj:"), this);
    searchLabel->setBuddy(m_searchField);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(m_searchField, 1);
    auto* buttonRow = new QHBoxLayout;
    for (QPushButton* action :
         {m_openButton, m_showFaxButton, m_printButton, m_sendByMailButton, m_removeButton, m_eraseCustomerButton})
        buttonRow->addWidget(action);
    buttonRow->addStretch();
    // The history as a whole, below what is done with the order selected.
    auto* historyRow = new QHBoxLayout;
    for (QPushButton* action : {m_exportButton, m_backUpButton, m_moveInButton, m_binButton})
        historyRow->addWidget(action);
    historyRow->addStretch();
    historyRow->addWidget(m_closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(m_readProblemLine);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttonRow);
    layout->addLayout(historyRow);

    // qOverload picks the start() without an argument, which keeps the interval set in
    // searchTimer.
    connect(m_searchField, &QLineEdit::textChanged, m_searchTimer, qOverload<>(&QTimer::start));
    connect(m_searchTimer, &QTimer::timeout, this, [this] { m_model->setSearch(m_searchField->text()); });
    // The last moment at which the selection can be read: the reset clears it. The order's id is
    // kept, because its row may be another one afterwards.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        const std::optional<history::OrderListRow> selected = selectedOrder();
        m_keptOrder = selected ? std::optional(selected->id) : std::nullopt;
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { keepSelectionOverReload(); });
    connect(m_model, &HistoryListModel::readProblemChanged, this, &HistoryWindow::showReadProblem);
    connect(m_model, &HistoryListModel::listRead, this, &HistoryWindow::onListRead);
    connect(m_refreshTimer, &QTimer::timeout, this, &HistoryWindow::refresh);
    // What this copy of the program records or changes shows at once.
    connect(&m_history, &history::HistoryThread::changed, this, [this] {
        if (isVisible())
            refresh();
    });
    // Bound to the list's present selection model; giving the list another model would replace
    // that one and leave this connection behind.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { enableActions(); });
    // Goes through the button, so a double click does nothing while the button is disabled.
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this] { m_openButton->click(); });
    m_list->installEventFilter(this);

    connect(m_openButton, &QPushButton::clicked, this, [this] { runGuarded([this] { onOpenClicked(); }); });
    connect(m_showFaxButton, &QPushButton::clicked, this, [this] { runGuarded([this] { onShowFaxClicked(); }); });
    connect(m_printButton, &QPushButton::clicked, this, [this] { runGuarded([this] { onPrintClicked(); }); });
    connect(m_sendByMailButton, &QPushButton::clicked, this, [this] { runGuarded([this] { onSendByMailClicked(); }); });
    connect(m_removeButton, &QPushButton::clicked, this, [this] { runGuarded([this] { onRemoveClicked(); }); });
    connect(m_eraseCustomerButton, &QPushButton::clicked, this,
            [this] { runGuarded([this] { onEraseCustomerClicked(); }); });
    connect(m_binButton, &QPushButton::clicked, this, [this] { runGuarded([this] { onBinClicked(); }); });
    connect(m_exportButton, &QPushButton::clicked, this, [this] { runGuarded([this] { onExportClicked(); }); });
    connect(m_backUpButton, &QPushButton::clicked, this, [this] { runGuarded([this] { onBackUpClicked(); }); });
    connect(m_moveInButton, &QPushButton::clicked, this,
            [this] { runGuarded([this] { moveOrdersFromChosenFile(*this, m_history); }); });
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes the window as "Zamknij" does; an open message box takes it first.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    // Nothing is selected before the first read, so the order's buttons start disabled.
    enableActions();
    platform::frameKeyboardFocus(*this);
}

void HistoryWindow::showAndRefresh()
{
    // Orders the history refused before go in first, so that the list shows them.
    m_history.ask(
        this, [](history::OrderHistory& history) { return (history.recordPending(), true); },
        [](bool, const history::HistoryProblem&) {});
    // Stays set until the first read is answered, and lets that answer raise a message box.
    m_showing = true;
    // A position kept for an earlier refresh would scroll the list that now starts from the top.
    m_keptScroll.reset();
    m_model->reload();
    platform::bringToFront(*this);
    // Asked over the window once it shows, once in a run.
    if (!std::exchange(m_moveOffered, true)) {
        QTimer::singleShot(0, this, [this] {
            runGuarded([this] { offerLocalHistoryMove(*this, m_history, m_host.localHistoryToMove); });
        });
    }
}

// The orders read again where the user is: the selection, the search, the sort and the scroll
// position stay.
void HistoryWindow::refresh()
{
    // rowAt gives -1 where there is no row, as in an empty list; that counts as the first row.
    const int firstShown = std::max(m_list->rowAt(0), 0);
    const int lastShown = m_list->rowAt(m_list->viewport()->height() - 1);
    // Saved because the reset and the selecting that follows it both move the list.
    m_keptScroll = m_list->verticalScrollBar()->value();
    // With rows 40 to 54 in view, 15 are asked for. Where the last row ends above the bottom edge,
    // rowAt gives -1 and the rows are counted to the end of the list.
    m_model->refresh(firstShown, (lastShown < 0 ? m_model->rowCount() : lastShown + 1) - firstShown);
}

// What the history did by itself meanwhile is told once the list shows.
void HistoryWindow::onListRead(bool refreshed, const history::HistoryProblem& problem)
{
    // By now the model has been reset and the selection restored, which may have scrolled to the
    // selected row; setting the value here undoes that.
    if (refreshed && m_keptScroll)
        m_list->verticalScrollBar()->setValue(*m_keptScroll);
    // Dropped after a reload too, so that one refresh's position does not serve a later read.
    m_keptScroll.reset();
    // The flag is taken by whichever read is answered first: activating the window starts a
    // refresh, which can replace the reload asked in showAndRefresh.
    runGuarded([this, problem, showing = std::exchange(m_showing, false)] {
        if (showing && m_model->rowCount() == 0 && !problem.reason.isEmpty())
            warnHistoryProblem("Nie można odczytać historii zamówień: %1.", problem);
    });
}

void HistoryWindow::showReadProblem(const QString& reason)
{
    m_readProblemLine->setText(QString::fromUtf8("Nie można odczytać historii zamówień: %1.").arg(reason));
    // An empty reason hides the line, so the unfinished sentence set above does not show.
    m_readProblemLine->setVisible(!reason.isEmpty());
}

bool HistoryWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        // Brings in what others recorded while the user was in another window; before the first
        // reload the model ignores it.
        refresh();
        break;
    case QEvent::Show:
        // The timer runs from Show to Hide, so a closed window does not go on reading the history.
        m_refreshTimer->start();
        break;
    case QEvent::Hide:
        m_refreshTimer->stop();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// Enter opens the order's configuration and Delete removes it, as their buttons do; only a
// fresh key without Ctrl, Shift or Alt, so that a held key does not run through the list.
bool HistoryWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_list || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // Space is left to the list, even where isPressKey would accept it.
    if (key.key() != Qt::Key_Space && platform::isPressKey(key)) {
        // click() has no effect on a disabled button, so with no order selected the key is taken
        // and nothing happens.
        m_openButton->click();
        return true;
    }
    // The keypad flag is masked out, so Delete on the numeric keypad counts as plain.
    const bool plain = (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (key.key() == Qt::Key_Delete && plain && !key.isAutoRepeat()) {
        m_removeButton->click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The common way in for the button handlers and the history's answers. A handler that throws skips
// the telling of history changes, which then waits for a later call.
void HistoryWindow::runGuarded(const std::function<void()>& handler)
{
    platform::guarded([this, &handler] {
        handler();
        fax::tellOfHistoryChanges(this, m_history);
    });
}

std::optional<history::OrderListRow> HistoryWindow::selectedOrder() const
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    // A copy of the row, which stays good when the list is read again.
    return m_model->order(rows.first().row());
}

// The row is copied when the button is pressed and goes along with the request, so the answer
// concerns that order even if the user has selected another meanwhile. The given function runs
// inside runGuarded and is not called when the order could not be read.
void HistoryWindow::useSelectedOrder(std::function<void(const orders::OrderRecord&)> use)
{
    const std::optional<history::OrderListRow> selected = selectedOrder();
    if (!selected)
        return;
    m_history.ask(
        this, [id = selected->id](history::OrderHistory& history) { return history.load(id); },
        [this, selected = *selected, use = std::move(use)](const std::optional<orders::OrderRecord>& order,
                                                           const history::HistoryProblem& problem) {
            runGuarded([&] { onOrderRead(selected, order, problem, use); });
        });
}

// Tells three answers apart: the order itself; no order but a reason, which is a failed read;
// neither, which means that the history no longer has it.
void HistoryWindow::onOrderRead(const history::OrderListRow& selected, const std::optional<orders::OrderRecord>& order,
                                const history::HistoryProblem& problem,
                                const std::function<void(const orders::OrderRecord&)>& use)
{
    if (order) {
        use(*order);
        return;
    }
    if (!problem.reason.isEmpty()) {
        // A damaged order is marked in the list, and onRemoveClicked then erases it instead of
        // moving it to the bin. A read that failed for another reason leaves the row unmarked, as
        // it may succeed next time.
        if (problem.orderDamaged)
            m_model->markUnreadable(selected.id, problem.reason);
        warnHistoryProblem("Nie można odczytać zamówienia z historii zamówień: %1.", problem);
        return;
    }
    // Removed meanwhile, by another copy of the program that shares the history.
    platform::showWarning(this, QString::fromUtf8("Tego zamówienia nie ma już w historii zamówień."));
    // Takes the vanished order's row off the list, which starts again from the top.
    m_model->reload();
}

// The row must exist: callers check that the list is not empty first. Making it current as well as
// selected lets the arrow keys go on from there.
void HistoryWindow::selectRow(int row)
{
    const QModelIndex index = m_model->index(row, 0);
    m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_list->scrollTo(index);
}

// The order that was selected stays selected where the list still shows it; otherwise the
// first order is, so that there is always an order to act on while the list shows any.
void HistoryWindow::keepSelectionOverReload()
{
    // The order is looked for among the rows now held. One selected at row 250 is usually beyond
    // the 100 rows of a reload, so the first row is selected instead; a refresh keeps the rows
    // above those in view.
    if (m_model->rowCount() > 0)
        selectRow(m_keptOrder ? m_model->rowOf(*m_keptOrder).value_or(0) : 0);
    // Called outright because a reset clears the selection without a selectionChanged signal; a
    // list that came back empty would otherwise leave the buttons enabled.
    enableActions();
}

void HistoryWindow::enableActions()
{
    const bool chosen = m_list->selectionModel()->hasSelection();
    for (QPushButton* action :
         {m_openButton, m_showFaxButton, m_printButton, m_sendByMailButton, m_removeButton, m_eraseCustomerButton})
        action->setEnabled(chosen);
}

// The message needs a "%1" for the reason; an unknown reason is put in words, so that the sentence
// does not stop at its colon.
void HistoryWindow::warnHistoryProblem(const char* message, const history::HistoryProblem& problem)
{
    const QString reason = problem.reason.isEmpty() ? QStringLiteral("przyczyna nieznana") : problem.reason;
    platform::showError(this, QString::fromUtf8(message).arg(reason), problem.details);
}

void HistoryWindow::onOpenClicked()
{
    useSelectedOrder([this](const orders::OrderRecord& order) {
        // The host may have given no function for this; then the button does nothing.
        if (m_host.openConfiguration)
            m_host.openConfiguration(order);
    });
}

void HistoryWindow::onShowFaxClicked()
{
    useSelectedOrder([this](const orders::OrderRecord& order) { m_faxWindow->showOrder(order); });
}

void HistoryWindow::onPrintClicked()
{
    useSelectedOrder([this](const orders::OrderRecord& order) {
        // The fax is rebuilt for each order, since the hidden editor still holds the one used
        // before.
        buildStoredFax(*m_faxDocument, order);
        // False means that there is no printing to record, so the order's sent time stays as it
        // was.
        if (!fax::printWithDialog(*m_faxDocument->document(), this))
            return;
        // The time is taken here, right after printing, and not when the history's thread gets to
        // the request. It is kept in UTC and turned to local time for display.
        noteSent([id = order.id, at = QDateTime::currentDateTimeUtc()](
                     history::OrderHistory& history) { return history.notePrinted(id, at); },
                 fax::printNotNotedMessage);
    });
}

void HistoryWindow::onSendByMailClicked()
{
    useSelectedOrder([this](const orders::OrderRecord& order) {
        buildStoredFax(*m_faxDocument, order);
        const QByteArray pdf = fax::mailFax(*m_faxDocument->document(), order.customer, order.orderedAt);
        // The PDF that mailFax returned goes into the record with the time, so the history keeps
        // that same document and does not make it again.
        noteSent([id = order.id, at = QDateTime::currentDateTimeUtc(),
                  pdf](history::OrderHistory& history) { return history.noteMailed(id, at, pdf); },
                 fax::mailNotNotedMessage);
    });
}

// Success passes without a message. The failure text is held as a bare pointer until the answer
// comes, so it must be a string that lasts as long as the program, such as a constant.
void HistoryWindow::noteSent(std::function<bool(history::OrderHistory&)> note, const char* failedMessage)
{
    m_history.ask(this, std::move(note), [this, failedMessage](bool noted, const history::HistoryProblem& problem) {
        runGuarded([&] {
            if (!noted)
                warnHistoryProblem(failedMessage, problem);
        });
    });
}

void HistoryWindow::onRemoveClicked()
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    // Taken before the question: the list may be read again while it is asked.
    const int position = rows.first().row();
    const history::OrderListRow selected = m_model->order(position);
    // Decided once, before the question, so that what the user is told about the bin and what is
    // then done agree, even if the order is marked unreadable while the question is open.
    const bool unreadable = m_model->isUnreadable(selected.id);
    if (!platform::askYesNo(this, removalQuestion(selected, !unreadable)))
        return;
    // The name of whoever removes the order is read here, on the window's side, and passed to the
    // history's thread by value.
    m_history.ask(
        this,
        [id = selected.id, unreadable, by = settings::salespersonOrLogin()](history::OrderHistory& history) {
            return unreadable ? history.erase(id) : history.remove(id, by);
        },
        [this, selected, position](bool removed, const history::HistoryProblem& problem) {
            runGuarded([&] {
                if (removed)
                    onRemoved(selected, position);
                else
                    warnHistoryProblem("Nie można usunąć zamówienia z historii zamówień: %1.", problem);
            });
        });
}

void HistoryWindow::onEraseCustomerClicked()
{
    // The rest goes on in eraseCustomerData, which has its own question and messages; the list
    // follows by the history's change signal or the next refresh.
    if (const std::optional<history::OrderListRow> selected = selectedOrder())
        eraseCustomerData(*this, m_history, selected->id);
}

void HistoryWindow::onBinClicked()
{
    // Made on the first click and kept for the next ones; as a child of this window it is deleted
    // with it.
    if (!m_binWindow)
        m_binWindow = new BinWindow(m_history, this);
    m_binWindow->showAndRefresh();
}

// The orders that the list shows, its search applied, in its sort: all of them, not only those
// read so far.
void HistoryWindow::onExportClicked()
{
    const QString file = chooseDatedFile(this, "Eksportuj zamówienia", "zamowienia", "csv", "Plik CSV (*.csv)");
    if (file.isEmpty())
        return;
    // The query is copied at the click, so a search typed while the export waits does not change
    // what is written.
    m_history.ask(
        this,
        [query = m_model->query(), file](history::OrderHistory& history) { return history.exportList(query, file); },
        [this, file](std::optional<int> written, const history::HistoryProblem& problem) {
            runGuarded([&] { onExported(file, written, problem); });
        });
}

void HistoryWindow::onExported(const QString& file, std::optional<int> written, const history::HistoryProblem& problem)
{
    // Tests whether there is a count, not whether it is above zero: an export of no orders is a
    // success and is told as one.
    if (!written) {
        warnHistoryProblem("Nie można wyeksportować zamówień: %1.", problem);
        return;
    }
    platform::showNotice(this, QString::fromUtf8("Zapisano %1 w pliku „%2”.")
                                   .arg(fax::orderCountText(*written), QDir::toNativeSeparators(file)));
}

void HistoryWindow::onBackUpClicked()
{
    const QString file =
        chooseDatedFile(this, "Utwórz kopię historii", "historia-kopia", "sqlite", "Historia zamówień (*.sqlite)");
    if (file.isEmpty())
        return;
    // The copy is made on the history's thread, in turn with the other requests, so the window
    // goes on working meanwhile.
    m_history.ask(
        this, [file](history::OrderHistory& history) { return history.backUp(file); },
        [this, file](bool copied, const history::HistoryProblem& problem) {
            runGuarded([&] {
                if (copied)
                    platform::showNotice(this, QString::fromUtf8("Kopię historii zamówień zapisano w pliku „%1”.")
                                                   .arg(QDir::toNativeSeparators(file)));
                else
                    warnHistoryProblem("Nie można utworzyć kopii historii zamówień: %1.", problem);
            });
        });
}

// The list is being read again where the user is. The order that took the removed one's place
// is selected, or the one before it at the end of the list.
void HistoryWindow::onRemoved(const history::OrderListRow& removed, int position)
{
    // Comes before the row count is used below; if the refresh has already left the order out,
    // this changes nothing.
    m_model->dropRemoved(removed.id);
    // The removed row was the last one read, but the history may hold more. The page asked for
    // arrives later, so the selection below does not count on it.
    if (position >= m_model->rowCount() && m_model->canFetchMore(QModelIndex()))
        m_model->fetchMore(QModelIndex());
    if (m_model->rowCount() > 0)
        selectRow(std::min(position, m_model->rowCount() - 1));
}

} // namespace history_view
