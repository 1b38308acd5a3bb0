#include "first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int firstFrameTimeoutMilliseconds = 30000;

// Watches the window's paint events. The children are drawn and the frame is flushed in the
// same pass as the window itself, so quitting from the next turn of the event loop lets the
// whole first frame out.
class FirstFrameWatcher : public QObject {
public:
    explicit FirstFrameWatcher(QWidget& window) : QObject(&window), window(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window && event->type() == QEvent::Paint) {
            window.removeEventFilter(this);
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return false;
    }

private:
    QWidget& window;
};

} // namespace

void quitAfterFirstFrame(QWidget& window)
{
    new FirstFrameWatcher(window);
    // A window that never draws would keep the benchmark waiting for ever; it fails instead.
    QTimer::singleShot(firstFrameTimeoutMilliseconds, QCoreApplication::instance(), [] { QCoreApplication::exit(1); });
}
