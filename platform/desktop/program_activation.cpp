#include "platform/desktop/program_activation.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace platform {

ProgramActivation::ProgramActivation(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
    // Deactivation arrives before the next active window is known when the platform passes
    // through "no active window"; the change of focus window settles it.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &ProgramActivation::followActiveWindow);
}

bool ProgramActivation::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::WindowActivate:
            if (!m_active) {
                m_active = true;
                emit activated();
            }
            break;
        case QEvent::WindowDeactivate:
            followActiveWindow();
            break;
        case QEvent::Hide:
            m_active = false;
            break;
        case QEvent::Show:
            // A window restored after the user minimised it may have stayed the program's
            // active window all along, so no activation event comes: its showing is one.
            if (!m_active && QApplication::activeWindow() == m_window) {
                m_active = true;
                emit activated();
            }
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ProgramActivation::followActiveWindow()
{
    const QWidget* active = QApplication::activeWindow();
    // No active window: the user turned to another program.
    if (!m_active || !active || owns(active))
        return;
    m_active = false;
    emit deactivated();
}

bool ProgramActivation::owns(const QWidget* other) const
{
    for (const QWidget* widget = other; widget; widget = widget->parentWidget()) {
        if (widget == m_window)
            return true;
    }
    return false;
}

} // namespace platform
