/*
 * Turns failures of the history into a Polish reason for the user, with details beside it.
 * Database errors go through faultOf, which reads the error's native code as a SQLite number or as
 * a server's SQLSTATE, depending on the backend; both ways end in a general reason, so an unknown
 * code still gives a fault. Failures that the program finds by itself have a function each that
 * fills in the reason directly. The functions only build the fault, and throwing it is left to the
 * caller.
 */
#include "history/history_fault.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace history {

namespace {

// SQLite's primary result codes.
enum SqliteCode {
    sqliteBusy = 5,
    sqliteLocked = 6,
    sqliteReadOnly = 8,
    sqliteIoError = 10,
    sqliteCorrupt = 11,
    sqliteFull = 13,
    sqliteCantOpen = 14,
    sqliteNotADatabase = 26,
};

// The primary result code; the extended codes carry it in their low byte.
int sqliteResultCode(const QSqlError& error)
{
    // For example, 261 is 0x105, whose low byte is 5, busy. A code that is not a number reads as
    // 0, which matches no case and ends in the general reason.
    return error.nativeErrorCode().toInt() & 0xff;
}

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

HistoryFault sqliteFault(const QSqlError& error)
{
    const QString details = error.text();
    switch (sqliteResultCode(error)) {
    // Busy is another connection's lock, locked a conflict within the same connection or a shared
    // cache; the user gets one reason for both.
    case sqliteBusy:
    case sqliteLocked:
        return {text("plik historii jest zajęty przez inny program"), details};
    case sqliteReadOnly:
        return {text("plik historii jest tylko do odczytu"), details};
    case sqliteFull:
        return {text("na dysku zabrakło miejsca"), details};
    // Both codes set damagedFile, the third value, which no other branch does; callers can tell by
    // it that the file itself is broken.
    case sqliteCorrupt:
    case sqliteNotADatabase:
        return {text("plik historii jest uszkodzony"), details, true};
    case sqliteCantOpen:
        return {text("nie można otworzyć pliku historii"), details};
    case sqliteIoError:
        return {text("nie można odczytać ani zapisać pliku historii"), details};
    default:
        return {text("baza danych historii zgłosiła błąd"), details};
    }
}

// The password file that libpq reads: PGPASSFILE, or ~/.pgpass.
QString passwordFile()
{
    // A variable that is set but empty counts as not set, as it does for libpq.
    const QString named = qEnvironmentVariable("PGPASSFILE");
    return named.isEmpty() ? QDir::home().filePath(QStringLiteral(".pgpass")) : named;
}

// The name in the server's message, "… "name" …".
QString quotedName(const QString& message, const QString& pattern)
{
    // Without a match captured(1) is empty, and that is how the callers learn that the message is
    // about something else. From role "clerk" does not exist the role pattern takes clerk.
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(message);
    return match.captured(1);
}

// A login the server refused, with what the user should check; none for other failures.
// libpq gives no SQLSTATE for a connection it could not open, so its words are read.
std::optional<HistoryFault> loginFault(const QString& message)
{
    const QString file = QDir::toNativeSeparators(passwordFile());
    const QFileInfo password(passwordFile());
    // libpq passes over a password file that the group or others have access to, and then reports
    // only that no password was supplied. Mode 0640 sets this flag, 0600 does not.
    const bool ignoredFile =
        password.exists()
        && (password.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
    // This must come before the next check, which looks for the same words: the password may well
    // be in the file, and the user would be told to add it. The one arg call fills both places of
    // %1.
    if (ignoredFile && message.contains(QLatin1String("no password supplied")))
        return HistoryFault{text("plik z hasłem %1 mogą czytać inni użytkownicy, więc program go pomija: nadaj mu "
                                 "prawa tylko dla właściciela (chmod 600 %1)")
                                .arg(file),
                            message};
    if (message.contains(QLatin1String("no password supplied")))
        return HistoryFault{text("serwer bazy danych żąda hasła, a w pliku %1 nie ma hasła dla tego serwera, bazy i "
                                 "użytkownika")
                                .arg(file),
                            message};
    // User and file go in through one arg call, so that a %2 inside the user's name is not taken
    // for the file's place.
    if (const QString user =
            quotedName(message, QStringLiteral("password authentication failed for user \"([^\"]*)\""));
        !user.isEmpty())
        // The server tells a wrong password from an unknown user to nobody.
        return HistoryFault{text("serwer bazy danych odrzucił logowanie użytkownika „%1”: sprawdź ustawienie user w "
                                 "pliku historia.conf i hasło w pliku %2")
                                .arg(user, file),
                            message};
    if (const QString role = quotedName(message, QStringLiteral("role \"([^\"]*)\" does not exist")); !role.isEmpty())
        return HistoryFault{text("na serwerze bazy danych nie ma użytkownika „%1”: sprawdź ustawienie user w pliku "
                                 "historia.conf")
                                .arg(role),
                            message};
    if (const QString database = quotedName(message, QStringLiteral("database \"([^\"]*)\" does not exist"));
        !database.isEmpty())
        return HistoryFault{text("na serwerze nie ma bazy danych „%1”: sprawdź ustawienie database w pliku "
                                 "historia.conf")
                                .arg(database),
                            message};
    // A message in any other words is no login fault here, and serverFault goes on to its general
    // connection reason.
    return std::nullopt;
}

// PostgreSQL's SQLSTATE codes; a connection that broke leaves none.
HistoryFault serverFault(const QSqlError& error)
{
    const QString state = error.nativeErrorCode();
    const QString details = error.text();
    // A refused login arrives as a connection error too, so it is tried first; the branch below
    // would hide what the user can mend. Its fault leaves brokenConnection false.
    if (error.type() == QSqlError::ConnectionError) {
        if (std::optional<HistoryFault> login = loginFault(error.databaseText()))
            return *login;
    }
    // Class 08 holds the connection exceptions, and 57P the server shutting down or not yet
    // accepting connections. The prefix keeps its P so that 57014, a cancelled query, does not
    // pass for a lost connection. This is the only branch that sets brokenConnection, the fourth
    // value.
    if (error.type() == QSqlError::ConnectionError || state.isEmpty() || state.startsWith(QLatin1String("08"))
        || state.startsWith(QLatin1String("57P")))
        return {text("nie można połączyć się z serwerem bazy danych"), details, false, true};
    // A lock not available, a deadlock and a serialization failure all come from other
    // transactions at work at the same moment, so they share one reason.
    if (state == QLatin1String("55P03") || state == QLatin1String("40P01") || state == QLatin1String("40001"))
        return {text("historia na serwerze jest zajęta przez inny program"), details};
    if (state == QLatin1String("53100"))
        return {text("na dysku serwera bazy danych zabrakło miejsca"), details};
    if (state == QLatin1String("25006"))
        return {text("baza danych historii jest tylko do odczytu"), details};
    if (state == QLatin1String("42501"))
        return {text("brak uprawnień do bazy danych historii"), details};
    return {text("serwer bazy danych zgłosił błąd"), details};
}

} // namespace

// The code is read as a SQLite number whatever the connection, so only errors of a SQLite
// connection may be passed; a SQLSTATE would be cut down to a meaningless number.
bool refusedForWantOfWriting(const QSqlError& error)
{
    const int code = sqliteResultCode(error);
    return code == sqliteReadOnly || code == sqliteCantOpen;
}

HistoryFault faultOf(const QSqlError& error, Backend backend)
{
    return backend == Backend::Sqlite ? sqliteFault(error) : serverFault(error);
}

// Gives the same reason as SQLite's own read-only error, but with the path as details, since there
// is no database message to show.
HistoryFault readOnlyFile(const QString& path)
{
    return {text("plik historii jest tylko do odczytu"), QDir::toNativeSeparators(path)};
}

HistoryFault readOnlyFolder(const QString& folder)
{
    return {text("folder historii jest tylko do odczytu"), QDir::toNativeSeparators(folder)};
}

HistoryFault cannotCreateFolder(const QString& folder)
{
    return {text("nie można utworzyć folderu historii"), QDir::toNativeSeparators(folder)};
}

HistoryFault newerSchema(int found, int known)
{
    // With found 7 and known 5 the text ends in "(wersja 7, ten program zna 5)"; the arg calls
    // must keep this order, as each fills the lowest place left.
    return {text("historia pochodzi z nowszej wersji programu (wersja %1, ten program zna %2)").arg(found).arg(known),
            {}};
}

HistoryFault missingDriver(const QString& driver)
{
    return {text("brak sterownika bazy danych %1").arg(driver), {}};
}

HistoryFault serverNotAnswering(const QString& details)
{
    return {text("serwer bazy danych nie odpowiada"), details};
}

HistoryFault unwritableExport(const QString& file, const QString& details)
{
    return {text("nie można zapisać pliku „%1”").arg(QDir::toNativeSeparators(file)), details};
}

HistoryFault serverBackup()
{
    return {text("historia jest na serwerze; jej kopię robi administrator serwera (pg_dump)"), {}};
}

HistoryFault orderGone()
{
    return {text("zamówienia nie ma już w historii"), {}};
}

} // namespace history
