#include "platform/controls/focus_cue.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

namespace platform {

void FocusCue::focusIn(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        m_shown = true;
        break;
    // Focus coming back with its window or after a popup shows as it did before it left; focus
    // that the program moves follows the user's last action.
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::OtherFocusReason:
        break;
    default:
        m_shown = false;
        break;
    }
}

namespace {

constexpr int frameWidth = 2;

// The frame: drawn over its control, and no obstacle to the mouse.
class FocusFrame : public QWidget {
public:
    explicit FocusFrame(QWidget& control)
        : QWidget(&control)
    {
        setObjectName(QStringLiteral("keyboardFocusFrame"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

    void follow(const QWidget& control, bool shown)
    {
        if (shown) {
            setGeometry(control.rect());
            raise();
        }
        setVisible(shown);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QColor colour = palette().color(QPalette::Active, QPalette::Highlight);
        const QRect edge = rect();
        painter.fillRect(edge.x(), edge.y(), edge.width(), frameWidth, colour);
        painter.fillRect(edge.x(), edge.bottom() - frameWidth + 1, edge.width(), frameWidth, colour);
        painter.fillRect(edge.x(), edge.y(), frameWidth, edge.height(), colour);
        painter.fillRect(edge.right() - frameWidth + 1, edge.y(), frameWidth, edge.height(), colour);
    }
};

// Watches the focus of a window's controls and shows the frame of the one that has it.
class WindowFocusFrames : public QObject {
public:
    explicit WindowFocusFrames(QWidget& window)
        : QObject(&window)
    {
        for (QWidget* control : window.findChildren<QWidget*>()) {
            // A control's inner parts (the field of a list, the page of a text area) hand their
            // focus to the control, which is framed instead.
            if (!(control->focusPolicy() & Qt::TabFocus) || control->focusProxy())
                continue;
            control->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* control = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            m_tabKeyDown = event->type() == QEvent::KeyPress && isTabKey(*static_cast<QKeyEvent*>(event));
            break;
        case QEvent::FocusIn:
            m_cue.focusIn(keyboardOrOther(static_cast<QFocusEvent*>(event)->reason()));
            if (m_cue.shown())
                frameOf(*control)->follow(*control, true);
            else if (FocusFrame* frame = m_frames.value(control))
                frame->follow(*control, false);
            break;
        case QEvent::FocusOut:
            if (FocusFrame* frame = m_frames.value(control))
                frame->follow(*control, false);
            break;
        case QEvent::Resize:
            if (FocusFrame* frame = m_frames.value(control))
                frame->follow(*control, control->hasFocus() && m_cue.shown());
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Made at the control's first keyboard focus: a frame of every control from the start
    // would go through each enabling and disabling of its control.
    FocusFrame* frameOf(QWidget& control)
    {
        FocusFrame*& frame = m_frames[&control];
        if (!frame)
            frame = new FocusFrame(control);
        return frame;
    }

    static bool isTabKey(const QKeyEvent& event)
    {
        return event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
    }

    // Qt gives the reason of Tab also where the focus moves on because the control that had it
    // was hidden or disabled, say by a page change after a click; only a Tab key counts.
    Qt::FocusReason keyboardOrOther(Qt::FocusReason reason) const
    {
        const bool tabReason = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        return tabReason && !m_tabKeyDown ? Qt::OtherFocusReason : reason;
    }

    // Each frame is its control's child and goes with it.
    QHash<const QObject*, FocusFrame*> m_frames;
    FocusCue m_cue;
    bool m_tabKeyDown = false;
};

} // namespace

void frameKeyboardFocus(QWidget& window)
{
    new WindowFocusFrames(window);
}

} // namespace platform
