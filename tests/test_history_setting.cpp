// Where the order history lives: historia.sqlite in the user's data folder, or the server that
// historia.conf in the user's configuration folder names; a historia.conf that cannot be used
// says why, naming the file, and never takes a password.
#include "history/history_location.h"
#include "history/order_history.h"
#include "support/file_bytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One line that tells every kind of location apart, so that a failed comparison shows both.
QString describe(const history::HistoryLocation& location)
{
    if (const auto* file = std::get_if<history::SqliteFile>(&location))
        return QStringLiteral("SQLite %1").arg(file->path);
    if (const auto* server = std::get_if<history::DatabaseServer>(&location))
        return QStringLiteral("server host=%1 port=%2 database=%3 user=%4")
            .arg(server->host)
            .arg(server->port)
            .arg(server->database, server->user);
    return QStringLiteral("unusable: ") + std::get<history::UnusableSetting>(location).reason;
}

QString server(const char* host, int port, const char* database, const char* user)
{
    return describe(
        history::DatabaseServer{QString::fromUtf8(host), port, QString::fromUtf8(database), QString::fromUtf8(user)});
}

// The reason for the setting file, "%1" standing for the file's path.
QString unusable(const char* reason)
{
    return QStringLiteral("unusable: ") + QString::fromUtf8(reason);
}

} // namespace

class TestHistorySetting : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Skarvel"));
        QVERIFY(m_folders.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folders.filePath(QStringLiteral("config"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_folders.filePath(QStringLiteral("data"))));
    }

    void settingFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");

        // clang-format off
        QTest::newRow("every setting")
            << QByteArray("host=db.biuro.example\nport=5433\ndatabase=zamowienia\nuser=biuro\n")
            << server("db.biuro.example", 5433, "zamowienia", "biuro");
        QTest::newRow("database alone: local socket, port 5432, the login name")
            << QByteArray("database=zamowienia")
            << server("", 5432, "zamowienia", "");
        QTest::newRow("comments, blank lines, spaces, Windows line ends, byte order mark, Polish letters")
            << QByteArray("\xEF\xBB\xBF# historia wspólna\r\n\r\n  host = /run/serwer \r\n"
                          "   # port=1\r\ndatabase =  zamówienia\r\n")
            << server("/run/serwer", 5432, "zamówienia", "");
        QTest::newRow("no database")
            << QByteArray("host=db.biuro.example\nuser=biuro\n")
            << unusable("w pliku %1 brak ustawienia database");
        QTest::newRow("empty database")
            << QByteArray("database=\n")
            << unusable("w pliku %1 brak ustawienia database");
        QTest::newRow("empty file")
            << QByteArray()
            << unusable("w pliku %1 brak ustawienia database");
        QTest::newRow("port not a number")
            << QByteArray("database=z\nport=54x\n")
            << unusable("w pliku %1 ustawienie port ma być liczbą od 1 do 65535, a jest „54x”");
        QTest::newRow("port 0")
            << QByteArray("database=z\nport=0\n")
            << unusable("w pliku %1 ustawienie port ma być liczbą od 1 do 65535, a jest „0”");
        QTest::newRow("port beyond 65535")
            << QByteArray("database=z\nport=65536\n")
            << unusable("w pliku %1 ustawienie port ma być liczbą od 1 do 65535, a jest „65536”");
        QTest::newRow("empty port")
            << QByteArray("database=z\nport=\n")
            << unusable("w pliku %1 ustawienie port ma być liczbą od 1 do 65535, a jest „”");
        QTest::newRow("password, even an empty one")
            << QByteArray("database=z\npassword=\n")
            << unusable("w pliku %1 jest hasło (password), a program nie przechowuje haseł: hasło do serwera "
                        "należy zapisać w pliku ~/.pgpass");
        QTest::newRow("misspelt setting")
            << QByteArray("hots=db.biuro.example\ndatabase=z\n")
            << unusable("w pliku %1 jest nieznane ustawienie „hots” (znane to host, port, database i user)");
        QTest::newRow("section header")
            << QByteArray("[General]\ndatabase=z\n")
            << unusable("w pliku %1 wiersz 1 nie ma postaci nazwa = wartość");
        QTest::newRow("line without a value, counted with blank lines and comments")
            << QByteArray("# serwer\n\ndatabase=z\nhost\n")
            << unusable("w pliku %1 wiersz 4 nie ma postaci nazwa = wartość");
        QTest::newRow("setting given twice")
            << QByteArray("database=z\nhost=a\nhost=b\n")
            << unusable("w pliku %1 ustawienie host występuje więcej niż raz");
        // clang-format on
    }

    void settingFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);

        const QString file = m_folders.filePath(QStringLiteral("historia.conf"));
        QVERIFY(support::writeBytes(file, content));
        QCOMPARE(describe(history::serverFromSetting(file)), expected.replace(QStringLiteral("%1"), file));
    }

    void missingSettingFileIsNamed()
    {
        const QString file = m_folders.filePath(QStringLiteral("nie-ma/historia.conf"));
        QCOMPARE(describe(history::serverFromSetting(file)), unusable("nie ma pliku ") + file);
    }

    // The user's own folders, written out here so that a wrong folder or name in the program fails.
    void locationFollowsTheSettingFile()
    {
        const QString settingFolder = m_folders.filePath(QStringLiteral("config/Skarvel"));
        const QString settingFile = settingFolder + QStringLiteral("/historia.conf");
        QVERIFY(QDir().mkpath(settingFolder));

        QFile::remove(settingFile);
        QCOMPARE(describe(history::historyLocation()),
                 QStringLiteral("SQLite ") + m_folders.filePath(QStringLiteral("data/Skarvel/historia.sqlite")));

        QVERIFY(support::writeBytes(settingFile, "host=db.biuro.example\ndatabase=zamowienia\n"));
        QCOMPARE(describe(history::historyLocation()), server("db.biuro.example", 5432, "zamowienia", ""));

        QVERIFY(support::writeBytes(settingFile, "host=db.biuro.example\n"));
        QCOMPARE(describe(history::historyLocation()),
                 unusable("w pliku ") + settingFile + QStringLiteral(" brak ustawienia database"));
    }

    // A setting that cannot be used is the reason of every call, and the history does not fall
    // back to a file of its own, which the office would not see.
    void unusableSettingIsTheReason()
    {
        const QString settingFolder = m_folders.filePath(QStringLiteral("config/Skarvel"));
        QVERIFY(QDir().mkpath(settingFolder));
        QVERIFY(support::writeBytes(settingFolder + QStringLiteral("/historia.conf"), "database=z\npassword=tajne\n"));
        const history::HistoryLocation location = history::historyLocation();
        QVERIFY(std::holds_alternative<history::UnusableSetting>(location));

        history::OrderHistory history(location, m_folders.filePath(QStringLiteral("oczekujace")));
        orders::OrderRecord order;
        order.orderedAt = QDateTime::currentDateTimeUtc();
        QVERIFY(!history.record(order));
        QCOMPARE(history.problem().reason, std::get<history::UnusableSetting>(location).reason);
        QVERIFY(history.listPage({}, {}, 10).empty());
        QCOMPARE(history.problem().reason, std::get<history::UnusableSetting>(location).reason);
        QVERIFY(!QFile::exists(m_folders.filePath(QStringLiteral("data/Skarvel/historia.sqlite"))));
    }

private:
    QTemporaryDir m_folders;
};

QTEST_GUILESS_MAIN(TestHistorySetting)
#include "test_history_setting.moc"
