// The file dialog that asks where to save; tests put a chooser of their own in its place.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace platform {

using SaveFileChooser =
    std::function<QString(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter)>;

// The file the user chose, the suggested one offered first; empty where they cancelled.
QString chooseFileToSave(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter);
// An empty chooser brings the real dialog back.
void setSaveFileChooser(SaveFileChooser chooser);

} // namespace platform
