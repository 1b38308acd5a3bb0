#include "platform/desktop/window_placement.h"

#include "platform/desktop/frame_extents.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>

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

// The left edges of a widened window's own area before and after it was moved to fit its
// screen: properties of the window while it stands there.
constexpr const char* leftBeforeWidening = "leftBeforeWidening";
constexpr const char* leftWhenWidened = "leftWhenWidened";

// The left edge of the window's own area (frame excluded) that keeps the window, outerWidth
// wide, on its screen: `left` itself where it fits; never further right than `left`.
int leftEdgeOnScreen(const QWidget& window, int left, int outerWidth)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return left;
    const QRect area = screen->availableGeometry();
    const int frameLeft = windowFrame(window).left();
    const int outerLeft = left - frameLeft;
    const int overflow = outerLeft + outerWidth - (area.right() + 1);
    if (overflow <= 0)
        return left;
    return std::max(outerLeft - overflow, std::min(area.left(), outerLeft)) + frameLeft;
}

} // namespace

void centreWhenFirstShown(QWidget& window, std::function<QScreen*()> screen)
{
    new FirstShowCentring(window, std::move(screen));
}

void setOuterWidthOnScreen(QWidget& window, int outerWidth)
{
    const QMargins frame = windowFrame(window);
    const QRect own = window.geometry();
    const bool narrower = outerWidth < own.width() + frame.left() + frame.right();
    int left = own.left();
    // Narrowed where it was moved to when widened: back to where it stood before.
    const QVariant before = window.property(leftBeforeWidening);
    if (before.isValid() && narrower && left == window.property(leftWhenWidened).toInt())
        left = before.toInt();
    window.setProperty(leftBeforeWidening, QVariant());
    window.setProperty(leftWhenWidened, QVariant());
    if (window.isVisible()) {
        const int fittingLeft = leftEdgeOnScreen(window, left, outerWidth);
        if (fittingLeft != left) {
            window.setProperty(leftBeforeWidening, left);
            window.setProperty(leftWhenWidened, fittingLeft);
        }
        left = fittingLeft;
    }
    window.setFixedWidth(outerWidth - frame.left() - frame.right());
    if (left != own.left())
        window.setGeometry(QRect(QPoint(left, own.top()), window.size()));
}

QScreen* screenOfActiveWindow()
{
    const QWidget* active = QApplication::activeWindow();
    return active ? active->screen() : nullptr;
}

void bringToFront(QWidget& window)
{
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace platform
