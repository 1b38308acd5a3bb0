/*
 * Keeps a name and a mark that it was asked for in the user's settings file, which is opened
 * afresh on each call, so a stored name shows in the next read.
 */
#include "settings/salesperson.h"

#include "settings/user_settings.h"

#include <QSettings>

#include <pwd.h>
#include <unistd.h>

namespace settings {

namespace {

const QString nameKey = QStringLiteral("sprzedawca");
const QString askedKey = QStringLiteral("sprzedawca_zapytany");

// The account's own name, as the system knows it; USER where it knows none.
QString loginName()
{
    // An id without an account entry gives null here, and USER is read instead.
    if (const passwd* account = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(account->pw_name);
    return qEnvironmentVariable("USER");
}

} // namespace

QString salespersonName()
{
    return userSettings().value(nameKey).toString().trimmed();
}

bool setSalespersonName(const QString& name)
{
    QSettings settings = userSettings();
    // Blanks alone count as empty and remove the key, while " Jan " is stored as "Jan".
    if (name.trimmed().isEmpty())
        settings.remove(nameKey);
    else
        settings.setValue(nameKey, name.trimmed());
    // QSettings defers its writing; syncing first lets status() report a failed write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

QString salespersonOrLogin()
{
    const QString name = salespersonName();
    return name.isEmpty() ? loginName() : name;
}

bool salespersonToBeAsked()
{
    return salespersonName().isEmpty() && !userSettings().value(askedKey).toBool();
}

void noteSalespersonAsked()
{
    QSettings settings = userSettings();
    settings.setValue(askedKey, true);
    settings.sync();
}

} // namespace settings
