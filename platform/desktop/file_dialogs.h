// The file dialogs that ask where to save and which file to open; tests put a chooser of their own
// in their place.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace platform {

using FileChooser = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;

// The file the user chose, the suggested one offered first; empty where they cancelled.
QString chooseFileToSave(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter);
// An empty chooser brings the real dialog back.
void setSaveFileChooser(FileChooser chooser);

// The file the user chose to open, the dialog opened in the folder; empty where they cancelled.
QString chooseFileToOpen(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);
// An empty chooser brings the real dialog back.
void setOpenFileChooser(FileChooser chooser);

} // namespace platform
