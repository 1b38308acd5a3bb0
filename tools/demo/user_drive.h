// Acting on Skarvel's windows as a user does, by mouse and keyboard: the windows and controls
// are found by their names among the program's visible windows. Uses nothing but Qt, so that
// it can drive the program from outside its code (see drive_preload.cpp).
#pragma once

#include <QString>
#include <stdexcept>

class QWidget;

namespace drive {

// A window or control that is not there, or an action that did not take effect.
class DriveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The visible top-level window of that name.
QWidget& window(const char* name);

// A left click in the middle of the control.
void click(QWidget& window, const char* control);

// Opens the drop-down list with a click on its arrow and clicks the item with that text.
void pick(QWidget& window, const char* list, const QString& item);

// Clicks into the field, selects its whole text with Ctrl+A and types the text key by key;
// a line break is typed as Return.
void type(QWidget& window, const char* field, const QString& text);

// Clicks the menu of the window's menu bar, then the item, both found by their captions.
void chooseMenu(QWidget& window, const QString& menu, const QString& item);

// Lets the program handle what the last action started: repaints, activation, focus.
void settle();

} // namespace drive
