// The user's own settings, kept in ustawienia.conf in the user's configuration folder.
#pragma once

#include <QSettings>

namespace settings {

QSettings userSettings();

// Whether moving this computer's own history to the office's server has been offered and
// either done or declined: it is offered once.
bool historyMoveOffered();
void noteHistoryMoveOffered();

} // namespace settings
