// Loaded into the installed program with LD_PRELOAD, this places the typical order inside it
// as a user would, once its start window is up, and then closes the plant window, which ends
// the program. A check script can then look at the files the order left in the working folder.
// It ends the program with exit code 1 if the order cannot be placed.
#include "tools/demo/typical_order.h"
#include "tools/demo/user_drive.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

constexpr int startWaitMilliseconds = 100;

void placeOrderAndClose()
{
    try {
        drive::placeTypicalOrder([](const char* step, QWidget&) { std::printf("%s\n", step); });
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
