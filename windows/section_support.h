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

// A misspelled name or a control of another kind is a mistake in the program: it stops at
// once with the name, in every build, rather than failing at the control's first use.
template <typename Control>
Control* findControl(const QWidget* client, const char* name)
{
    auto* control = client->findChild<Control*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    if (!control)
        qFatal("findControl: no control \"%s\" of the kind asked for", name);
    return control;
}

// Connects the user changes of the named controls to one section handler of the window.
template <typename Window, typename Handler>
void connectChanges(Window* window, const QWidget* client, std::initializer_list<const char*> controls, Handler handler)
{
    for (const char* name : controls) {
        QWidget* control = findControl<QWidget>(client, name);
        if (auto* list = qobject_cast<platform::DropDown*>(control))
            QObject::connect(list, &platform::DropDown::changed, window, handler);
        else if (auto* box = qobject_cast<platform::SpinEdit*>(control))
            QObject::connect(box, &platform::SpinEdit::changed, window, handler);
        else
            qFatal("connectChanges: \"%s\" is neither a drop-down nor a spin box", name);
    }
}

// The text of a drop-down's field or of a spin box, exactly as it stands.
inline QString controlText(const QWidget* client, const char* name)
{
    QWidget* control = findControl<QWidget>(client, name);
    if (auto* list = qobject_cast<platform::DropDown*>(control))
        return list->text();
    if (auto* box = qobject_cast<platform::SpinEdit*>(control))
        return box->text();
    qFatal("controlText: \"%s\" is neither a drop-down nor a spin box", name);
}

inline void showPrice(QLabel* label, pricing::Money amount)
{
    label->setText(QString::fromStdString(pricing::priceLabelText(amount)));
}

} // namespace windows
