// Acting on the windows as a user does: picking a list item through its popup, typing into
// a field, leaving a field. Shared by the window-level tests.
#pragma once

#include "platform/controls/drop_down.h"
#include "platform/controls/spin_edit.h"
#include "support/typing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace user {

template <typename Control>
Control* find(QWidget* window, const char* name)
{
    auto* control = window->findChild<Control*>(QString::fromLatin1(name));
    if (!control)
        qFatal("no control %s", name);
    return control;
}

inline void focus(QWidget* control)
{
    control->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

// Opens the list and picks the item at the given position with the keyboard.
inline void pick(platform::DropDown* list, int position)
{
    focus(list);
    list->showPopup();
    QAbstractItemView* view = list->view();
    view->setCurrentIndex(view->model()->index(position, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QApplication::processEvents();
}

inline void pick(QWidget* window, const char* name, int position)
{
    pick(find<platform::DropDown>(window, name), position);
}

inline QLineEdit* editorOf(QWidget* control)
{
    if (auto* editor = qobject_cast<QLineEdit*>(control))
        return editor;
    if (auto* list = qobject_cast<QComboBox*>(control))
        return list->lineEdit();
    return control->findChild<QLineEdit*>();
}

// Selects the whole text of the field and types over it, key by key.
inline void typeInto(QWidget* control, const QString& text)
{
    focus(control);
    QLineEdit* editor = editorOf(control);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    support::typeKeys(editor, text);
    QApplication::processEvents();
}

inline void typeInto(QWidget* window, const char* name, const QString& text)
{
    typeInto(find<QWidget>(window, name), text);
}

// Moves the focus away from whatever field holds it.
inline void leave(QWidget* window, const char* nextControl)
{
    focus(find<QWidget>(window, nextControl));
}

inline QString label(QWidget* window, const char* name)
{
    return find<QLabel>(window, name)->text();
}

// The text of a drop-down's field or of a spin box, exactly as it stands.
inline QString controlText(QWidget* window, const char* name)
{
    QWidget* control = find<QWidget>(window, name);
    if (auto* list = qobject_cast<platform::DropDown*>(control))
        return list->text();
    if (auto* box = qobject_cast<platform::SpinEdit*>(control))
        return box->text();
    qFatal("%s is neither a drop-down nor a spin box", name);
}

// The control as it shows in its window, with whatever lies beneath it.
inline QImage lookOf(QWidget* control)
{
    QWidget* window = control->window();
    return window->grab(QRect(control->mapTo(window, QPoint()), control->size())).toImage();
}

// Whether the control that has the focus shows it: how it looks against how it looks once the
// focus has left it, which it does here.
inline bool showsFocus(QWidget* control)
{
    const QImage focused = lookOf(control);
    control->clearFocus();
    return lookOf(control) != focused;
}

} // namespace user
