#include "app/start.h"

#include "app/program.h"
#include "app/start_window.h"
#include "history_view/history_window.h"
#include "platform/desktop/messages.h"
#include "platform/desktop/qt_translation.h"
#include "platform/desktop/single_instance.h"
#include "platform/desktop/window_placement.h"
#include "windows/plant_windows.h"
#include "wizard/order_wizard.h"

#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <iterator>

namespace app {

namespace {

constexpr int unreachableExitCode = 1;

QString runningCopyUnreachableMessage()
{
    return QString::fromUtf8("Skarvel już działa. Uruchomiony wcześniej program nie odpowiada, więc nie można "
                             "przywołać jego okna.\n\n"
                             "Przejdź do otwartego okna programu Skarvel albo poczekaj chwilę i uruchom program "
                             "ponownie. Jeśli nadal nie odpowiada, zamknij go i uruchom Skarvel od nowa.");
}

// The program's window that the user turned to last, of those they work in; a message box or a
// list's popup does not count.
class LastWindowUsed {
public:
    explicit LastWindowUsed(const Program& program)
        : m_program(program)
    {
        QObject::connect(qApp, &QApplication::focusChanged, [this](QWidget*, QWidget* now) {
            if (now && isWorkWindow(now->window()))
                m_window = now->window();
        });
    }

    // The window, while it is still shown.
    QWidget* shown() const { return m_window && m_window->isVisible() ? m_window.data() : nullptr; }

private:
    bool isWorkWindow(const QWidget* window) const
    {
        const QWidget* const windows[] = {m_program.startWindow(), m_program.historyWindow(),
                                          m_program.airHandlingUnitWindow(), m_program.coldStoreWindow(),
                                          m_program.chillerWindow()};
        return std::find(std::begin(windows), std::end(windows), window) != std::end(windows);
    }

    const Program& m_program;
    QPointer<QWidget> m_window;
};

// The window the user was working in: the order wizard while it is shown, otherwise the window
// they turned to last while it is shown (the order history, a configuration window), otherwise
// the configuration window shown, otherwise the start window.
QWidget& windowInUse(const Program& program, const LastWindowUsed& lastUsed)
{
    if (program.orderWizard() && program.orderWizard()->isVisible())
        return *program.orderWizard();
    if (QWidget* window = lastUsed.shown())
        return *window;
    QWidget* const candidates[] = {program.airHandlingUnitWindow(), program.coldStoreWindow(), program.chillerWindow()};
    for (QWidget* window : candidates) {
        if (window && window->isVisible())
            return *window;
    }
    return *program.startWindow();
}

void bringWindowInUseToFront(const Program& program, const LastWindowUsed& lastUsed)
{
    platform::bringToFront(windowInUse(program, lastUsed));
    // A message box or the print dialog the user left open stays above the window it belongs to.
    if (QWidget* modal = QApplication::activeModalWidget())
        platform::bringToFront(*modal);
}

} // namespace

int runProgram(int& argc, char** argv, const std::function<void(QWidget& startWindow)>& startWindowShown)
{
    QApplication application(argc, argv);
    // The title captions the message boxes; no display name, so window captions stay as given.
    QApplication::setApplicationName(QStringLiteral("Skarvel"));
    platform::installPolishQtTexts();
    // Two copies in one working folder would share its working files: a second start brings the
    // running copy forward instead, before it has a window or has touched a file.
    platform::SingleInstance instance;
    switch (instance.claim()) {
    case platform::SingleInstance::Start::Claimed:
        break;
    case platform::SingleInstance::Start::HandedOver:
        return 0;
    case platform::SingleInstance::Start::Unreachable:
        platform::showError(nullptr, runningCopyUnreachableMessage());
        return unreachableExitCode;
    }
    QApplication::setQuitOnLastWindowClosed(false);
    Program program;
    const LastWindowUsed lastUsed(program);
    QObject::connect(&instance, &platform::SingleInstance::frontRequested,
                     [&program, &lastUsed] { bringWindowInUseToFront(program, lastUsed); });
    program.startWindow()->show();
    if (startWindowShown)
        startWindowShown(*program.startWindow());
    return QApplication::exec();
}

} // namespace app
