// The typical use of Skarvel, done as a user would: the air-handling-unit plant picked on the
// start window, a 30 kW compressor twice, the prices shown, the about box looked at, the order
// placed with the customer's details, up to the finished fax.
#pragma once

#include <functional>

class QWidget;

namespace drive {

// Called after each step that changes the screen, with a short name for the step and the
// window that shows its result.
using StepShown = std::function<void(const char* step, QWidget& window)>;

// Starts at the visible start window and ends with the fax on the order wizard's last page.
// Throws DriveError when a window or control is not where a user would find it.
void placeTypicalOrder(const StepShown& stepShown);

// Picks a plant on the start window, by the picture's name, and returns the window it opened.
QWidget& openPlantWindow(const char* picture, const char* plantWindow);

} // namespace drive
