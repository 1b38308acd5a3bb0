/*
 * Polls with a timer, which keeps firing inside the dialog's own event loop while the caller is
 * blocked, so it must be set up before printing begins.
 */
#include "support/print_dialog.h"

#include <QApplication>
#include <QPrintDialog>
#include <QTimer>

namespace support {

void whenPrintDialogOpens(QObject* context, const std::function<void(QPrintDialog*)>& answer)
{
    auto* poll = new QTimer(context);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, context, [poll, answer] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            answer(dialog);
        }
    });
    poll->start();
    // Bound to poll, so it is dropped once an answered dialog has had poll deleted.
    QTimer::singleShot(10000, poll, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
}

} // namespace support
