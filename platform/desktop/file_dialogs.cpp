/*
 * Asks for a file name through a replacement function where one is set, and through Qt's static
 * dialogs otherwise. Saving and opening hold a replacement each, so setting one leaves the other
 * as it was.
 */
#include "platform/desktop/file_dialogs.h"

#include <QFileDialog>

namespace platform {

namespace {

// Built empty on first use; an empty std::function tests false, which selects the real dialog.
FileChooser& chooser()
{
    static FileChooser replacement;
    return replacement;
}

FileChooser& openChooser()
{
    static FileChooser replacement;
    return replacement;
}

} // namespace

QString chooseFileToSave(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter)
{
    if (chooser())
        return chooser()(parent, caption, suggested, filter);
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

void setSaveFileChooser(FileChooser replacement)
{
    chooser() = std::move(replacement);
}

QString chooseFileToOpen(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    if (openChooser())
        return openChooser()(parent, caption, folder, filter);
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

void setOpenFileChooser(FileChooser replacement)
{
    openChooser() = std::move(replacement);
}

} // namespace platform
