#include "bench/first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int firstFrameTimeoutMilliseconds = 30000;

// Watches the window's paint events. The children are drawn and the frame is flushed in the
// same pass as the window itself, after this event, so ending the loop here still lets the
// whole first frame out; the loop stops before its next turn, so work that the program queues
// behind the frame (the hidden windows) is not part of the figure.
class FirstFrameWatcher : public QObject {
public:
    explicit FirstFrameWatcher(QWidget& window)
        : QObject(&window)
        , m_window(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window && event->type() == QEvent::Paint) {
            m_window.removeEventFilter(this);
            QCoreApplication::exit(0);
        }
        return false;
    }

private:
    QWidget& m_window;
};

} // namespace

void quitAfterFirstFrame(QWidget& window)
{
    new FirstFrameWatcher(window);
    // A window that never draws would keep the benchmark waiting for ever; it fails instead.
    QTimer::singleShot(firstFrameTimeoutMilliseconds, QCoreApplication::instance(), [] { QCoreApplication::exit(1); });
}
