// The program's start, shared by main() and the start-up benchmark: the application object,
// the windows of the program, the start window shown and the event loop.
#pragma once

#include <functional>

class QWidget;

namespace app {

// Runs the program to its end and returns the event loop's exit code. startWindowShown, when
// given, receives the start window once it is shown and before the event loop runs.
int runProgram(int& argc, char** argv, const std::function<void(QWidget& startWindow)>& startWindowShown = {});

} // namespace app
