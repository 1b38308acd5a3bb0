/*
 * Decides where the order history is kept: on the server that a setting file names, or in a local
 * SQLite file when there is no setting file. A setting that exists but cannot be used gives an
 * UnusableSetting with a Polish reason, never the local file, so a typing error does not quietly
 * split the history in two. Parsing fills one DatabaseServer line by line and stops at the first
 * problem. The paths come from QStandardPaths, which builds them from the application's name, so
 * that name must be set before the first call.
 */
#include "history/history_location.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

namespace history {

namespace {

const QString settingFileName = QStringLiteral("historia.conf");
const QString sqliteFileName = QStringLiteral("historia.sqlite");

// The reason names the file, so that the user knows which one to mend.
UnusableSetting unusable(const QString& file, const QString& what)
{
    // Both parts go in through one arg call, so that a %1 in the user's own text, quoted in the
    // problem, stays as it is.
    return {QStringLiteral("w pliku %1 %2").arg(file, what)};
}

std::optional<int> portNumber(const QString& text)
{
    bool ok = false;
    const int port = text.toInt(&ok);
    // Empty text and text such as 5432a fail the conversion; 0 and 65536 convert but fall outside
    // the range.
    if (!ok || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

// One "name = value" line into the server; the reason why not, or an empty string.
QString takeSetting(DatabaseServer& server, const QString& name, const QString& value)
{
    // Names are compared with their case, so Host is an unknown setting.
    if (name == QLatin1String("host"))
        server.host = value;
    else if (name == QLatin1String("database"))
        server.database = value;
    else if (name == QLatin1String("user"))
        server.user = value;
    else if (name == QLatin1String("port")) {
        const std::optional<int> port = portNumber(value);
        if (!port)
            return QStringLiteral("ustawienie port ma być liczbą od 1 do 65535, a jest „%1”").arg(value);
        server.port = *port;
    } else if (name == QLatin1String("password"))
        return QStringLiteral("jest hasło (password), a program nie przechowuje haseł: hasło do serwera należy "
                              "zapisać w pliku ~/.pgpass");
    else
        return QStringLiteral("jest nieznane ustawienie „%1” (znane to host, port, database i user)").arg(name);
    return {};
}

HistoryLocation parseSetting(const QString& file, const QString& text)
{
    DatabaseServer server;
    QSet<QString> seen;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Counting from 1 and including blank and comment lines makes the number in the message the
    // one an editor shows.
    for (qsizetype number = 1; number <= lines.size(); ++number) {
        const QString line = lines[number - 1].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Only the first equals sign divides the line; later ones belong to the value. A # after
        // the value belongs to it too, so "port = 5432 # main" is refused as a port.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            return unusable(file, QStringLiteral("wiersz %1 nie ma postaci nazwa = wartość").arg(number));
        const QString name = line.left(equals).trimmed();
        // A repeated name is refused even with the same value, so neither line silently wins.
        if (seen.contains(name))
            return unusable(file, QStringLiteral("ustawienie %1 występuje więcej niż raz").arg(name));
        seen.insert(name);
        const QString problem = takeSetting(server, name, line.mid(equals + 1).trimmed());
        if (!problem.isEmpty())
            return unusable(file, problem);
    }
    // Catches both a missing line and an empty value. Only database is required; the other
    // settings keep what DatabaseServer starts with.
    if (server.database.isEmpty())
        return unusable(file, QStringLiteral("brak ustawienia database"));
    return server;
}

} // namespace

HistoryLocation historyLocation()
{
    const QString setting =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QLatin1Char('/') + settingFileName;
    // Existence alone decides, so a setting that cannot be read is reported and not passed over.
    if (QFileInfo::exists(setting))
        return serverFromSetting(setting);
    return SqliteFile{localHistoryFile()};
}

QString localHistoryFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/') + sqliteFileName;
}

QString localHistoryToMove(const HistoryLocation& location)
{
    const QString file = localHistoryFile();
    // There is something to move only when the history is on a server and a local file is still
    // there; an unusable setting gives an empty path as well.
    return std::holds_alternative<DatabaseServer>(location) && QFileInfo(file).isFile() ? file : QString();
}

HistoryLocation serverFromSetting(const QString& settingFile)
{
    QFile file(settingFile);
    if (!file.exists())
        return UnusableSetting{QStringLiteral("nie ma pliku %1").arg(settingFile)};
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return UnusableSetting{QStringLiteral("nie można odczytać pliku %1").arg(settingFile)};
    QString text = QString::fromUtf8(file.readAll());
    // A byte order mark that some editors write would otherwise stick to the first name.
    if (text.startsWith(QChar(QChar::ByteOrderMark)))
        text.remove(0, 1);
    return parseSetting(settingFile, text);
}

QString pendingOrdersFolder()
{
    // This folder lies beside the local history file, on this computer even when the history is on
    // a server.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/oczekujace");
}

} // namespace history
