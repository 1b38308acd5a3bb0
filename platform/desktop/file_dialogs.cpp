#include "platform/desktop/file_dialogs.h"

#include <QFileDialog>

namespace platform {

namespace {

SaveFileChooser& chooser()
{
    static SaveFileChooser replacement;
    return replacement;
}

} // namespace

QString chooseFileToSave(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter)
{
    if (chooser())
        return chooser()(parent, caption, suggested, filter);
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

void setSaveFileChooser(SaveFileChooser replacement)
{
    chooser() = std::move(replacement);
}

} // namespace platform
