// Creating a configuration window of each kind for the window-level tests.
#pragma once

#include "pricing/money.h"
#include "window_kind.h"
#include "windows/plant_windows.h"

#include <QTest>
#include <memory>

Q_DECLARE_METATYPE(WindowKind)
Q_DECLARE_METATYPE(pricing::Money)

inline std::unique_ptr<windows::ConfigWindow> makeWindow(WindowKind kind, windows::WindowHost host = {})
{
    switch (kind) {
    case WindowKind::AirHandlingUnit:
        return std::make_unique<windows::AirHandlingUnitWindow>(std::move(host));
    case WindowKind::ColdStore:
        return std::make_unique<windows::ColdStoreWindow>(std::move(host));
    case WindowKind::Chiller:
        return std::make_unique<windows::ChillerWindow>(std::move(host));
    }
    return nullptr;
}

// Shows the window and makes it the active one, so that focus changes reach its controls.
inline void showActive(QWidget* window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window))
        qWarning("window did not become active");
}

inline pricing::Money sumOfSubtotals(const pricing::PriceState& state)
{
    return state.compressor_subtotal + state.condenser_subtotal + state.evaporator_subtotal + state.heating_subtotal;
}
