// Loaded into the installed program with LD_PRELOAD, this places the typical order inside it
// as a user would, once its start window is up, opens the print dialog and cancels it, and then
// closes the plant window, which ends the program. A check script can then look at the files
// the order left in the working folder. It ends the program with exit code 1 if the order
// cannot be placed or the print dialog does not open.
#include "tools/demo/typical_order.h"
#include "tools/demo/user_drive.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

constexpr int startWaitMilliseconds = 100;

constexpr int dialogPollMilliseconds = 100;

// "Drukuj..." loads the program's printing library from beside the program; the print dialog
// that opens proves it found there. Cancelled, so nothing is printed.
void openPrintDialogAndCancel()
{
    bool printDialogSeen = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&printDialogSeen] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            printDialogSeen = dialog->inherits("QPrintDialog");
            dialog->reject();
        }
    });
    closer.start(dialogPollMilliseconds);
    drive::click(drive::window("zamow_form"), "drukuj_bt");
    if (!printDialogSeen)
        throw drive::DriveError("the print dialog did not open");
}

void placeOrderAndClose()
{
    try {
        drive::placeTypicalOrder([](const char* step, QWidget&) { std::printf("%s\n", step); });
        openPrintDialogAndCancel();
        drive::window("Form1").close();
    } catch (const drive::DriveError& error) {
        std::fprintf(stderr, "order drive stopped: %s\n", error.what());
        QCoreApplication::exit(1);
    }
}

void placeOrderOnceStarted()
{
    // The program shows its start window just before its event loop runs.
    QTimer::singleShot(startWaitMilliseconds, [] {
        try {
            drive::window("Start_form");
        } catch (const drive::DriveError&) {
            placeOrderOnceStarted();
            return;
        }
        placeOrderAndClose();
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(placeOrderOnceStarted)
