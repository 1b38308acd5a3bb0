#include "history/history_fault.h"

#include <QDir>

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
    case sqliteBusy:
    case sqliteLocked:
        return {text("plik historii jest zajęty przez inny program"), details};
    case sqliteReadOnly:
        return {text("plik historii jest tylko do odczytu"), details};
    case sqliteFull:
        return {text("na dysku zabrakło miejsca"), details};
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

// PostgreSQL's SQLSTATE codes; a connection that broke leaves none.
HistoryFault serverFault(const QSqlError& error)
{
    const QString state = error.nativeErrorCode();
    const QString details = error.text();
    if (error.type() == QSqlError::ConnectionError || state.isEmpty() || state.startsWith(QLatin1String("08"))
        || state.startsWith(QLatin1String("57P")))
        return {text("nie można połączyć się z serwerem bazy danych"), details};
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

bool refusedForWantOfWriting(const QSqlError& error)
{
    const int code = sqliteResultCode(error);
    return code == sqliteReadOnly || code == sqliteCantOpen;
}

HistoryFault faultOf(const QSqlError& error, Backend backend)
{
    return backend == Backend::Sqlite ? sqliteFault(error) : serverFault(error);
}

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
    return {text("historia pochodzi z nowszej wersji programu (wersja %1, ten program zna %2)").arg(found).arg(known),
            {}};
}

HistoryFault missingDriver(const QString& driver)
{
    return {text("brak sterownika bazy danych %1").arg(driver), {}};
}

HistoryFault orderGone()
{
    return {text("zamówienia nie ma już w historii"), {}};
}

} // namespace history
