// Creating a configuration window of each kind for the window-level tests.
#pragma once

#include "windows/plant_windows.h"
#include "windows/section_support.h"

#include <QTest>
#include <memory>

enum class WindowKind { AirHandlingUnit, ColdStore, Chiller };
Q_DECLARE_METATYPE(WindowKind)
Q_DECLARE_METATYPE(pricing::Money)

inline std::unique_ptr<windows::ConfigWindow> makeWindow(WindowKind kind, windows::WindowHost host = {})
{
    switch (kind) {
    case WindowKind::AirHandlingUnit:
        return std::make_unique<windows::TForm1>(std::move(host));
    case WindowKind::ColdStore:
        return std::make_unique<windows::Tmroznia_form>(std::move(host));
    case WindowKind::Chiller:
        return std::make_unique<windows::Tchiller_form>(std::move(host));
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
