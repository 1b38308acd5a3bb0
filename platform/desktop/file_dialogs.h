// The file dialogs that ask where to save and what to open; tests put choosers of their own in
// their place.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace platform {

using FileChooser =
    std::function<QString(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter)>;

// The file the user chose, the suggested one offered first; empty where they cancelled.
QString chooseFileToSave(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter);
// An empty chooser brings the real dialog back.
void setSaveFileChooser(FileChooser chooser);

// The existing file the user chose, in the suggested folder first; empty where they cancelled.
QString chooseFileToOpen(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);
void setOpenFileChooser(FileChooser chooser);

} // namespace platform
