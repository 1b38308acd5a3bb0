// The order history in its SQLite file: an order comes back whole, the list sorts and pages by
// every column, the search finds words by their beginnings whatever the case and the accents,
// and a removed order leaves nothing behind. A history that another program is writing, that
// is read-only, on a full disk, damaged or from a newer program fails the call with its reason
// in Polish and loses no order.
//
// Run as root, the test first gives up the rights that let root write read-only files, so that
// permissions bite as they do for a user, and takes a mount namespace of its own, in which a
// tiny file system can fill up or be made read-only; as another user, a user namespace gives it
// the same.
#include "history/order_history.h"
#include "history/order_list_query.h"
#include "history/order_rows.h"
#include "history/schema.h"
#include "history/search_words.h"
#include "history/sql_statement.h"
#include "history/sqlite_file.h"
#include "history/sqlite_handle.h"
#include "support/checked.h"
#include "support/file_bytes.h"
#include "support/order_records.h"
#include "support/process_rights.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

using history::ListColumn;
using history::OrderHistory;
using history::OrderListRow;
using history::SqliteFile;
using orders::OrderRecord;
using orders::Plant;

Q_DECLARE_METATYPE(history::ListColumn)
Q_DECLARE_METATYPE(orders::OrderRecord)

namespace {

// What the schema's versions from 6 on added, taken out again, so that a history of version 5 or
// before is made from one of today.
QStringList undoneSinceVersion6()
{
    return {QStringLiteral("DROP TABLE word_counts"),
            QStringLiteral("DROP INDEX orders_by_salesperson"),
            QStringLiteral("DROP INDEX orders_in_bin"),
            QStringLiteral("ALTER TABLE orders DROP COLUMN salesperson"),
            QStringLiteral("ALTER TABLE orders DROP COLUMN salesperson_sort"),
            QStringLiteral("ALTER TABLE orders DROP COLUMN removed_at"),
            QStringLiteral("ALTER TABLE orders DROP COLUMN removed_by"),
            QStringLiteral("ALTER TABLE orders DROP COLUMN price_list"),
            QStringLiteral("ALTER TABLE orders DROP COLUMN price_list_from"),
            QStringLiteral("DROP TABLE price_lists")};
}

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// ---- the process's rights ----

bool privateMounts = false;

// ---- orders ----

OrderRecord orderOf(const char* name, const char* company, const char* taxNumber, Plant plant, const char* orderedAt,
                    std::int64_t totalUnits, const QStringList& summaryLines)
{
    OrderRecord order;
    order.orderedAt = support::utcTime(orderedAt);
    order.plant = plant;
    order.customer.name = text(name);
    order.customer.company = text(company);
    order.customer.taxNumber = text(taxNumber);
    order.total = pricing::Money::fromUnits(totalUnits);
    order.totalText = QString::number(totalUnits / 10000) + text(" zł");
    order.summaryLines = summaryLines;
    order.faxRtf = "{\\rtf1 " + order.customer.name.toUtf8() + "}";
    return order;
}

QString problemText(const OrderHistory& history)
{
    return history.problem().reason + QStringLiteral(" / ") + history.problem().details;
}

// ---- the list's fixture: five orders, each with a short name ----

// Two share the date and the total, so that the id decides between them; names in lower case
// and with Polish capitals sort as their plain letters would.
struct ListedOrder {
    const char* shortName;
    OrderRecord record;
};

std::vector<ListedOrder> listedOrders()
{
    return {
        {"Zurawski",
         orderOf("Łukasz Żurawski", "Chłodnie Żurawski Sp. z o.o.", "527-123-45-67", Plant::ColdStore,
                 "2023-03-01T09:00:00.000Z", 36733500,
                 {text("Moc silnika sprężarki:                  4,0 kW 8 A"), text("Wentylator skraplacza: 2 szt.")})},
        {"Klimat", orderOf("Anna Nowak", "Klimat-Serwis", "1234567890", Plant::AirHandlingUnit,
                           "2023-05-10T09:00:00.000Z", 120000000, {text("Nagrzewnica elektryczna: 12 kW")})},
        {"Slask",
         orderOf("Piotr Wójcik", "Zakłady Mięsne Śląsk", "634 000 11 22", Plant::ColdStore, "2023-04-15T09:00:00.000Z",
                 9999900, {text("Moc silnika sprężarki: 7,5 kW"), text("Grzałka odszraniania")})},
        {"Chiller", orderOf("ewa adamska", "Adam-Pol", "", Plant::Chiller, "2023-01-20T09:00:00.000Z", 500000000,
                            {text("Chiller: 30 kW")})},
        {"Lod", orderOf("Zenon Łabędź", "Lodownia", "", Plant::AirHandlingUnit, "2023-05-10T09:00:00.000Z", 36733500,
                        {text("Moc nagrzewnicy: 12 kW")})},
    };
}

// ---- raw access to the file, as another program has it ----

class OtherConnection {
public:
    explicit OtherConnection(const QString& path)
        : m_name(QStringLiteral("other-%1").arg(++s_made))
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        database.setDatabaseName(path);
        database.open();
    }
    ~OtherConnection()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;

    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }
    bool run(const QString& sql) const { return QSqlQuery(database()).exec(sql); }
    // The first value of the statement's first row.
    QVariant value(const QString& sql) const
    {
        QSqlQuery query(database());
        return query.exec(sql) && query.next() ? query.value(0) : QVariant();
    }

private:
    static inline int s_made = 0;
    QString m_name;
};

// A small file system mounted over a folder for one test, and taken away with it.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const QString& folder)
        : m_folder(folder)
    {
        m_mounted =
            mount("skarvel-history", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=1m,mode=0755") == 0;
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const { return m_mounted; }
    bool setReadOnly(bool readOnly) const
    {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return mount(nullptr, QFile::encodeName(m_folder).constData(), nullptr, flags, "size=1m,mode=0755") == 0;
    }
    // Writes a file until no byte more fits.
    bool fill() const { return support::fillFileSystem(fillerPath()); }
    bool empty() const { return QFile::remove(fillerPath()); }

private:
    QString fillerPath() const { return m_folder + QStringLiteral("/filler"); }

    QString m_folder;
    bool m_mounted = false;
};

} // namespace

class TestHistory : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_scratch = std::make_unique<QTemporaryDir>(QDir::currentPath() + QStringLiteral("/history-XXXXXX"));
        QVERIFY(m_scratch->isValid());
    }

    void cleanup()
    {
        // Whatever a failed test left read-only is writable again, so that the folder goes.
        QDirIterator entries(m_scratch->path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                             QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QFileInfo entry(entries.next());
            QFile::setPermissions(entry.filePath(), QFile::ReadOwner | QFile::WriteOwner
                                                        | (entry.isDir() ? QFile::ExeOwner : QFile::Permissions()));
        }
        m_scratch.reset();
    }

    void foldsWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");

        // clang-format off
        QTest::newRow("summary line") << text("Moc silnika sprężarki:     4,0 kW 8 A")
                                      << QStringList{"moc", "silnika", "sprezarki", "4", "0", "kw", "8", "a"};
        QTest::newRow("every Polish letter") << text("ĄĆĘŁŃÓŚŹŻ ąćęłńóśźż")
                                             << QStringList{"acelnoszz", "acelnoszz"};
        QTest::newRow("other accents and a ligature") << text("Crème brûlée ﬁrma")
                                                      << QStringList{"creme", "brulee", "firma"};
        QTest::newRow("e-mail and tax number") << text("biuro@example.com 527-123-45-67")
                                               << QStringList{"biuro", "example", "com", "527", "123", "45", "67"};
        QTest::newRow("nothing but separators") << text(" -- , ") << QStringList{};
        // clang-format on
    }

    void foldsWords()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        QCOMPARE(history::foldedWords(text), words);
    }

    // A word that begins another typed word adds nothing; the rest keep the order typed, up to
    // 32 of them. A paste of 16 000 words is split at once: the split stays linear.
    void searchTermsOfAPaste()
    {
        QCOMPARE(history::searchTerms(text("warsz nowak warszawa now 779-230-41")),
                 QStringList({"nowak", "warszawa", "77923041"}));
        QStringList pasted;
        for (int word = 0; word < 16000; ++word)
            pasted << QStringLiteral("slowo%1x").arg(16000 - word);
        QElapsedTimer timer;
        timer.start();
        const QStringList terms = history::searchTerms(pasted.join(QLatin1Char(' ')));
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(terms.size(), 32);
        QCOMPARE(terms.constFirst(), QStringLiteral("slowo16000x"));
    }

    void orderComesBackWhole_data()
    {
        QTest::addColumn<OrderRecord>("recorded");

        QTest::newRow("new order") << support::fullOrder();
        OrderRecord sent = support::fullOrder();
        sent.printedAt = support::utcTime("2024-02-03T10:20:00.000Z");
        sent.mailedAt = support::utcTime("2024-02-03T10:25:00.500Z");
        sent.mailedPdf = QByteArray("%PDF-1.4\n\0\xff\xfe\n%%EOF\n", 20);
        QTest::newRow("printed and mailed") << sent;
        OrderRecord bare;
        bare.orderedAt = support::utcTime("2024-02-04T08:00:00.000Z");
        bare.plant = Plant::Chiller;
        QTest::newRow("empty fields") << bare;
    }

    // Read back from the history that recorded it and from the file opened again later, as the
    // next start of the program opens it.
    void orderComesBackWhole()
    {
        QFETCH(OrderRecord, recorded);
        std::optional<std::int64_t> id;
        {
            OrderHistory history(SqliteFile{historyFile()}, pendingFolder());
            id = history.record(recorded);
            QVERIFY2(id, qPrintable(problemText(history)));
            const std::optional<OrderRecord> loaded = history.load(*id);
            QVERIFY(loaded);
            QCOMPARE(loaded->id, *id);
            CHECKED(support::verifySameOrder(*loaded, recorded));
        }
        OrderHistory reopened(SqliteFile{historyFile()}, pendingFolder());
        const std::optional<OrderRecord> loaded = reopened.load(*id);
        QVERIFY2(loaded, qPrintable(problemText(reopened)));
        CHECKED(support::verifySameOrder(*loaded, recorded));

        const std::vector<OrderListRow> rows = reopened.listPage({}, {}, 10);
        QCOMPARE(rows.size(), std::size_t(1));
        QCOMPARE(rows[0].id, *id);
        QCOMPARE(rows[0].orderedAt, recorded.orderedAt);
        QCOMPARE(rows[0].plant, recorded.plant);
        QCOMPARE(rows[0].customerName, recorded.customer.name);
        QCOMPARE(rows[0].company, recorded.customer.company);
        QCOMPARE(rows[0].totalText, recorded.totalText);
    }

    void notesPrintingAndMailing()
    {
        OrderHistory history(SqliteFile{historyFile()}, pendingFolder());
        OrderRecord order = support::fullOrder();
        const std::optional<std::int64_t> id = history.record(order);
        QVERIFY(id);

        order.printedAt = support::utcTime("2024-02-05T12:00:00.000Z");
        QVERIFY(history.notePrinted(*id, order.printedAt));
        order.mailedAt = support::utcTime("2024-02-05T12:30:00.000Z");
        order.mailedPdf = "%PDF-1.4 first";
        QVERIFY(history.noteMailed(*id, order.mailedAt, order.mailedPdf));
        // Sent again: the last time and the last PDF count.
        order.mailedAt = support::utcTime("2024-02-06T07:45:00.250Z");
        order.mailedPdf = "%PDF-1.4 second";
        QVERIFY(history.noteMailed(*id, order.mailedAt, order.mailedPdf));
        const std::optional<OrderRecord> loaded = history.load(*id);
        QVERIFY(loaded);
        CHECKED(support::verifySameOrder(*loaded, order));

        QVERIFY(eraseForGood(history, *id));
        QVERIFY(!history.notePrinted(*id, order.printedAt));
        QCOMPARE(history.problem().reason, text("zamówienia nie ma już w historii"));
        QVERIFY(!history.noteMailed(*id, order.mailedAt, order.mailedPdf));
        QCOMPARE(history.problem().reason, text("zamówienia nie ma już w historii"));
    }

    void listsInEveryOrder_data()
    {
        QTest::addColumn<ListColumn>("column");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("expected");

        // clang-format off
        QTest::newRow("newest first") << ListColumn::OrderedAt << true
                                      << QStringList{"Lod", "Klimat", "Slask", "Zurawski", "Chiller"};
        QTest::newRow("oldest first") << ListColumn::OrderedAt << false
                                      << QStringList{"Chiller", "Zurawski", "Slask", "Klimat", "Lod"};
        QTest::newRow("plant") << ListColumn::Plant << false
                               << QStringList{"Klimat", "Lod", "Chiller", "Zurawski", "Slask"};
        QTest::newRow("plant, descending") << ListColumn::Plant << true
                                           << QStringList{"Slask", "Zurawski", "Chiller", "Lod", "Klimat"};
        QTest::newRow("customer") << ListColumn::CustomerName << false
                                  << QStringList{"Klimat", "Chiller", "Zurawski", "Slask", "Lod"};
        QTest::newRow("customer, descending") << ListColumn::CustomerName << true
                                              << QStringList{"Lod", "Slask", "Zurawski", "Chiller", "Klimat"};
        QTest::newRow("company") << ListColumn::Company << false
                                 << QStringList{"Chiller", "Zurawski", "Klimat", "Lod", "Slask"};
        QTest::newRow("company, descending") << ListColumn::Company << true
                                             << QStringList{"Slask", "Lod", "Klimat", "Zurawski", "Chiller"};
        QTest::newRow("total") << ListColumn::Total << false
                               << QStringList{"Slask", "Zurawski", "Lod", "Klimat", "Chiller"};
        QTest::newRow("total, descending") << ListColumn::Total << true
                                           << QStringList{"Chiller", "Klimat", "Lod", "Zurawski", "Slask"};
        // clang-format on
    }

    // The whole list, and the same list read in pages of two.
    void listsInEveryOrder()
    {
        QFETCH(ListColumn, column);
        QFETCH(bool, descending);
        QFETCH(QStringList, expected);
        OrderHistory history(SqliteFile{historyFile()}, pendingFolder());
        CHECKED(recordListedOrders(history));

        const history::ListQuery query{QString(), column, descending};
        QCOMPARE(shortNames(history.listPage(query, {}, 100)), expected);
        QStringList paged;
        std::optional<history::ListPosition> after;
        for (int page = 0; page < 3; ++page) {
            const std::vector<OrderListRow> rows = history.listPage(query, after, 2);
            paged += shortNames(rows);
            if (!rows.empty())
                after = rows.back().position;
        }
        QCOMPARE(paged, expected);
        QVERIFY(history.listPage(query, after, 2).empty());
    }

    void searches_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");

        // clang-format off
        QTest::newRow("company") << text("chłodnie") << QStringList{"Zurawski"};
        QTest::newRow("company in capitals without accents") << text("CHLODNIE") << QStringList{"Zurawski"};
        QTest::newRow("beginning of a word") << text("chło") << QStringList{"Zurawski"};
        QTest::newRow("middle of a word") << text("łodnie") << QStringList{};
        QTest::newRow("customer name") << text("ŁABĘDŹ") << QStringList{"Lod"};
        QTest::newRow("tax number with dashes") << text("527-123-45-67") << QStringList{"Zurawski"};
        QTest::newRow("tax number as digits") << text("5271234567") << QStringList{"Zurawski"};
        QTest::newRow("tax number's beginning") << text("527123") << QStringList{"Zurawski"};
        QTest::newRow("tax number with spaces") << text("6340001122") << QStringList{"Slask"};
        QTest::newRow("tax number kept as digits, typed in groups") << text("123-456-78-90") << QStringList{"Klimat"};
        QTest::newRow("tax number kept in groups, typed with dashes") << text("634-000-11-22") << QStringList{"Slask"};
        QTest::newRow("tax number's beginning with a dash") << text("634-000") << QStringList{"Slask"};
        QTest::newRow("tax number's beginning with a space") << text("634 000") << QStringList{"Slask"};
        QTest::newRow("tax number from a later group on") << text("11 22") << QStringList{"Slask"};
        QTest::newRow("summary word") << text("sprężarki") << QStringList{"Slask", "Zurawski"};
        QTest::newRow("summary word without accents") << text("SPREZARKI") << QStringList{"Slask", "Zurawski"};
        QTest::newRow("several words") << text("sprężarki śląsk") << QStringList{"Slask"};
        QTest::newRow("words from several fields") << text("12 kw") << QStringList{"Lod", "Klimat", "Zurawski"};
        QTest::newRow("a word begun by another") << text("moc mo 12") << QStringList{"Lod", "Zurawski"};
        QTest::newRow("one word found nowhere") << text("sprężarki kompresor") << QStringList{};
        QTest::newRow("nothing typed") << QString() << QStringList{"Lod", "Klimat", "Slask", "Zurawski", "Chiller"};
        QTest::newRow("separators only") << text(" - ") << QStringList{"Lod", "Klimat", "Slask", "Zurawski", "Chiller"};
        // clang-format on
    }

    // Through the history, and through each of the list's two plans: driven from the postings
    // of the rarest term, and reading the orders in the sort's order. Again where every word of
    // two orders counts as common, so that most words are found through the orders' own words
    // alone.
    void searches()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        {
            OrderHistory history(SqliteFile{historyFile()}, pendingFolder());
            CHECKED(recordListedOrders(history));
            QCOMPARE(shortNames(history.listPage({search}, {}, 100)), expected);
        }
        const QString commonFile = m_scratch->filePath(QStringLiteral("common.sqlite"));
        CHECKED(recordWithCommonWords(commonFile, 2));
        for (const QString& file : {historyFile(), commonFile}) {
            OrderHistory history(SqliteFile{file}, pendingFolder());
            QCOMPARE(shortNames(history.listPage({search}, {}, 100)), expected);
            const OtherConnection connection(file);
            for (const int rarePostings : {0, 1000000})
                QCOMPARE(shortNames(history::selectListPage(connection.database(), {search}, {}, 100, rarePostings)),
                         expected);
        }
    }

    // A history whose words were made common at a lower share of its orders lists them again
    // when it is opened, and finds the same orders.
    void wordsMadeCommonEarlierListedAgain()
    {
        CHECKED(recordWithCommonWords(historyFile(), 2));
        {
            const OtherConnection connection(historyFile());
            for (const QString& statement : undoneSinceVersion6())
                QVERIFY2(connection.run(statement), qPrintable(statement));
            QVERIFY(connection.run(QStringLiteral("PRAGMA user_version = 5")));
        }
        OrderHistory history(SqliteFile{historyFile()}, pendingFolder());
        QCOMPARE(history.listPage({text("12 kw")}, {}, 100).size(), std::size_t(3));
        const OtherConnection connection(historyFile());
        QCOMPARE(connection.value(QStringLiteral("SELECT count(*) FROM common_words")).toInt(), 0);
        QCOMPARE(connection.value(QStringLiteral("SELECT count(*) FROM word_postings")).toInt(),
                 connection.value(QStringLiteral("SELECT count(*) FROM search_words")).toInt());
        QCOMPARE(connection.value(QStringLiteral("SELECT sum(orders) FROM word_counts")).toInt(),
                 connection.value(QStringLiteral("SELECT count(*) FROM word_postings")).toInt());
        QCOMPARE(connection.value(QStringLiteral("PRAGMA user_version")).toInt(), history::knownSchemaVersion);
    }

    // An order that has lain in the bin 90 days is erased for good when the history first answers
    // in a run; one removed a day later stays there, and one restored is listed again.
    void binKeepsOrdersNinetyDays()
    {
        std::vector<std::int64_t> ids;
        {
            OrderHistory history(SqliteFile{historyFile()}, pendingFolder());
            for (int order = 0; order < 3; ++order) {
                ids.push_back(*history.record(support::fullOrder()));
                QVERIFY(history.remove(ids.back(), text("Ewa Handlowa")));
            }
            QVERIFY(history.restore(ids[2]));
        }
        {
            const OtherConnection connection(historyFile());
            const qint64 day = 24 * 3600 * 1000LL;
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            QVERIFY(connection.run(QStringLiteral("UPDATE orders SET removed_at = %1 WHERE id = %2")
                                       .arg(now - 90 * day - 60000)
                                       .arg(ids[0])));
            QVERIFY(connection.run(
                QStringLiteral("UPDATE orders SET removed_at = %1 WHERE id = %2").arg(now - 89 * day).arg(ids[1])));
        }
        OrderHistory history(SqliteFile{historyFile()}, pendingFolder());
        QCOMPARE(history.listPage({}, {}, 10).size(), std::size_t(1));
        QVERIFY(!history.load(ids[0]));
        QCOMPARE(history.load(ids[1])->removedBy, text("Ewa Handlowa"));
        QVERIFY(!history.load(ids[2])->removedAt.isValid());
        QCOMPARE(history.listPage({{}, ListColumn::Removed, true, true}, {}, 10).size(), std::size_t(1));
        QVERIFY(!history.restore(ids[0]));
        QCOMPARE(history.problem().reason, text("zamówienia nie ma już w historii"));
    }

    // A copy taken while another connection is writing opens as a history of its own, with every
    // order recorded before and none of the other's, readable by the user alone; a copy that
    // cannot be written leaves the file that was there as it was.
    void backupWhileAnotherWrites()
    {
        OrderHistory history(SqliteFile{historyFile()}, pendingFolder());
        for (int order = 0; order < 3; ++order)
            QVERIFY(history.record(support::fullOrder()));
        const OtherConnection writer(historyFile());
        QVERIFY(writer.run(QStringLiteral("BEGIN IMMEDIATE")));
        OrderRecord unfinished = support::fullOrder();
        unfinished.customer.name = text("Niedokończony");
        history::insertOrder(writer.database(), unfinished);

        const QString copy = m_scratch->filePath(QStringLiteral("kopia.sqlite"));
        QVERIFY(support::writeBytes(copy, "stara kopia"));
        QVERIFY2(history.backUp(copy), qPrintable(problemText(history)));
        QVERIFY(writer.run(QStringLiteral("COMMIT")));
        QCOMPARE(QFile::permissions(copy)
                     & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                 QFile::Permissions());
        {
            OrderHistory copied(SqliteFile{copy}, m_scratch->filePath(QStringLiteral("inne")));
            QCOMPARE(copied.listPage({}, {}, 10).size(), std::size_t(3));
            QVERIFY(copied.listPage({text("niedokończony")}, {}, 10).empty());
        }
        const QByteArray kept = support::fileBytes(copy);
        QVERIFY(!history.backUp(m_scratch->filePath(QStringLiteral("brak/kopia.sqlite"))));
        QVERIFY(history.problem().reason.startsWith(text("nie można zapisać pliku")));
        QCOMPARE(support::fileBytes(copy), kept);
        QCOMPARE(QDir(m_scratch->path()).entryList({QStringLiteral("kopia.sqlite.*")}, QDir::Files), QStringList());
    }

    // A word's count of orders follows removals too: an order recorded and removed three times
    // over leaves its words in no order, short of the three that would make them common.
    void removedOrdersUncounted()
    {
        {
            OrderHistory history(SqliteFile{historyFile()}, pendingFolder());
            QVERIFY(history.listPage({}, {}, 1).empty());
        }
        const OtherConnection connection(historyFile());
        const QSqlDatabase& database = connection.database();
        history::WriteTransaction transaction(database, history::dialectOf(history::Backend::Sqlite));
        for (int round = 0; round < 3; ++round)
            history::deleteOrder(database, history::insertOrder(database, support::fullOrder(), 3));
        history::insertOrder(database, support::fullOrder(), 3);
        transaction.commit();
        QCOMPARE(connection.value(QStringLiteral("SELECT count(*) FROM common_words")).toInt(), 0);
        QCOMPARE(connection.value(QStringLiteral("SELECT max(orders) FROM word_counts")).toInt(), 1);
        QCOMPARE(history::selectListPage(database, {text("żelazna")}, {}, 10, 0).size(), std::size_t(1));
    }

    // SQLite's own handle is reached through Qt's driver: the journals outlive the connection.
    void journalsKeptOnClose()
    {
        const QString file = historyFile();
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("journals"));
            database.setDatabaseName(file);
            QVERIFY(database.open());
            QSqlQuery query(database);
            QVERIFY(query.exec(QStringLiteral("PRAGMA journal_mode = WAL")));
            QVERIFY(query.exec(QStringLiteral("CREATE TABLE t (x)")));
            QVERIFY(history::keepJournalsOnClose(database));
            query.finish();
            database.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("journals"));
        QVERIFY(QFile::exists(file + QStringLiteral("-wal")));
    }

    void removesEverythingOfAnOrder()
    {
        OrderHistory history(SqliteFile{historyFile()}, pendingFolder());
        const std::optional<std::int64_t> kept = history.record(support::fullOrder());
        OrderRecord removed = support::fullOrder();
        removed.customer.company = text("Usuwana Spółka");
        const std::optional<std::int64_t> id = history.record(removed);
        QVERIFY(kept && id);

        QVERIFY(eraseForGood(history, *id));
        QVERIFY(!history.load(*id));
        QVERIFY(history.problem().reason.isEmpty());
        QVERIFY(history.listPage({text("usuwana")}, {}, 10).empty());
        const OtherConnection connection(historyFile());
        for (const char* table : {"orders WHERE id", "order_details WHERE order_id", "order_faxes WHERE order_id",
                                  "search_words WHERE order_id", "word_postings WHERE order_id"}) {
            const QString count = QStringLiteral("SELECT count(*) FROM %1 = ").arg(QLatin1String(table));
            QCOMPARE(connection.value(count + QString::number(*id)).toInt(), 0);
            QVERIFY(connection.value(count + QString::number(*kept)).toInt() > 0);
        }
        // Removing it again is no failure; a later order never takes its id.
        QVERIFY(history.remove(*id, {}));
        const std::optional<std::int64_t> next = history.record(support::fullOrder());
        QVERIFY(next && *next > *id);
        QVERIFY(history.load(*kept));
    }

    // Names and companies in Polish alphabetical order, case aside, whatever order they came in.
    void namesSortInPolishOrder()
    {
        const QStringList polishOrder{text("Azot"),  text("Ąbc"),  text("Cyklon"), text("Ćma"),
                                      text("Lwów"),  text("Łoś"),  text("Szron"),  text("Ślusarz"),
                                      text("zenon"), text("Zyta"), text("Źdźbło"), text("Żaba")};
        OrderHistory history(SqliteFile{historyFile()}, pendingFolder());
        for (const QString& name : QStringList{polishOrder.crbegin(), polishOrder.crend()}) {
            OrderRecord order = support::fullOrder();
            order.customer.name = name;
            order.customer.company = name;
            QVERIFY(history.record(order));
        }
        QStringList names;
        QStringList companies;
        for (const OrderListRow& row : history.listPage({{}, ListColumn::CustomerName, false}, {}, 20))
            names << row.customerName;
        for (const OrderListRow& row : history.listPage({{}, ListColumn::Company, false}, {}, 20))
            companies << row.company;
        QCOMPARE(names, polishOrder);
        QCOMPARE(companies, polishOrder);
    }

    // Another copy of the program records or removes orders between two pages: the next page
    // goes on exactly after the last row shown, no row twice and none left out.
    void pagesGoOnWhereTheyEnded_data()
    {
        QTest::addColumn<bool>("recordNewer");
        QTest::newRow("a newer order recorded") << true;
        QTest::newRow("a shown order removed") << false;
    }

    void pagesGoOnWhereTheyEnded()
    {
        QFETCH(bool, recordNewer);
        OrderHistory history(SqliteFile{historyFile()}, pendingFolder());
        CHECKED(recordListedOrders(history));
        const std::vector<OrderListRow> first = history.listPage({}, {}, 2);
        QCOMPARE(shortNames(first), QStringList({"Lod", "Klimat"}));
        {
            OrderHistory otherCopy(SqliteFile{historyFile()}, pendingFolder());
            if (recordNewer)
                QVERIFY(otherCopy.record(support::fullOrder()));
            else
                QVERIFY(otherCopy.remove(first.front().id, {}));
        }
        QStringList rest;
        std::optional<history::ListPosition> after = first.back().position;
        for (std::vector<OrderListRow> page; !(page = history.listPage({}, after, 2)).empty();) {
            rest += shortNames(page);
            after = page.back().position;
        }
        QCOMPARE(rest, QStringList({"Slask", "Zurawski", "Chiller"}));
    }

    // A correction recorded under the order's key takes its place under its id in one
    // transaction: when the new rows cannot be written, the order is still there as it was.
    void replacesAnOrderWhole()
    {
        OrderHistory history(SqliteFile{historyFile()}, pendingFolder());
        OrderRecord first = support::fullOrder();
        first.key = orders::newOrderKey();
        const std::optional<std::int64_t> id = history.record(first);
        QVERIFY(id);
        OrderRecord corrected = support::fullOrder();
        corrected.key = first.key;
        corrected.customer.company = text("Poprawiona Spółka");
        corrected.faxRtf = "{\\rtf1 poprawiony}";

        const OtherConnection connection(historyFile());
        QVERIFY(connection.run(QStringLiteral("CREATE TRIGGER refuse_faxes BEFORE INSERT ON order_faxes "
                                              "BEGIN SELECT RAISE(ABORT, 'injected'); END")));
        QVERIFY(!history.record(corrected));
        const std::optional<OrderRecord> kept = history.load(*id);
        QVERIFY(kept);
        support::verifySameOrder(*kept, first);
        QCOMPARE(history.listPage({text("elektro")}, {}, 10).size(), std::size_t(1));

        QVERIFY(connection.run(QStringLiteral("DROP TRIGGER refuse_faxes")));
        QCOMPARE(history.record(corrected), id);
        const std::optional<OrderRecord> replaced = history.load(*id);
        QVERIFY(replaced);
        support::verifySameOrder(*replaced, corrected);
        QCOMPARE(history.listPage({}, {}, 10).size(), std::size_t(1));
        QVERIFY(history.listPage({text("elektro")}, {}, 10).empty());
        QCOMPARE(history.listPage({text("poprawiona")}, {}, 10).size(), std::size_t(1));
    }

    void recentCustomersBeginWithTheTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("expected");
        // The newest first: of the two orders of one moment, the one recorded later; a repeat
        // order brings its customer forward, once.
        const QStringList everyone{text("Anna Nowak"), text("Zenon Łabędź"), text("Piotr Wójcik"),
                                   text("Łukasz Żurawski"), text("ewa adamska")};
        QTest::newRow("nothing typed") << QString() << 10 << everyone;
        QTest::newRow("nothing typed, two") << QString() << 2 << everyone.mid(0, 2);
        QTest::newRow("name") << text("ZE") << 10 << QStringList{text("Zenon Łabędź")};
        QTest::newRow("name without accents") << text("lukasz z") << 10 << QStringList{text("Łukasz Żurawski")};
        QTest::newRow("company") << text("zakł") << 10 << QStringList{text("Piotr Wójcik")};
        QTest::newRow("name or company") << text("a") << 10 << QStringList{text("Anna Nowak"), text("ewa adamska")};
        QTest::newRow("a later word") << text("nowak") << 10 << QStringList{};
        QTest::newRow("none") << text("xyz") << 10 << QStringList{};
    }

    void recentCustomersBeginWithTheTyped()
    {
        QFETCH(QString, typed);
        QFETCH(int, limit);
        QFETCH(QStringList, expected);
        OrderHistory history(SqliteFile{historyFile()}, pendingFolder());
        QVERIFY(history.recentCustomers({}, 10).empty());
        QVERIFY(history.problem().reason.isEmpty());
        CHECKED(recordListedOrders(history));
        orders::OrderRecord repeat = listedOrders().at(1).record;
        repeat.orderedAt = QDateTime::fromString(QStringLiteral("2023-06-01T09:00:00.000Z"), Qt::ISODateWithMs);
        QVERIFY(history.record(repeat));
        QStringList names;
        for (const orders::CustomerDetails& customer : history.recentCustomers(typed, limit))
            names << customer.name;
        QCOMPARE(names, expected);
        QCOMPARE(history.recentCustomers(typed, limit).size(), std::size_t(expected.size()));
    }

    // A beginning that thousands of orders share (the first letters of a common name) finds its
    // customers among the newest orders, as a rare one does through the keys: newest first, each
    // once, and one whose only order is old still found by a beginning of its own.
    void commonBeginningFindsTheNewestCustomers()
    {
        {
            OrderHistory history(SqliteFile{historyFile()}, pendingFolder());
            QVERIFY(history.listPage({}, {}, 1).empty());
        }
        {
            const OtherConnection connection(historyFile());
            QVERIFY(connection.run(QStringLiteral("PRAGMA synchronous = OFF")));
            const auto dialect = history::dialectOf(history::Backend::Sqlite);
            history::WriteTransaction transaction(connection.database(), dialect);
            history::insertOrder(connection.database(),
                                 orderOf("Anna Zielińska", "Chłodnia Stara", "", Plant::ColdStore,
                                         "2020-01-01T09:00:00.000Z", 10000000, {}));
            for (int number = 0; number < 2100; ++number) {
                OrderRecord order = orderOf("", "", "", Plant::Chiller, "2023-01-01T09:00:00.000Z", 10000000, {});
                order.orderedAt = order.orderedAt.addSecs(60 * number);
                // Forty customers, each ordering again and again.
                order.customer.name = QStringLiteral("Anna Nowak %1").arg(number % 40);
                history::insertOrder(connection.database(), order, 1000000);
            }
            transaction.commit();
        }
        OrderHistory history(SqliteFile{historyFile()}, pendingFolder());
        QStringList names;
        for (const orders::CustomerDetails& customer : history.recentCustomers(text("ann"), 5))
            names << customer.name;
        QCOMPARE(names,
                 (QStringList{"Anna Nowak 19", "Anna Nowak 18", "Anna Nowak 17", "Anna Nowak 16", "Anna Nowak 15"}));
        QCOMPARE(history.recentCustomers(text("anna z"), 5).size(), std::size_t(1));
        QCOMPARE(history.recentCustomers(text("anna nowak 3"), 20).size(), std::size_t(11));
    }

    // Another program holds the write lock: recording fails soon and the order is kept pending,
    // the list is still read, and once the lock is gone the kept order goes in before the next,
    // with its own time; also when the program was started again meanwhile.
    void lockedHistoryFailsSoon_data()
    {
        QTest::addColumn<bool>("restarted");
        QTest::newRow("same run") << false;
        QTest::newRow("after a restart") << true;
    }

    void lockedHistoryFailsSoon()
    {
        QFETCH(bool, restarted);
        auto history = std::make_unique<OrderHistory>(SqliteFile{historyFile()}, pendingFolder());
        QVERIFY(history->record(support::fullOrder()));
        auto other = std::make_unique<OtherConnection>(historyFile());
        QVERIFY(other->run(QStringLiteral("BEGIN IMMEDIATE")));

        OrderRecord refused = support::fullOrder();
        refused.customer.name = text("Odmówiony");
        refused.orderedAt = support::utcTime("2024-01-05T08:00:00.000Z");
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!history->record(refused));
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(history->problem().reason, text("plik historii jest zajęty przez inny program"));
        QVERIFY(!history->problem().details.isEmpty());
        QVERIFY(history->problem().keptPending);
        QCOMPARE(history->listPage({}, {}, 10).size(), std::size_t(1));
        QCOMPARE(history->takeRecordedPending(), 0);
        if (restarted)
            history = std::make_unique<OrderHistory>(SqliteFile{historyFile()}, pendingFolder());

        QVERIFY(other->run(QStringLiteral("ROLLBACK")));
        other.reset();
        QVERIFY2(history->record(support::fullOrder()), qPrintable(problemText(*history)));
        QCOMPARE(history->takeRecordedPending(), 1);
        const std::vector<OrderListRow> rows = history->listPage({{}, ListColumn::OrderedAt, false}, {}, 10);
        QCOMPARE(rows.size(), std::size_t(3));
        QCOMPARE(rows[0].customerName, text("Odmówiony"));
        QCOMPARE(rows[0].orderedAt, refused.orderedAt);
        QVERIFY(rows[0].id < rows[2].id);
        QVERIFY(QDir(pendingFolder()).isEmpty());
    }

    // Kept pending, then recorded, an order is whole; kept twice under its key it is the latest;
    // a print noted meanwhile from another window is not undone by the wizard's older copy.
    void pendingOrderComesBackWhole()
    {
        OrderHistory history(SqliteFile{historyFile()}, pendingFolder());
        QVERIFY(history.record(support::fullOrder()));
        auto other = std::make_unique<OtherConnection>(historyFile());
        QVERIFY(other->run(QStringLiteral("BEGIN IMMEDIATE")));
        OrderRecord order = support::fullOrder();
        order.key = orders::newOrderKey();
        order.customer.phone = QStringLiteral("stary");
        QVERIFY(!history.record(order));
        order.customer.phone = QStringLiteral("+48 61 777 01 02");
        order.mailedAt = support::utcTime("2024-02-03T10:25:00.500Z");
        static const char pdf[] = "%PDF-1.4\n\0\xff binary\n%%EOF\n";
        order.mailedPdf = QByteArray(pdf, sizeof pdf - 1);
        QVERIFY(!history.record(order));
        QVERIFY(history.problem().keptPending);
        QCOMPARE(QDir(pendingFolder()).entryList(QDir::Files).size(), 1);
        QCOMPARE(support::fileMode(pendingFolder()), 0700);
        QCOMPARE(support::fileMode(QDir(pendingFolder()).entryInfoList(QDir::Files).constFirst().filePath()), 0600);

        QVERIFY(other->run(QStringLiteral("ROLLBACK")));
        other.reset();
        // Refused a moment ago, the kept order waits for the next order or an explicit try.
        QCOMPARE(history.listPage({}, {}, 10).size(), std::size_t(1));
        history.recordPending();
        QCOMPARE(history.takeRecordedPending(), 1);
        const std::vector<OrderListRow> rows = history.listPage({text("61 777")}, {}, 10);
        QCOMPARE(rows.size(), std::size_t(1));
        const std::optional<OrderRecord> loaded = history.load(rows[0].id);
        QVERIFY(loaded);
        support::verifySameOrder(*loaded, order);

        const QDateTime printed = support::utcTime("2024-02-03T11:00:00.000Z");
        QVERIFY(history.notePrinted(rows[0].id, printed));
        QCOMPARE(history.record(order), std::optional(rows[0].id));
        QCOMPARE(history.load(rows[0].id)->printedAt, printed);

        // A kept file that cannot be read holds no later order back.
        const QString unreadable =
            QDir(pendingFolder()).filePath(orders::newOrderKey() + QStringLiteral(".zamowienie"));
        QVERIFY(support::writeBytes(unreadable, "{ucięty"));
        QVERIFY2(history.record(support::fullOrder()), qPrintable(problemText(history)));
        QVERIFY(!history.problem().keptPending);
        QVERIFY(QFile::exists(unreadable));
    }

    void readOnlyHistory_data()
    {
        QTest::addColumn<bool>("readOnlyMount");
        QTest::newRow("file and folder without write permission") << false;
        QTest::newRow("read-only file system") << true;
    }

    // The orders are still listed and read; recording fails until the history may be written
    // again, and then succeeds in the same history.
    void readOnlyHistory()
    {
        QFETCH(bool, readOnlyMount);
        const QString folder = m_scratch->filePath(QStringLiteral("read-only"));
        QVERIFY(QDir().mkpath(folder));
        std::unique_ptr<SmallFileSystem> fileSystem;
        if (readOnlyMount) {
            if (!privateMounts)
                QSKIP("no mount namespace of the test's own");
            fileSystem = std::make_unique<SmallFileSystem>(folder);
            QVERIFY(fileSystem->mounted());
        } else if (!support::permissionsHold(folder)) {
            QSKIP("this process writes read-only files");
        }
        const QString file = folder + QStringLiteral("/historia.sqlite");
        {
            OrderHistory history(SqliteFile{file}, pendingFolder());
            QVERIFY(history.record(support::fullOrder()));
        }
        if (readOnlyMount) {
            QVERIFY(fileSystem->setReadOnly(true));
        } else {
            QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                      | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        }
        const QByteArray bytes = support::fileBytes(file);

        OrderHistory history(SqliteFile{file}, pendingFolder());
        QVERIFY(!history.record(support::fullOrder()));
        QCOMPARE(history.problem().reason, text("plik historii jest tylko do odczytu"));
        const std::vector<OrderListRow> rows = history.listPage({}, {}, 10);
        QCOMPARE(rows.size(), std::size_t(1));
        QVERIFY2(history.load(rows[0].id), qPrintable(problemText(history)));
        QCOMPARE(history.recentCustomers({}, 1), std::vector<orders::CustomerDetails>{support::fullOrder().customer});
        QCOMPARE(support::fileBytes(file), bytes);

        if (readOnlyMount) {
            QVERIFY(fileSystem->setReadOnly(false));
        } else {
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
        }
        QVERIFY2(history.record(support::fullOrder()), qPrintable(problemText(history)));
        // The order refused while the history could not be written goes in first.
        QCOMPARE(history.listPage({}, {}, 10).size(), std::size_t(3));
    }

    // The disk fills up between two orders: the order fails with its reason, the earlier ones
    // stay, and once there is room again the next order goes in.
    void fullDisk()
    {
        if (!privateMounts)
            QSKIP("no mount namespace of the test's own");
        const QString folder = m_scratch->filePath(QStringLiteral("small-disk"));
        QVERIFY(QDir().mkpath(folder));
        const SmallFileSystem disk(folder);
        QVERIFY(disk.mounted());

        OrderHistory history(SqliteFile{folder + QStringLiteral("/historia.sqlite")}, pendingFolder());
        QVERIFY(history.record(support::fullOrder()));
        QVERIFY(history.record(support::fullOrder()));
        QVERIFY(disk.fill());

        OrderRecord refused = support::fullOrder();
        refused.customer.name = text("Odmówiony");
        refused.orderedAt = support::utcTime("2024-01-05T08:00:00.000Z");
        QVERIFY(!history.record(refused));
        QCOMPARE(history.problem().reason, text("na dysku zabrakło miejsca"));
        QVERIFY(history.problem().keptPending);
        const std::vector<OrderListRow> rows = history.listPage({}, {}, 10);
        QCOMPARE(rows.size(), std::size_t(2));
        for (const OrderListRow& row : rows)
            QVERIFY(history.load(row.id));

        QVERIFY(disk.empty());
        OrderRecord next = support::fullOrder();
        next.customer.name = text("Następny");
        QVERIFY2(history.record(next), qPrintable(problemText(history)));
        QCOMPARE(history.takeRecordedPending(), 1);
        const std::vector<OrderListRow> after = history.listPage({{}, ListColumn::OrderedAt, false}, {}, 10);
        QCOMPARE(after.size(), std::size_t(4));
        // Before the next order, with its own time.
        QCOMPARE(after[0].customerName, text("Odmówiony"));
        QCOMPARE(after[0].orderedAt, refused.orderedAt);
        QVERIFY(after[0].id
                < std::max_element(
                      after.begin(), after.end(), [](const auto& one, const auto& other) { return one.id < other.id; })
                      ->id);
    }

    void damagedFileIsRebuilt_data()
    {
        QTest::addColumn<bool>("overwriteMiddle");
        QTest::addColumn<bool>("recordFirst");
        QTest::newRow("garbage over the middle, listed") << true << false;
        QTest::newRow("garbage over the middle, recorded") << true << true;
        QTest::newRow("no database at all, listed") << false << false;
        QTest::newRow("no database at all, recorded") << false << true;
    }

    // A file that cannot be listed or opened is rebuilt from what can still be read, and the
    // damaged file is kept under a dated name, told once; an order recorded then is not lost.
    void damagedFileIsRebuilt()
    {
        QFETCH(bool, overwriteMiddle);
        QFETCH(bool, recordFirst);
        QByteArray damaged;
        if (overwriteMiddle) {
            {
                OrderHistory history(SqliteFile{historyFile()}, pendingFolder());
                for (int order = 0; order < 3; ++order)
                    QVERIFY(history.record(support::fullOrder()));
            }
            // Everything after the header's page but the last page.
            damaged = support::fileBytes(historyFile());
            const int page = 4096;
            QVERIFY(damaged.size() > 3 * page);
            for (qsizetype at = page; at < damaged.size() - page; ++at)
                damaged[at] = char(at % 2 == 0 ? 0xA5 : 0x5A);
        } else {
            damaged = QByteArray("To nie jest baza danych, tylko notatka.\n").repeated(200);
        }
        QVERIFY(support::writeBytes(historyFile(), damaged));

        OrderHistory history(SqliteFile{historyFile()}, pendingFolder());
        if (recordFirst)
            QVERIFY2(history.record(support::fullOrder()), qPrintable(problemText(history)));
        else
            QVERIFY2(history.listPage({}, {}, 10).size() <= 3, qPrintable(problemText(history)));
        QVERIFY2(history.problem().reason.isEmpty(), qPrintable(problemText(history)));
        const std::optional<history::RebuiltHistory> rebuilt = history.takeRebuild();
        QVERIFY(rebuilt);
        const QString aside = rebuilt->damagedFile;
        QCOMPARE(QFileInfo(aside).absolutePath(), QFileInfo(historyFile()).absolutePath());
        static const QRegularExpression asideName(
            QStringLiteral("^historia-uszkodzona-\\d{4}-\\d{2}-\\d{2}-\\d{6}\\.sqlite$"));
        QVERIFY2(asideName.match(QFileInfo(aside).fileName()).hasMatch(), qPrintable(aside));
        QCOMPARE(support::fileBytes(aside), damaged);
        QVERIFY(!history.takeRebuild());

        QVERIFY2(history.record(support::fullOrder()), qPrintable(problemText(history)));
        const std::vector<OrderListRow> rows = history.listPage({}, {}, 10);
        QCOMPARE(rows.size(), std::size_t(rebuilt->savedOrders + (recordFirst ? 2 : 1)));
        for (const OrderListRow& row : rows)
            QVERIFY(history.load(row.id));
        QVERIFY(!history.takeRebuild());
    }

    // One page of one fax overwritten: that order alone cannot be read; the rest is listed,
    // searched and recorded as before. A write that meets the damage rebuilds the history from
    // every order still whole, under their ids, and another copy that had the old file open
    // writes its next order into the new one, never into the file kept aside.
    void damagedFaxCostsItsOrderAlone()
    {
        const QStringList surnames = {text("Adamski"), text("Bielski"), text("Cichy"),  text("Dudek"),
                                      text("Ejsmont"), text("Fijałek"), text("Górski"), text("Hryniewicz"),
                                      text("Iwański"), text("Jóźwiak"), text("Kaczor"), text("Lis")};
        std::vector<OrderRecord> recorded;
        std::vector<std::int64_t> ids;
        {
            OrderHistory history(SqliteFile{historyFile()}, pendingFolder());
            for (int number = 0; number < 12; ++number) {
                OrderRecord order = support::fullOrder();
                order.key = orders::newOrderKey();
                order.customer.name = text("Klient ") + surnames[number];
                order.orderedAt = support::utcTime("2024-02-01T08:00:00.000Z").addSecs(60 * number);
                // Long enough to run over pages of its own, with a mark in the middle of them;
                // bytes that do not compress are stored as they are, the mark too.
                order.faxRtf += support::noise(6000, number) + "FAX-MARK-" + QByteArray::number(number) + 'y'
                                + support::noise(6000, number + 100);
                const std::optional<std::int64_t> id = history.record(order);
                QVERIFY(id);
                order.id = *id;
                recorded.push_back(order);
                ids.push_back(*id);
            }
        }
        const int damagedNumber = 5;
        QByteArray bytes = support::fileBytes(historyFile());
        const qsizetype mark = bytes.indexOf(QByteArray("FAX-MARK-") + QByteArray::number(damagedNumber) + 'y');
        QVERIFY(mark > 0);
        const int page = 4096;
        for (qsizetype at = mark / page * page; at < (mark / page + 1) * page; ++at)
            bytes[at] = char(at % 2 == 0 ? 0xA5 : 0x5A);
        QVERIFY(support::writeBytes(historyFile(), bytes));

        OrderHistory history(SqliteFile{historyFile()}, pendingFolder());
        OrderHistory otherCopy(SqliteFile{historyFile()}, pendingFolder());
        QCOMPARE(history.listPage({}, {}, 100).size(), recorded.size());
        QCOMPARE(otherCopy.listPage({}, {}, 100).size(), recorded.size());
        QCOMPARE(history.listPage({text("fijalek")}, {}, 100).size(), std::size_t(1));
        const std::int64_t damagedId = ids[damagedNumber];
        QVERIFY(!history.load(damagedId));
        QCOMPARE(history.problem().reason, text("plik historii jest uszkodzony"));
        QVERIFY(history.problem().orderDamaged);
        QVERIFY2(history.load(ids[damagedNumber + 1]), qPrintable(problemText(history)));
        QVERIFY(!history.takeRebuild());

        // Erasing the damaged order frees its pages, which the file cannot do.
        QVERIFY2(eraseForGood(history, damagedId), qPrintable(problemText(history)));
        const std::optional<history::RebuiltHistory> rebuilt = history.takeRebuild();
        QVERIFY(rebuilt);
        QCOMPARE(rebuilt->savedOrders, int(recorded.size()) - 1);
        QCOMPARE(rebuilt->unreadable.size(), std::size_t(1));
        QCOMPARE(rebuilt->unreadable[0].id, damagedId);
        QCOMPARE(rebuilt->unreadable[0].customerName, text("Klient Fijałek"));
        QCOMPARE(rebuilt->unreadable[0].orderedAt, recorded[damagedNumber].orderedAt);
        QCOMPARE(support::fileBytes(rebuilt->damagedFile), bytes);

        OrderRecord later = support::fullOrder();
        later.customer.name = text("Po odbudowie");
        QVERIFY2(otherCopy.record(later), qPrintable(problemText(otherCopy)));
        {
            OrderHistory reopened(SqliteFile{historyFile()}, pendingFolder());
            for (const OrderRecord& order : recorded) {
                const std::optional<OrderRecord> loaded = reopened.load(order.id);
                if (order.id == damagedId) {
                    QVERIFY(!loaded);
                    continue;
                }
                QVERIFY2(loaded, qPrintable(problemText(reopened)));
                support::verifySameOrder(*loaded, order);
            }
            QCOMPARE(reopened.listPage({text("po odbudowie")}, {}, 10).size(), std::size_t(1));
        }
        const OtherConnection aside(rebuilt->damagedFile);
        QCOMPARE(aside.value(QStringLiteral("SELECT count(*) FROM orders")).toInt(), int(recorded.size()));
    }

    // A history that a newer program wrote is neither read nor written, and stays as it is.
    // A history of the first version gets the time each fax last went out, to sort "Wysłano" by,
    // and the keys that names sort by in Polish order; its faxes, stored as saved, still read.
    void firstVersionUpgraded()
    {
        std::vector<std::int64_t> ids;
        {
            OrderHistory history(SqliteFile{historyFile()}, pendingFolder());
            OrderRecord printed = support::fullOrder();
            printed.customer.name = text("Ćma");
            printed.printedAt = support::utcTime("2024-03-01T10:00:00.000Z");
            OrderRecord unsent = support::fullOrder();
            unsent.customer.name = text("Cyklon");
            OrderRecord mailedLast = support::fullOrder();
            mailedLast.customer.name = text("Ślusarz");
            mailedLast.printedAt = support::utcTime("2024-03-02T10:00:00.000Z");
            mailedLast.mailedAt = support::utcTime("2024-03-02T11:00:00.000Z");
            for (const OrderRecord& order : {printed, unsent, mailedLast}) {
                const std::optional<std::int64_t> id = history.record(order);
                QVERIFY(id);
                ids.push_back(*id);
            }
        }
        {
            const OtherConnection firstVersion(historyFile());
            // Faxes were stored as saved.
            QSqlQuery asSaved(firstVersion.database());
            QVERIFY(asSaved.prepare(QStringLiteral("UPDATE order_faxes SET fax_rtf = ?")));
            asSaved.addBindValue(support::fullOrder().faxRtf);
            QVERIFY(asSaved.exec());
            for (const char* sql : {"ALTER TABLE order_faxes DROP COLUMN fax_compressed", "DROP INDEX orders_by_sent",
                                    "ALTER TABLE orders DROP COLUMN sent_at", "DROP INDEX orders_by_name_sort",
                                    "ALTER TABLE orders DROP COLUMN name_sort", "DROP INDEX orders_by_company_sort",
                                    "ALTER TABLE orders DROP COLUMN company_sort", "DROP INDEX orders_by_key",
                                    "ALTER TABLE orders DROP COLUMN order_key"})
                QVERIFY2(firstVersion.run(QString::fromLatin1(sql)), sql);
            for (const QString& statement : undoneSinceVersion6())
                QVERIFY2(firstVersion.run(statement), qPrintable(statement));
            QVERIFY(firstVersion.run(QStringLiteral("PRAGMA user_version = 1")));
        }
        OrderHistory history(SqliteFile{historyFile()}, pendingFolder());
        const auto idsBy = [&history](ListColumn column, bool descending) {
            std::vector<std::int64_t> listed;
            for (const OrderListRow& row : history.listPage({{}, column, descending}, {}, 10))
                listed.push_back(row.id);
            return listed;
        };
        QCOMPARE(idsBy(ListColumn::Sent, true), (std::vector<std::int64_t>{ids[2], ids[0], ids[1]}));
        QCOMPARE(idsBy(ListColumn::CustomerName, false), (std::vector<std::int64_t>{ids[1], ids[0], ids[2]}));
        QCOMPARE(OtherConnection(historyFile()).value(QStringLiteral("PRAGMA user_version")).toInt(),
                 history::knownSchemaVersion);
        // The faxes stored before read back byte for byte; one recorded now is stored compressed.
        for (const std::int64_t id : ids)
            QCOMPARE(history.load(id)->faxRtf, support::fullOrder().faxRtf);
        OrderRecord large = support::fullOrder();
        large.faxRtf += QByteArray("{\\pard Parownik: 2 szt.\\par}\n").repeated(400);
        const std::optional<std::int64_t> id = history.record(large);
        QVERIFY(id);
        QCOMPARE(history.load(*id)->faxRtf, large.faxRtf);
        const int stored =
            OtherConnection(historyFile())
                .value(QStringLiteral("SELECT length(fax_rtf) FROM order_faxes WHERE order_id = %1").arg(*id))
                .toInt();
        QVERIFY2(stored * 5 < large.faxRtf.size(), qPrintable(QString::number(stored)));
    }

    void newerSchemaIsLeftAlone()
    {
        {
            OrderHistory history(SqliteFile{historyFile()}, pendingFolder());
            QVERIFY(history.record(support::fullOrder()));
        }
        {
            const OtherConnection newer(historyFile());
            QVERIFY(newer.run(QStringLiteral("PRAGMA user_version = %1").arg(history::knownSchemaVersion + 1)));
        }
        const QByteArray bytes = support::fileBytes(historyFile());
        {
            OrderHistory history(SqliteFile{historyFile()}, pendingFolder());
            const QString reason = text("historia pochodzi z nowszej wersji programu (wersja %1, ten program zna %2)")
                                       .arg(history::knownSchemaVersion + 1)
                                       .arg(history::knownSchemaVersion);
            QVERIFY(!history.record(support::fullOrder()));
            QCOMPARE(history.problem().reason, reason);
            QVERIFY(history.listPage({}, {}, 10).empty());
            QCOMPARE(history.problem().reason, reason);
            QVERIFY(history.recentCustomers({}, 1).empty());
            QCOMPARE(history.problem().reason, reason);
            QVERIFY(!history.takeRebuild());
        }
        QCOMPARE(support::fileBytes(historyFile()), bytes);
    }

    // A historia.conf that cannot be used fails every call with its own reason.
    void unusableSettingFailsEveryCall()
    {
        const QString reason = text("w pliku historia.conf jest nieznane ustawienie „serwer”");
        OrderHistory history(history::UnusableSetting{reason}, pendingFolder());
        QVERIFY(!history.record(support::fullOrder()));
        QCOMPARE(history.problem().reason, reason);
        QVERIFY(history.listPage({}, {}, 10).empty());
        QCOMPARE(history.problem().reason, reason);
        QVERIFY(!history.load(1));
        QCOMPARE(history.problem().reason, reason);
        QVERIFY(history.recentCustomers({}, 1).empty());
        QCOMPARE(history.problem().reason, reason);
        QVERIFY(!history.notePrinted(1, QDateTime::currentDateTime()));
        QCOMPARE(history.problem().reason, reason);
        QVERIFY(!history.remove(1, {}));
        QCOMPARE(history.problem().reason, reason);
    }

private:
    // Puts the order in the bin and empties the bin.
    static bool eraseForGood(OrderHistory& history, std::int64_t id)
    {
        return history.remove(id, {}) && history.emptyBin(QDateTime::currentDateTime().addSecs(1)).has_value();
    }

    QString historyFile() const { return m_scratch->filePath(QStringLiteral("historia.sqlite")); }
    QString pendingFolder() const { return m_scratch->filePath(QStringLiteral("oczekujace")); }

    // The listed orders recorded as the history does, but with a word in so many orders common.
    void recordWithCommonWords(const QString& file, int commonWordOrders)
    {
        {
            OrderHistory history(SqliteFile{file}, pendingFolder());
            QVERIFY(history.listPage({}, {}, 1).empty());
        }
        const OtherConnection connection(file);
        history::WriteTransaction transaction(connection.database(), history::dialectOf(history::Backend::Sqlite));
        for (const ListedOrder& order : listedOrders())
            history::insertOrder(connection.database(), order.record, commonWordOrders);
        transaction.commit();
        QCOMPARE(connection
                     .value(QStringLiteral("SELECT count(*) FROM common_words WHERE word IN ('moc', 'sprezarki', "
                                           "'kw', '12')"))
                     .toInt(),
                 4);
    }

    void recordListedOrders(OrderHistory& history)
    {
        m_shortNames.clear();
        for (const ListedOrder& order : listedOrders()) {
            const std::optional<std::int64_t> id = history.record(order.record);
            QVERIFY2(id, qPrintable(problemText(history)));
            m_shortNames.insert(*id, QString::fromLatin1(order.shortName));
        }
    }

    QStringList shortNames(const std::vector<OrderListRow>& rows) const
    {
        QStringList names;
        for (const OrderListRow& row : rows)
            names << m_shortNames.value(row.id, QStringLiteral("?"));
        return names;
    }

    std::unique_ptr<QTemporaryDir> m_scratch;
    QHash<std::int64_t, QString> m_shortNames;
};

// Rights and mounts are set before Qt starts any thread, so that every thread has them.
int main(int argc, char* argv[])
{
    privateMounts = support::enterPrivateMountNamespace();
    support::dropPermissionOverride();
    QCoreApplication application(argc, argv);
    TestHistory test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_history.moc"
