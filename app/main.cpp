// Skarvel: prices control cabinets for refrigeration and air-conditioning plants and
// turns the selection into an order fax.
#include "program.h"
#include "start_form.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // The title captions the message boxes; no display name, so window captions stay as given.
    QApplication::setApplicationName(QStringLiteral("Skarvel"));
    QApplication::setQuitOnLastWindowClosed(false);
    Program program;
    program.Start_form->show();
    return QApplication::exec();
}
