// Small helpers the section glue shares: finding a window's controls by name and
// writing an amount into a price label.
#pragma once

#include "platform/drop_down.h"
#include "platform/spin_edit.h"
#include "pricing/money.h"

#include <QLabel>
#include <QString>
#include <QWidget>
#include <initializer_list>

namespace windows {

template <typename Control>
Control* findControl(const QWidget* client, const char* name)
{
    auto* control = client->findChild<Control*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    Q_ASSERT_X(control, "findControl", name);
    return control;
}

// Connects the user changes of the named controls to one section handler of the window.
template <typename Window, typename Handler>
void connectChanges(Window* window, const QWidget* client, std::initializer_list<const char*> controls,
                    Handler handler)
{
    for (const char* name : controls) {
        QWidget* control = findControl<QWidget>(client, name);
        if (auto* list = qobject_cast<platform::DropDown*>(control))
            QObject::connect(list, &platform::DropDown::changed, window, handler);
        else
            QObject::connect(qobject_cast<platform::SpinEdit*>(control), &platform::SpinEdit::changed, window,
                             handler);
    }
}

// The text of a drop-down's field or of a spin box, exactly as it stands.
inline QString controlText(const QWidget* client, const char* name)
{
    QWidget* control = findControl<QWidget>(client, name);
    if (auto* list = qobject_cast<platform::DropDown*>(control))
        return list->text();
    return qobject_cast<platform::SpinEdit*>(control)->text();
}

inline void showPrice(QLabel* label, pricing::Money amount)
{
    label->setText(QString::fromStdString(pricing::priceLabelText(amount)));
}

} // namespace windows
