// Small helpers the section glue shares: connecting the user changes of a section's controls
// and writing an amount into a price label.
#pragma once

#include "pricing/money.h"

#include <QLabel>
#include <QObject>
#include <QString>

namespace windows {

// Connects the user changes of the given drop-down lists and spin boxes to one section handler
// of the window.
template <typename Window, typename... Controls>
void connectChanges(Window* window, void (Window::*handler)(), Controls*... controls)
{
    (QObject::connect(controls, &Controls::changed, window, handler), ...);
}

inline void showPrice(QLabel* label, pricing::Money amount)
{
    label->setText(QString::fromStdString(pricing::priceLabelText(amount)));
}

} // namespace windows
