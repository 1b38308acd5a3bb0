#include "platform/window_placement.h"

#include "platform/frame_extents.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// The window manager adds its frame only after the window is mapped, so the window is
// placed before mapping as if it had none and placed again when it is first exposed, by
// which time the frame is known.
class FirstShowCentring : public QObject {
public:
    FirstShowCentring(QWidget& window, std::function<QScreen*()> screen)
        : QObject(&window)
        , m_window(window)
        , m_screen(std::move(screen))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::Show && !m_shown) {
            m_shown = true;
            centre();
            if (QWindow* handle = m_window.windowHandle())
                handle->installEventFilter(this);
        } else if (watched == m_window.windowHandle() && event->type() == QEvent::Expose) {
            watched->removeEventFilter(this);
            centre();
        }
        return false;
    }

private:
    void centre()
    {
        QScreen* screen = m_screen ? m_screen() : nullptr;
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect area = screen->availableGeometry();
        const QMargins frame = windowFrame(m_window);
        const QSize outer = m_window.size().grownBy(frame);
        const QPoint outerTopLeft(area.x() + (area.width() - outer.width()) / 2,
                                  area.y() + (area.height() - outer.height()) / 2);
        // Placed by its own area, which window managers keep where asked, whatever they
        // make of a requested frame position.
        m_window.setGeometry(QRect(outerTopLeft + QPoint(frame.left(), frame.top()), m_window.size()));
    }

    QWidget& m_window;
    std::function<QScreen*()> m_screen;
    bool m_shown = false;
};

} // namespace

void centreWhenFirstShown(QWidget& window, std::function<QScreen*()> screen)
{
    new FirstShowCentring(window, std::move(screen));
}

} // namespace platform
