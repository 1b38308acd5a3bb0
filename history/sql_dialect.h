// What differs between the SQLite file and the PostgreSQL server, in one table, so that the
// schema, the statements and the store are written once for both.
#pragma once

#include <QString>
#include <QStringList>

namespace history {

enum class Backend { Sqlite, Postgres };

struct SqlDialect {
    Backend backend;
    QString driver;            // Qt's SQL driver
    QString orderIdColumn;     // the key that numbers orders, never given twice
    QString orderKeyColumn;    // the key of a table that holds one row per order
    QString bytesType;         // the fax and the PDF
    QString foldedTextType;    // folded words and sort keys, compared code point by code point
    QString wordsTableOptions; // after the search words' CREATE TABLE
    QString beginWriting;      // a transaction that holds the write lock from its start
    QString lockSchema;        // run first in the transaction that changes the schema; may be empty
    QStringList afterOpening;  // the connection's settings, run once it is open for writing
    QString versionExists;     // true where the schema's version is stored; empty: always
    QString readVersion;       // the schema's version; no row means none yet
    QStringList writeVersion;  // stores {version} as the schema's version
};

const SqlDialect& dialectOf(Backend backend);

} // namespace history
