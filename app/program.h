// Program start: the windows that exist from the beginning, created in their order, and the
// program's one window of each kind, which it owns. Destroying the program destroys its windows.
#pragma once

#include "app/about_box_holder.h"
#include "orders/order.h"
#include "windows/window_host.h"

#include <QCoreApplication>
#include <functional>
#include <memory>

namespace history {
class HistoryThread;
} // namespace history

namespace price_lists {
class PriceListKeeper;
class PriceListRegistry;
} // namespace price_lists

namespace history_view {
class HistoryWindow;
} // namespace history_view

namespace wizard {
class OrderWizard;
} // namespace wizard

namespace windows {
class AirHandlingUnitWindow;
class ColdStoreWindow;
class ChillerWindow;
class ConfigWindow;
} // namespace windows

namespace app {

class StartWindow;

class Program {
public:
    // Creates the start window, the main window. Its icon and then the order history (not yet
    // opened), the price lists known, the order window, the about box and the cold-store window,
    // hidden and in that order, follow right after the start window's first frame, so that the
    // user sees the start window sooner; a user action or a plant pick that comes before that
    // frame creates the windows first.
    // endProgram runs when the main window closes; the program's own ends the event loop.
    explicit Program(std::function<void()> endProgram = &QCoreApplication::quit);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Each window while it exists, else nullptr; the start window exists throughout.
    StartWindow* startWindow() const { return m_startWindow.get(); }
    wizard::OrderWizard* orderWizard() const { return m_orderWizard.get(); }
    AboutBox* aboutBox() const { return m_aboutBox.box(); }
    windows::ColdStoreWindow* coldStoreWindow() const { return m_coldStoreWindow.get(); }
    windows::AirHandlingUnitWindow* airHandlingUnitWindow() const { return m_airHandlingUnitWindow.get(); }
    windows::ChillerWindow* chillerWindow() const { return m_chillerWindow.get(); }
    history::HistoryThread* orderHistory() const { return m_orderHistory.get(); }
    price_lists::PriceListRegistry* priceLists() const { return m_priceLists.get(); }
    history_view::HistoryWindow* historyWindow() const { return m_historyWindow.get(); }

    // The history window's "Otwórz konfigurację": the order's plant window, shown as a plant
    // pick shows it, with the order's choices; the user is told when today's prices differ or
    // a choice could not be restored. Changes in that window that were not ordered are replaced
    // only when the user says so.
    void openConfiguration(const orders::OrderRecord& order);

private:
    void createHiddenWindows();
    std::unique_ptr<price_lists::PriceListKeeper> priceListKeeper();
    windows::WindowHost configWindowHost();
    template <typename Window>
    Window& showConfigWindow(std::unique_ptr<Window>& window);
    windows::ConfigWindow* plantWindow(orders::Plant plant) const;
    windows::ConfigWindow& showPlantWindow(orders::Plant plant);
    bool mayReplaceConfiguration(const orders::OrderRecord& order);
    void showOrderHistory();
    void recordPendingOrders();

    // In the order of creation, so that they are destroyed in the reverse order.
    std::unique_ptr<StartWindow> m_startWindow;
    std::unique_ptr<history::HistoryThread> m_orderHistory;
    std::unique_ptr<price_lists::PriceListRegistry> m_priceLists;
    std::unique_ptr<wizard::OrderWizard> m_orderWizard;
    AboutBoxHolder m_aboutBox;
    std::unique_ptr<windows::ColdStoreWindow> m_coldStoreWindow;
    std::unique_ptr<windows::AirHandlingUnitWindow> m_airHandlingUnitWindow; // created at its first pick
    std::unique_ptr<windows::ChillerWindow> m_chillerWindow;                 // created at its first pick
    std::unique_ptr<history_view::HistoryWindow> m_historyWindow;            // created when first asked for
    // Destroyed first: it would create the windows.
    std::unique_ptr<QObject> m_hiddenWindowsTrigger;
};

} // namespace app
