/*
 * Creates the program's windows in two steps and puts orders from the history back into the plant
 * windows. The start window comes first; a one-time trigger creates the rest, and a plant pick
 * that comes sooner runs the same guarded function, so the later of the two finds the work done.
 * The windows get callbacks that look up the program's members when called, so they also reach
 * windows created later. The order window is handed the history, and the plant windows the price
 * lists, which fixes the order of creation.
 */
#include "app/program.h"

#include "app/about_box.h"
#include "app/server_price_list_keeper.h"
#include "app/start_window.h"
#include "fax/history_notices.h"
#include "history/history_location.h"
#include "history/history_thread.h"
#include "history_view/history_window.h"
#include "platform/desktop/messages.h"
#include "price_lists/local_price_list_keeper.h"
#include "price_lists/price_list_registry.h"
#include "windows/plant_windows.h"
#include "wizard/order_wizard.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QTimer>

#include <utility>

namespace app {

namespace {

void warnOfPriceLists(const QString& message)
{
    // The parent is looked up when the warning opens, not when it was queued, so the box belongs
    // to the window active by then.
    platform::showWarning(QApplication::activeWindow(), message);
}

} // namespace

namespace {

// The events by which a user acts on a window; moving the pointer over it is not one.
bool isUserAction(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    // Qt sends this before it matches a key to a shortcut, and a matched key may never arrive as
    // KeyPress; without it a shortcut's action could run before the windows exist.
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

// Runs `create` once: after the paint pass of the start window's first frame, which has put
// that frame on the screen by the time the event loop turns again, or before the first user
// action if one is delivered earlier.
class FirstFrameTrigger : public QObject {
public:
    FirstFrameTrigger(QWidget* startWindow, std::function<void()> create)
        : m_startWindow(startWindow)
        , m_create(std::move(create))
    {
        // A filter on the application sees the events of every window, so a user action counts
        // wherever it lands.
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter runs before the start window handles its paint event, so the call is queued;
        // a direct one would create the windows ahead of the first frame.
        if (watched == m_startWindow && event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(this, &FirstFrameTrigger::fire, Qt::QueuedConnection);
        else if (isUserAction(event->type()))
            fire();
        // The event goes on to its receiver, which after a user action already finds the windows
        // created.
        return false;
    }

private:
    void fire()
    {
        QCoreApplication::instance()->removeEventFilter(this);
        // The function is emptied before it runs, so it cannot run twice: two paint events may
        // queue two calls, and the second finds nothing left to do.
        if (m_create)
            std::exchange(m_create, nullptr)();
    }

    QWidget* m_startWindow;
    std::function<void()> m_create;
};

} // namespace

// The callbacks name members that are not constructed yet; that holds because they run only on a
// later pick or event. The trigger can take the start window's pointer because that member is
// declared first.
Program::Program(std::function<void()> endProgram)
    : m_startWindow(
        std::make_unique<StartWindow>(StartWindow::PlantChoices{[this] { showConfigWindow(m_airHandlingUnitWindow); },
                                                                [this] { showConfigWindow(m_coldStoreWindow); },
                                                                [this] { showConfigWindow(m_chillerWindow); }},
                                      std::move(endProgram)))
    , m_hiddenWindowsTrigger(std::make_unique<FirstFrameTrigger>(m_startWindow.get(), [this] {
        m_startWindow->setProgramIcon();
        createHiddenWindows();
        // Needs the history, so it must follow the creation of the windows, also when a plant pick
        // has already created them.
        recordPendingOrders();
    }))
{
}

// Defined here, where the window types are complete; the header only declares them, and unique_ptr
// cannot destroy an incomplete type.
Program::~Program() = default;

void Program::createHiddenWindows()
{
    // The three come into being together, so the first stands for all.
    if (m_orderWizard)
        return;
    m_orderHistory =
        std::make_unique<history::HistoryThread>(history::historyLocation(), history::pendingOrdersFolder());
    m_priceLists = std::make_unique<price_lists::PriceListRegistry>(priceListKeeper());
    // Queued: a message box must not open in the middle of creating the windows.
    QObject::connect(m_priceLists.get(), &price_lists::PriceListRegistry::problem, m_startWindow.get(),
                     &warnOfPriceLists, Qt::QueuedConnection);
    // Read only after the connection above is made, so that a problem reported during the reading
    // is not lost.
    m_priceLists->readKept();
    m_orderWizard = std::make_unique<wizard::OrderWizard>(m_orderHistory.get());
    m_aboutBox.create();
    // The host copies the price list pointer, so the registry must exist before any plant window
    // is created.
    m_coldStoreWindow = std::make_unique<windows::ColdStoreWindow>(configWindowHost());
}

// An office that shares its history on a server shares its price lists there too.
std::unique_ptr<price_lists::PriceListKeeper> Program::priceListKeeper()
{
    const QString folder = price_lists::keptPriceListsFolder();
    if (!std::holds_alternative<history::DatabaseServer>(history::historyLocation()))
        return std::make_unique<price_lists::LocalPriceListKeeper>(folder);
    // The keeper refers to the history and the start window; both are declared before the registry
    // that takes the keeper, and so are destroyed after it. The copies get a folder of their own,
    // "lists-z-serwera" beside "lists", because the keeper drops copies that the server does not
    // have.
    return std::make_unique<ServerPriceListKeeper>(
        *m_orderHistory, *m_startWindow,
        std::make_unique<price_lists::LocalPriceListKeeper>(folder + QStringLiteral("-z-serwera")),
        [this](const QString& message) {
            // Shown from the event loop, not from inside the keeper's answer, and given up if the
            // start window is gone by then.
            QTimer::singleShot(0, m_startWindow.get(), [message] { warnOfPriceLists(message); });
        });
}

// Orders that the history refused in an earlier run go in at start, where the history takes
// them; nothing is opened when there are none.
void Program::recordPendingOrders()
{
    // The comma expression makes the request yield true whatever recordPending returns; the answer
    // looks at neither the result nor the problem.
    m_orderHistory->ask(
        m_startWindow.get(), [](history::OrderHistory& history) { return (history.recordPending(), true); },
        [this](bool, const history::HistoryProblem&) {
            fax::tellOfHistoryChanges(m_startWindow.get(), *m_orderHistory);
        });
}

windows::WindowHost Program::configWindowHost()
{
    return {.closeMainWindow = [this] { m_startWindow->close(); },
            .showAboutBox = [this] { m_aboutBox.show(); },
            .orderWindow = [this] { return m_orderWizard.get(); },
            .mainWindowScreen = [this] { return m_startWindow->screen(); },
            .showOrderHistory = [this] { showOrderHistory(); },
            .priceLists = m_priceLists.get(),
            .today = &QDate::currentDate};
}

template <typename Window>
Window& Program::showConfigWindow(std::unique_ptr<Window>& window)
{
    // Comes before the check because it fills the cold-store pointer itself; a check made earlier
    // would see null and create that window twice.
    createHiddenWindows();
    if (!window)
        window = std::make_unique<Window>(configWindowHost());
    window->show();
    return *window;
}

windows::ConfigWindow* Program::plantWindow(orders::Plant plant) const
{
    // Creates nothing, so the result is null for a plant not picked yet. This choice must match
    // the one in showPlantWindow, or the question about unordered changes would concern another
    // window than the one filled.
    switch (plant) {
    case orders::Plant::ColdStore:
        return m_coldStoreWindow.get();
    case orders::Plant::Chiller:
        return m_chillerWindow.get();
    case orders::Plant::AirHandlingUnit:
        break;
    }
    return m_airHandlingUnitWindow.get();
}

windows::ConfigWindow& Program::showPlantWindow(orders::Plant plant)
{
    switch (plant) {
    case orders::Plant::ColdStore:
        return showConfigWindow(m_coldStoreWindow);
    case orders::Plant::Chiller:
        return showConfigWindow(m_chillerWindow);
    case orders::Plant::AirHandlingUnit:
        break;
    }
    return showConfigWindow(m_airHandlingUnitWindow);
}

void Program::showOrderHistory()
{
    // The history window takes a reference to the order history, which this call makes sure
    // exists.
    createHiddenWindows();
    if (!m_historyWindow) {
        m_historyWindow = std::make_unique<history_view::HistoryWindow>(
            *m_orderHistory,
            history_view::HistoryWindowHost{[this](const orders::OrderRecord& order) { openConfiguration(order); },
                                            history::localHistoryToMove(history::historyLocation())});
    }
    m_historyWindow->showAndRefresh();
}

// Work in the plant's window that the user has not ordered is not replaced without asking.
bool Program::mayReplaceConfiguration(const orders::OrderRecord& order)
{
    windows::ConfigWindow* window = plantWindow(order.plant);
    // Asks only when the window exists, is visible and holds changes not ordered; the null test
    // must stay first.
    if (!window || !window->isVisible() || !window->hasChangesNotOrdered())
        return true;
    const QString date = QLocale(QLocale::Polish).toString(order.orderedAt, QStringLiteral("d MMMM yyyy, HH:mm"));
    return platform::askYesNo(
        m_historyWindow.get(),
        QString::fromUtf8("Zastąpić bieżącą konfigurację okna konfiguracją zamówienia z dnia %1?").arg(date));
}

void Program::openConfiguration(const orders::OrderRecord& order)
{
    // Asked before the window is shown, since showing it would make a hidden window count as
    // visible.
    if (!mayReplaceConfiguration(order))
        return;
    windows::ConfigWindow& window = showPlantWindow(order.plant);
    window.raise();
    window.activateWindow();
    const QStringList notRestored = window.restoreOrder(order);
    QStringList notices;
    // Read after the order is restored; earlier it would be the total of the window's previous
    // configuration.
    const pricing::Money totalToday = window.priceState().total_price;
    // An amount is not broken between its number and "zł" where the box wraps the line.
    const auto unbroken = [](QString amount) { return amount.replace(u' ', QChar::Nbsp); };
    const QString listToday = QString::fromStdString(window.priceList().name);
    // At most one price notice appears. A different list name is reported even when both totals
    // are equal; an order without a list name is compared by total alone.
    if (!order.priceList.name.isEmpty() && order.priceList.name != listToday) {
        notices << QString::fromUtf8(
                       "Zamówienie wycenione według cennika „%1”; dziś obowiązuje „%2”: wtedy %3, dziś %4.")
                       .arg(order.priceList.name, listToday, unbroken(order.totalText),
                            unbroken(orders::totalText(totalToday)));
    } else if (totalToday != order.total) {
        notices << QString::fromUtf8("Ceny zmieniły się od złożenia zamówienia: wtedy %1, dziś %2.")
                       .arg(unbroken(order.totalText), unbroken(orders::totalText(totalToday)));
    }
    if (!notRestored.isEmpty()) {
        notices << QString::fromUtf8("Nie można było przywrócić wyborów zamówienia, których dziś nie ma w oknie:\n%1\n"
                                     "Te ustawienia okna pozostały bez zmian.")
                       .arg(notRestored.join(QLatin1Char('\n')));
    }
    // All notices share one box: a changed price list and two missing choices give two paragraphs,
    // and with no notices no box opens.
    if (!notices.isEmpty())
        platform::showNotice(&window, notices.join(QStringLiteral("\n\n")));
}

} // namespace app
