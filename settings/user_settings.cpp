/*
 * Opens the user's INI file for each call and keeps one flag there, which reads as false until it
 * is noted.
 */
#include "settings/user_settings.h"

#include <QStandardPaths>

namespace settings {

namespace {

const QString moveOfferedKey = QStringLiteral("historia_przeniesienie_zaproponowane");

} // namespace

QSettings userSettings()
{
    // QSettings cannot be copied; returning the temporary directly constructs it in the caller's
    // variable.
    return QSettings(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
                         + QStringLiteral("/ustawienia.conf"),
                     QSettings::IniFormat);
}

bool historyMoveOffered()
{
    return userSettings().value(moveOfferedKey).toBool();
}

void noteHistoryMoveOffered()
{
    QSettings settings = userSettings();
    settings.setValue(moveOfferedKey, true);
    settings.sync();
}

} // namespace settings
