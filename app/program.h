// Program start: the windows that exist from the beginning, created in their order, and the
// program-wide reference to each window kind. Destroying the program destroys its windows.
#pragma once

#include "windows/window_host.h"

#include <QCoreApplication>
#include <functional>
#include <memory>

namespace order {
class Tzamow_form;
} // namespace order

namespace windows {
class TForm1;
class Tmroznia_form;
class Tchiller_form;
} // namespace windows

namespace app {

class TStart_form;

class Program {
public:
    // Creates the start window, the main window. Its icon and then the order window, the
    // about box and the cold-store window, hidden and in that order, follow right after the
    // start window's first frame, so that the user sees the start window sooner; a user action
    // or a plant pick that comes before that frame creates the windows first.
    // endProgram runs when the main window closes; the program's own ends the event loop.
    explicit Program(std::function<void()> endProgram = &QCoreApplication::quit);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    TStart_form* Start_form = nullptr;
    order::Tzamow_form* zamow_form = nullptr;
    windows::Tmroznia_form* mroznia_form = nullptr;
    windows::TForm1* Form1 = nullptr;               // created at its first pick
    windows::Tchiller_form* chiller_form = nullptr; // created at its first pick

private:
    void createHiddenWindows();
    windows::WindowHost configWindowHost();
    template <typename Window>
    void showConfigWindow(Window*& reference);

    std::unique_ptr<QObject> m_hiddenWindowsTrigger;
};

} // namespace app
