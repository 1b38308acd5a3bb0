#include "app/start.h"

#include "app/program.h"
#include "app/start_form.h"

#include <QApplication>

namespace app {

int runProgram(int& argc, char** argv, const std::function<void(QWidget& startWindow)>& startWindowShown)
{
    QApplication application(argc, argv);
    // The title captions the message boxes; no display name, so window captions stay as given.
    QApplication::setApplicationName(QStringLiteral("Skarvel"));
    QApplication::setQuitOnLastWindowClosed(false);
    Program program;
    program.Start_form->show();
    if (startWindowShown)
        startWindowShown(*program.Start_form);
    return QApplication::exec();
}

} // namespace app
