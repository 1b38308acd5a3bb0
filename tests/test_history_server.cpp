// The order history on a PostgreSQL server, as an office shares it: named by historia.conf in
// the user's configuration folder, the password in ~/.pgpass, the database owned by an ordinary
// user. An order comes back whole, the list and the search behave as with the SQLite file,
// another program on the same server sees the orders, and a server that cannot be reached
// fails the call soon, with the reason in Polish.
#include "history/history_location.h"
#include "history/history_thread.h"
#include "history/order_history.h"
#include "support/checked.h"
#include "support/file_bytes.h"
#include "support/history_answers.h"
#include "support/order_records.h"
#include "support/postgres_cluster.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The newest customer whose name or company begins with the typed text, field by field.
QStringList newestCustomerTexts(history::OrderHistory& history, const QString& typed = {})
{
    // The limit of 1 leaves at most the newest match. With no match the result is an empty list,
    // so a comparison in a test fails with a message instead of front() reading an empty vector.
    const std::vector<orders::CustomerDetails> customers = history.recentCustomers(typed, 1);
    return customers.empty() ? QStringList() : support::customerTexts(customers.front());
}

QString text(const char* utf8)
{
    // The literals hold UTF-8 bytes; read as Latin-1, a letter such as "Ż" would become two wrong
    // characters and no comparison with it would hold.
    return QString::fromUtf8(utf8);
}

// A null m_cluster is the sign that the programs were not found; the tests that need the server
// then skip with this text instead of failing.
constexpr const char* notInstalled =
    "PostgreSQL is not installed: no /usr/lib/postgresql/<version>/bin/initdb (Debian package postgresql)";

// The full order, for this customer, at this time, with these summary lines.
orders::OrderRecord order(const char* orderedAt, const char* name, const char* company, const char* taxNumber,
                          const QStringList& summaryLines)
{
    // Starting from the full order leaves its remaining fields, such as the total and the fax,
    // filled in, so that a comparison of whole orders has something to compare in them.
    orders::OrderRecord record = support::fullOrder();
    record.orderedAt = support::utcTime(orderedAt);
    record.summaryLines = summaryLines;
    record.customer.name = text(name);
    record.customer.company = text(company);
    record.customer.taxNumber = text(taxNumber);
    // The lines repeat the name and company just set; left alone they would still carry the full
    // order's customer, and a search or a dump could find that one.
    record.customerLines = {record.customer.name, record.customer.company};
    return record;
}

// A server's socket that takes connections into its queue and never answers: a server that
// hangs, or one behind a network that swallows packets.
class SilentSocket {
public:
    // The socket is bound and listens, but no code here accepts. The kernel completes a client's
    // connect by queueing it, so the client gets past connecting and then waits for a reply that
    // does not come.
    explicit SilentSocket(const QString& path)
        : m_descriptor(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        // Zeroed first, so that the bytes after the copied path are not leftovers from the stack.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray encoded = QFile::encodeName(path);
        // The path must fit together with its closing zero, hence >= and not >. On Linux sun_path
        // has 108 bytes, so 107 are the most that fit. A longer path leaves m_listening false,
        // which the test checks.
        if (encoded.size() >= qsizetype(sizeof address.sun_path))
            return;
        qstrcpy(address.sun_path, encoded.constData());
        // The order matters: listen is tried only once bind has succeeded. A failed socket() gives
        // descriptor -1, bind then fails too, and the one flag covers all three steps.
        m_listening = ::bind(m_descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
                      && ::listen(m_descriptor, 8) == 0;
    }
    // Closing does not delete the socket's file; that goes with the temporary folder the test made
    // for it.
    ~SilentSocket() { ::close(m_descriptor); }
    // A copy would close the same descriptor a second time, by then perhaps one opened for
    // something else.
    SilentSocket(const SilentSocket&) = delete;
    SilentSocket& operator=(const SilentSocket&) = delete;

    // The constructor reports no error itself, so a test has to ask this first: with a socket that
    // failed to listen it would be testing the "nothing listens" case under the wrong name.
    bool listening() const { return m_listening; }

private:
    int m_descriptor;
    bool m_listening = false;
};

} // namespace

// All tests share one server and one database, started in initTestCase with three orders recorded
// for the search. Tests open their own OrderHistory on m_server and move what they recorded to the
// bin, to keep the list as the others expect it. Qt Test runs the slots in the order declared,
// which counts here: the first test compares the bin's exact contents.
class TestHistoryServer : public QObject {
    Q_OBJECT

private slots:
    // The steps build on one another: the environment first, then the server, the password file,
    // the settings file, and last the orders, which go in through the location read back from
    // those settings.
    void initTestCase()
    {
        // The name has to agree with the folder under .config where historia.conf is written
        // below.
        QCoreApplication::setApplicationName(QStringLiteral("Skarvel"));
        // Checked ahead of the search for a server, because unreachableServerFailsSoon runs
        // without PostgreSQL installed and still needs the driver.
        QVERIFY2(QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")),
                 "Qt's PostgreSQL driver is missing (Debian package libqt6sql6-psql)");
        // A home of the test's own, and none of the user's PostgreSQL settings, which libpq
        // would follow.
        QVERIFY(m_scratch.isValid());
        QVERIFY(QDir().mkpath(home()));
        qputenv("HOME", QFile::encodeName(home()));
        // XDG_CONFIG_HOME would lead away from the .config folder under the new HOME, PGPASSFILE
        // away from its .pgpass, and PGCONNECT_TIMEOUT would change how long a failing connection
        // takes.
        for (const char* name : {"XDG_CONFIG_HOME", "PGHOST", "PGPORT", "PGDATABASE", "PGUSER", "PGPASSWORD",
                                 "PGPASSFILE", "PGSERVICE", "PGSERVICEFILE", "PGCONNECT_TIMEOUT", "PGSSLMODE"})
            qunsetenv(name);

        // Returning here is no failure: m_cluster stays null, and the tests that use no server
        // still run.
        if (support::PostgresCluster::programsFolder().isEmpty())
            return; // the tests that need a server skip
        // The cluster is held by the member before it is started, so it outlives this function
        // even when a check below returns early.
        m_cluster = std::make_unique<support::PostgresCluster>();
        const QString problem = m_cluster->start();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY(m_cluster->writePasswordFile(home()));
        // Where the user keeps it, written out, so that a wrong folder in the program fails.
        QVERIFY(QDir().mkpath(home() + QStringLiteral("/.config/Skarvel")));
        QFile setting(home() + QStringLiteral("/.config/Skarvel/historia.conf"));
        QVERIFY(setting.open(QIODevice::WriteOnly));
        // Each call of arg fills the lowest numbers left: the folder goes to %1, the port to %2,
        // and the last call puts database and user into %3 and %4 together.
        setting.write(
            QStringLiteral("# Wspólna historia zamówień biura\nhost = %1\nport = %2\ndatabase = %3\nuser = %4\n")
                .arg(m_cluster->socketFolder())
                .arg(m_cluster->port())
                .arg(m_cluster->database(), m_cluster->user())
                .toUtf8());
        // Closing writes out what QFile still buffers; historyLocation reads the file right after.
        setting.close();

        const history::HistoryLocation location = history::historyLocation();
        // Checked first because std::get throws when the variant holds the other kind of location,
        // which would end the whole run instead of failing with a message.
        QVERIFY(std::holds_alternative<history::DatabaseServer>(location));
        // The tests connect with the values as read from the file, not with the cluster's own, so
        // a setting that is misread shows in all of them.
        m_server = std::get<history::DatabaseServer>(location);
        // A failed QVERIFY leaves only the function it stands in. Helpers that check something are
        // therefore called through CHECKED.
        CHECKED(recordSearchedOrders());
    }

    // Orders one test leaves kept pending are no other test's.
    void init() { QVERIFY(QDir(pendingFolder()).removeRecursively()); }

    // One order goes through its whole life: recorded, noted as printed and mailed, corrected,
    // removed, restored and erased. `recorded` is changed by hand alongside each call and so
    // remains the expected state for the next load.
    void orderComesBackWhole()
    {
        if (!m_cluster)
            QSKIP(notInstalled);
        history::OrderHistory history(m_server, pendingFolder());
        orders::OrderRecord recorded =
            order("2024-02-03T10:15:30.123Z", "Bożena Kowalczyk", "Elektro-Mont", "111-222-33-44",
                  {text("Sterownik: EKC 202"), QString(), text("Razem: 3673,35 zł")});
        // The key is what lets a later record() recognise the same order; the correction below
        // depends on it.
        recorded.key = orders::newOrderKey();
        // The id comes back only on success; otherwise problem() holds the reason, which the check
        // prints.
        const std::optional<std::int64_t> id = history.record(recorded);
        QVERIFY2(id, qPrintable(history.problem().reason + QLatin1Char(' ') + history.problem().details));

        std::optional<orders::OrderRecord> loaded = history.load(*id);
        QVERIFY(loaded);
        QCOMPARE(loaded->id, *id);
        CHECKED(support::verifySameOrder(*loaded, recorded));
        // This order is from 2024 and was recorded last, the searched ones are from 2023, so its
        // customer is the newest by either measure.
        QCOMPARE(newestCustomerTexts(history), support::customerTexts(recorded.customer));

        recorded.printedAt = support::utcTime("2024-02-03T10:20:00.000Z");
        recorded.mailedAt = support::utcTime("2024-02-03T10:25:00.500Z");
        recorded.mailedPdf = "%PDF-1.4\n\0\xff\xfe binary\n%%EOF\n";
        // Both notes go in by id, without recording the order again; the load that follows shows
        // that they changed their own fields and left the rest alone.
        QVERIFY(history.notePrinted(*id, recorded.printedAt));
        QVERIFY(history.noteMailed(*id, recorded.mailedAt, recorded.mailedPdf));
        loaded = history.load(*id);
        QVERIFY(loaded);
        CHECKED(support::verifySameOrder(*loaded, recorded));

        // A correction under the order's key keeps its id, and a later order still gets a new one.
        recorded.customer.phone = QStringLiteral("+48 22 555 09 09");
        recorded.faxRtf = "{\\rtf1 poprawiony}";
        // Equal optionals mean success and the same id at once: the known key made this a
        // replacement, not a second order.
        QCOMPARE(history.record(recorded), id);
        loaded = history.load(*id);
        QVERIFY(loaded);
        CHECKED(support::verifySameOrder(*loaded, recorded));
        // A copy with the first key, since `recorded` is about to get a new key and become the
        // second order. The restored order is compared with this copy further down.
        const orders::OrderRecord replaced = recorded;
        recorded.key = orders::newOrderKey();
        const std::optional<std::int64_t> next = history.record(recorded);
        QVERIFY(next && *next > *id);
        // The second order goes to the bin at once and stays there, which is why two orders are
        // counted when the bin is emptied.
        QVERIFY(history.remove(*next, {}));

        // Removed, it lies in the bin with who removed it, out of the list; restored, it is back
        // whole; the bin emptied, it is gone.
        QVERIFY(history.remove(*id, text("Jan Sprzedawca")));
        // Lists the ids of the orders in the list or in the bin, newest first. The limit of 10 is
        // enough: at this point there are the three searched orders and the two from this test.
        const auto ids = [&history](bool inBin) {
            std::vector<std::int64_t> listed;
            for (const history::OrderListRow& row :
                 history.listPage({{}, history::ListColumn::OrderedAt, true, inBin}, {}, 10))
                listed.push_back(row.id);
            return listed;
        };
        // Taken while both orders are in the bin, so it is the measure for the size after the
        // restore: three searched orders now, four then.
        const std::vector<std::int64_t> listed = ids(false);
        QVERIFY(std::find(listed.begin(), listed.end(), *id) == listed.end());
        // Both orders have the same order time, so the expected sequence also settles the tie: the
        // higher id, recorded later, comes first.
        QCOMPARE(ids(true), (std::vector<std::int64_t>{*next, *id}));
        // An order in the bin can still be loaded by its id; only the list leaves it out.
        QCOMPARE(history.load(*id)->removedBy, text("Jan Sprzedawca"));
        QVERIFY(history.load(*id)->removedAt.isValid());
        QVERIFY(history.restore(*id));
        QCOMPARE(ids(false).size(), listed.size() + 1);
        loaded = history.load(*id);
        QVERIFY(loaded);
        // Compared with `replaced`, the corrected first order, because `recorded` carries the
        // second order's key by now.
        CHECKED(support::verifySameOrder(*loaded, replaced));
        QVERIFY(history.remove(*id, {}));
        // The argument is a limit in time: orders removed before it are erased. One second ahead
        // of now takes in the removal just made, and the count is 2 for the two orders of this
        // test.
        QCOMPARE(history.emptyBin(QDateTime::currentDateTime().addSecs(1)), std::optional<int>(2));
        QVERIFY(!history.load(*id));
        // An order that does not exist is no failure: load gives nothing and no reason is set,
        // which tells it apart from a server that did not answer.
        QVERIFY(history.problem().reason.isEmpty());
    }

    // The server sorts names in Polish order as the SQLite file does.
    void namesSortInPolishOrder()
    {
        if (!m_cluster)
            QSKIP(notInstalled);
        // The pairs are chosen to catch wrong sorting. With accents ignored, "Ąbc" would come
        // before "Azot", "Ćma" before "Cyklon" and "Ślusarz" before "Szron"; by character codes,
        // "Ąbc" would come after "Szron".
        const QStringList polishOrder{text("Azot"), text("Ąbc"),   text("Cyklon"),  text("Ćma"),
                                      text("Łoś"),  text("Szron"), text("Ślusarz"), text("Żaba")};
        history::OrderHistory history(m_server, pendingFolder());
        // Recorded from last to first, so that a list in the order of recording comes out exactly
        // reversed and cannot pass.
        for (const QString& name : QStringList{polishOrder.crbegin(), polishOrder.crend()}) {
            // The same time for all of them leaves the name as the one thing to sort by.
            orders::OrderRecord record = order("2024-08-01T09:00:00.000Z", "", "", "", {});
            record.customer.name = name;
            const std::optional<std::int64_t> id = history.record(record);
            QVERIFY(id);
            // The ids pick this test's orders out of the list, which also holds the searched ones.
            m_polishNamed << *id;
        }
        QStringList names;
        // The false asks for ascending order. The limit of 1000 is far above what the database
        // holds here, so no name is cut off.
        for (const history::OrderListRow& row :
             history.listPage({{}, history::ListColumn::CustomerName, false}, {}, 1000)) {
            if (m_polishNamed.contains(row.id))
                names << row.customerName;
        }
        QCOMPARE(names, polishOrder);
        // as_const keeps the loop from detaching the list, that is, from copying it needlessly.
        for (const std::int64_t id : std::as_const(m_polishNamed))
            QVERIFY(history.remove(id, {}));
    }

    // Two checks in one: the times of all rows must not rise from one row to the next, whatever
    // other tests left, and the three searched orders must stand in their known sequence.
    void listIsNewestFirst()
    {
        if (!m_cluster)
            QSKIP(notInstalled);
        history::OrderHistory history(m_server, pendingFolder());
        // An empty query is meant to give the default list; no sort column is named, so the
        // newest-first order has to come from the defaults.
        const std::vector<history::OrderListRow> rows = history.listPage({}, {}, 1000);
        QVERIFY(rows.size() >= std::size_t(m_searched.size()));
        // Starts at 1 to compare each row with the one before it. Equal times are allowed.
        for (std::size_t row = 1; row < rows.size(); ++row)
            QVERIFY(rows[row - 1].orderedAt >= rows[row].orderedAt);
        QStringList searchedInTheList;
        for (const history::OrderListRow& row : rows) {
            if (m_searched.contains(row.id))
                searchedInTheList << m_searched[row.id];
        }
        // By date these are 10 May, 15 April and 1 March 2023, while they were recorded as
        // Żurawski, Klimat, Śląsk.
        QCOMPARE(searchedInTheList, QStringList({"Klimat", "Śląsk", "Żurawski"}));
    }

    void search_data()
    {
        // Each row gives the typed text and the short names expected, in the order of the list.
        // Where two orders match, Śląsk from April stands before Żurawski from March.
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");

        // clang-format off
        QTest::newRow("company") << text("klimat") << QStringList{"Klimat"};
        QTest::newRow("company word with Polish letters") << text("zakł") << QStringList{"Śląsk"};
        // The stored word is "Zakłady"; typed without the Polish letter it must be found all the
        // same, for those who type without Polish letters.
        QTest::newRow("company word without them") << text("zakl") << QStringList{"Śląsk"};
        QTest::newRow("customer name in capitals") << text("ŻURAWSKI") << QStringList{"Żurawski"};
        // Stored as 527-123-45-67. The hyphens must not count on either side, and the row on
        // "123-456-78-90" tries the reverse, a number stored as bare digits.
        QTest::newRow("tax number as digits") << text("5271234567") << QStringList{"Żurawski"};
        QTest::newRow("tax number as written") << text("527-123-45-67") << QStringList{"Żurawski"};
        QTest::newRow("beginning of a tax number") << text("634") << QStringList{"Śląsk"};
        QTest::newRow("tax number kept as digits, typed in groups") << text("123-456-78-90") << QStringList{"Klimat"};
        // The space also separates search words, so this row makes sure that a number typed in
        // groups still finds 634 000 11 22.
        QTest::newRow("beginning of a tax number in groups") << text("634 000") << QStringList{"Śląsk"};
        QTest::newRow("summary word with Polish letters") << text("sprężarka") << QStringList{"Śląsk", "Żurawski"};
        QTest::newRow("summary word without them") << text("SPREZARKA") << QStringList{"Śląsk", "Żurawski"};
        // "sprezarka" alone finds two orders; "ślą" fits one of them, so a search satisfied with
        // either word would give one too many.
        QTest::newRow("every word must match") << text("sprezarka ślą") << QStringList{"Śląsk"};
        // "rawski" is inside "Żurawski" but does not begin it. Words match from their beginning,
        // so nothing is found.
        QTest::newRow("middle of a word") << text("rawski") << QStringList{};
        QTest::newRow("no such word") << text("kompresor") << QStringList{};
        // clang-format on
    }

    void search()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        if (!m_cluster)
            QSKIP(notInstalled);

        history::OrderHistory history(m_server, pendingFolder());
        QStringList found;
        // Sets only the text of the query; the sort order and the choice between list and bin stay
        // at their defaults.
        for (const history::OrderListRow& row : history.listPage({search}, {}, 1000))
            found << m_searched.value(row.id, row.company);
        // An order that is not one of the three appears under its company's name, so a failed
        // comparison says which stray order was found.
        QCOMPARE(found, expected);
    }

    // Two programs on one server, each with its own connection: what one records, the other
    // sees at once, though it opened the history before.
    void anotherProgramSeesTheOrder()
    {
        if (!m_cluster)
            QSKIP(notInstalled);
        history::OrderHistory first(m_server, pendingFolder());
        history::OrderHistory second(m_server, pendingFolder());
        // Makes the second history read from the server before the order exists. Without it, the
        // second could connect later and see the order merely for that reason.
        QCOMPARE(second.recentCustomers({}, 1).size(), std::size_t(1));

        const orders::OrderRecord recorded = order("2024-06-01T08:00:00.000Z", "Jerzy Mazur", "Mazur Chłodnictwo",
                                                   "999-888-77-66", {text("Parownik: 2 szt.")});
        const std::optional<std::int64_t> id = first.record(recorded);
        QVERIFY(id);
        // The name is typed in small letters and only in part, as when a customer's details are
        // filled in.
        QCOMPARE(newestCustomerTexts(second, text("jerzy")), support::customerTexts(recorded.customer));
        const std::vector<history::OrderListRow> rows = second.listPage({text("mazur")}, {}, 10);
        QCOMPARE(rows.size(), std::size_t(1));
        QCOMPARE(rows.front().id, *id);
        const std::optional<orders::OrderRecord> loaded = second.load(*id);
        QVERIFY(loaded);
        QCOMPARE(loaded->faxRtf, recorded.faxRtf);

        // The reverse direction: what the second removes must be gone from the list of the first.
        QVERIFY(second.remove(*id, {}));
        QVERIFY(first.listPage({text("mazur")}, {}, 10).empty());
    }

    // The server stops: an order is refused and kept pending, with its time; once the server is
    // back, it is recorded at the next try, also from a program started again meanwhile.
    void stoppedServerKeepsTheOrder_data()
    {
        // The two rows differ in where the refused order has to survive: in the same object, or in
        // the pending folder alone.
        QTest::addColumn<bool>("restarted");
        QTest::newRow("same run") << false;
        QTest::newRow("after a restart") << true;
    }

    void stoppedServerKeepsTheOrder()
    {
        QFETCH(bool, restarted);
        if (!m_cluster)
            QSKIP(notInstalled);
        // Held by a pointer so that the history can be replaced halfway, as when the program is
        // started again.
        auto history = std::make_unique<history::OrderHistory>(m_server, pendingFolder());
        // Opens the connection before the server stops, so the order meets a connection that
        // breaks and not one that was still to be made.
        QVERIFY(!history->listPage({}, {}, 1).empty());
        m_cluster->stop();
        const orders::OrderRecord refused =
            order("2024-07-01T08:00:00.000Z", "Wanda Pauza", "Przerwa Sp. z o.o.", "", {text("Parownik: 1 szt.")});
        QVERIFY(!history->record(refused));
        QCOMPARE(history->problem().reason, text("nie można połączyć się z serwerem bazy danych"));
        // The call fails, yet the order is not lost; this flag is how the caller can tell the user
        // so.
        QVERIFY(history->problem().keptPending);
        // The new history knows nothing of the refusal and can find the order only through the
        // pending folder.
        if (restarted)
            history = std::make_unique<history::OrderHistory>(m_server, pendingFolder());

        // A null string means that the server started; any other is the reason why it did not.
        const QString started = m_cluster->startAgain();
        QVERIFY2(started.isNull(), qPrintable(started));
        // As the history window does when it opens.
        history->recordPending();
        QVERIFY2(history->problem().reason.isEmpty(), qPrintable(history->problem().details));
        // Counts the pending orders recorded since, here exactly the one refused above.
        QCOMPARE(history->takeRecordedPending(), 1);
        QCOMPARE(history->listPage({text("pauza")}, {}, 10).size(), std::size_t(1));
        const std::optional<orders::OrderRecord> loaded =
            history->load(history->listPage({text("pauza")}, {}, 10).front().id);
        QVERIFY(loaded);
        // Compared with the order as it was refused, so the original order time must have survived
        // the wait.
        CHECKED(support::verifySameOrder(*loaded, refused));
        // The pending copy has to go once the order is on the server, or the next try would take
        // it up again.
        QVERIFY(QDir(pendingFolder()).isEmpty());
        QVERIFY(history->remove(loaded->id, {}));
    }

    // The server restarts while the program's connection is idle: the next order goes in, the
    // connection opened again, and nothing is kept pending.
    void recordRightAfterARestart()
    {
        if (!m_cluster)
            QSKIP(notInstalled);
        history::OrderHistory history(m_server, pendingFolder());
        // Leaves an open connection behind, which the restart then breaks without the history
        // being told.
        QVERIFY(!history.listPage({}, {}, 1).empty());
        m_cluster->stop();
        const QString started = m_cluster->startAgain();
        QVERIFY2(started.isNull(), qPrintable(started));

        // The first statement on the dead connection fails; the call has to connect again and
        // repeat it by itself, as no one calls recordPending here.
        const std::optional<std::int64_t> id =
            history.record(order("2024-07-02T08:00:00.000Z", "Roman Restart", "", "", {text("Parownik: 1 szt.")}));
        QVERIFY2(id, qPrintable(history.problem().reason + QLatin1Char(' ') + history.problem().details));
        QVERIFY(!history.problem().keptPending);
        QVERIFY(history.remove(*id, {}));
    }

    // The server's processes stop, as on a frozen machine: a call fails within 5 s with its
    // reason, and once the server goes on, the next call is answered.
    void frozenServerFailsSoon()
    {
        if (!m_cluster)
            QSKIP(notInstalled);
        // The history works on a thread of its own, and the test's thread plays the window that
        // asks it.
        history::HistoryThread thread(m_server, pendingFolder());
        const auto firstRow = [](history::OrderHistory& history) { return history.listPage({}, {}, 1).size(); };
        // Asked before the freeze, so that the connection is already open and the wait measured
        // below is for an answer, not for a login.
        QCOMPARE(support::askedOfHistory(thread, firstRow), std::optional<std::size_t>(1));
        QVERIFY(m_cluster->freeze(true));
        // A failed check returns early; without this guard the server would stay frozen for the
        // tests after it. When all goes well it runs once more after the thaw below.
        const auto thaw = qScopeGuard([this] { m_cluster->freeze(false); });

        // The interface thread's own work: a timer, as a window's repaints and keys would be.
        int ticks = 0;
        // Shows whether the asking thread stays free. Due every 20 ms, it must fire at least half
        // the times: for a wait of 4000 ms that is 4000 / 20 / 2 = 100 ticks.
        QTimer interfaceWork;
        interfaceWork.setInterval(20);
        connect(&interfaceWork, &QTimer::timeout, this, [&ticks] { ++ticks; });
        interfaceWork.start();
        std::optional<history::HistoryProblem> told;
        QElapsedTimer timer;
        timer.start();
        // ask returns at once. The first function runs with the history, the second receives its
        // result and the problem, and the wait below keeps events going until it has been called.
        thread.ask(
            this, [](history::OrderHistory& history) { return history.listPage({text("nowak")}, {}, 10).size(); },
            [&told](std::size_t, const history::HistoryProblem& problem) { told = problem; });
        // Waits longer than the 5 s allowed, so that an answer that is merely late is reported
        // with its time.
        QVERIFY(QTest::qWaitFor([&told] { return told.has_value(); }, 10000));
        const qint64 waited = timer.elapsed();
        QVERIFY2(waited < 5000, qPrintable(QString::number(waited)));
        QCOMPARE(told->reason, text("serwer bazy danych nie odpowiada"));
        // It fired at least every other time that it was due.
        QVERIFY2(ticks >= waited / 20 / 2, qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks).arg(waited)));

        QVERIFY(m_cluster->freeze(false));
        // The same thread is asked again: it has to recover from the call that failed without
        // being created anew.
        QCOMPARE(support::askedOfHistory(thread, firstRow), std::optional<std::size_t>(1));
    }

    // Each way a login fails says what to check; libpq never asks for a password, so a missing
    // one fails at once.
    void loginFaultsSayWhatToCheck_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        // The %1 stands for the home folder and is filled in by the test. Where a reason is built
        // with arg(file), the inserted text brings a %1 of its own, which stays for that later
        // step.
        const QString file = QStringLiteral("%1/.pgpass");
        QTest::newRow("wrong password") << "password"
                                        << text("serwer bazy danych odrzucił logowanie użytkownika „biuro”: sprawdź "
                                                "ustawienie user w pliku historia.conf i hasło w pliku ")
                                               + file;
        QTest::newRow("unknown user") << "user"
                                      << text("serwer bazy danych odrzucił logowanie użytkownika „nieznany”: sprawdź "
                                              "ustawienie user w pliku historia.conf i hasło w pliku ")
                                             + file;
        QTest::newRow("missing database") << "database"
                                          << text("na serwerze nie ma bazy danych „brak”: sprawdź ustawienie "
                                                  "database w pliku historia.conf");
        QTest::newRow("no password") << "none"
                                     << text("serwer bazy danych żąda hasła, a w pliku %1 nie ma hasła dla tego "
                                             "serwera, bazy i użytkownika")
                                            .arg(file);
        QTest::newRow("password file readable by others")
            << "mode"
            << text("plik z hasłem %1 mogą czytać inni użytkownicy, więc program go pomija: nadaj mu prawa tylko "
                    "dla właściciela (chmod 600 %1)")
                   .arg(file);
    }

    void loginFaultsSayWhatToCheck()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        if (!m_cluster)
            QSKIP(notInstalled);
        const QString passwordFile = home() + QStringLiteral("/.pgpass");
        // The exact bytes are kept because the faults overwrite or delete the file that the other
        // tests log in with.
        const QByteArray kept = support::fileBytes(passwordFile);
        // Runs on every way out. The permissions are set again as well: libpq ignores a password
        // file that others can read, and a file created anew has the default ones.
        const auto restore = qScopeGuard([&] {
            QVERIFY(support::writeBytes(passwordFile, kept));
            QVERIFY(QFile::setPermissions(passwordFile, QFile::ReadOwner | QFile::WriteOwner));
        });
        // host:port:database:user:password, the last field the owner's password.
        const QByteArray password = kept.trimmed().split(':').constLast();
        // The stars match any database and user. An entry for the real ones would not fit the
        // changed name, and libpq would report that no password was supplied instead of the fault
        // meant.
        const QByteArray anyDatabase = QStringLiteral("%1:%2:*:*:").arg(m_server.host).arg(m_server.port).toUtf8();
        // A copy, so that a wrong user or database stays within this test.
        history::DatabaseServer server = m_server;
        // "mode" has no branch here: the file keeps its right contents, and the permissions below
        // are its only fault.
        if (fault == QLatin1String("password")) {
            QVERIFY(support::writeBytes(passwordFile, anyDatabase + "zle-haslo\n"));
        } else if (fault == QLatin1String("user")) {
            server.user = QStringLiteral("nieznany");
            QVERIFY(support::writeBytes(passwordFile, anyDatabase + password + '\n'));
        } else if (fault == QLatin1String("database")) {
            server.database = QStringLiteral("brak");
            QVERIFY(support::writeBytes(passwordFile, anyDatabase + password + '\n'));
        } else if (fault == QLatin1String("none")) {
            QVERIFY(QFile::remove(passwordFile));
        }
        if (fault != QLatin1String("none")) {
            const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
            // Outside "mode" the file must be for the owner alone, or libpq would skip it and each
            // of those faults would end as the same one.
            QVERIFY(QFile::setPermissions(passwordFile, fault == QLatin1String("mode")
                                                            ? ownerOnly | QFile::ReadGroup | QFile::ReadOther
                                                            : ownerOnly));
        }

        // Created after the file is prepared, since the password is looked up when a connection is
        // made.
        history::OrderHistory history(server, pendingFolder());
        // An empty list could also mean no orders; the reason compared next is what shows that the
        // login failed.
        QVERIFY(history.listPage({}, {}, 1).empty());
        QCOMPARE(history.problem().reason, QString(reason).replace(QStringLiteral("%1"), home()));
    }

    void unreachableServerFailsSoon_data()
    {
        QTest::addColumn<bool>("silentSocket");
        // No socket exists in the folder, so connecting is refused at once; in the other row the
        // connection is taken and the time limit has to end the wait.
        QTest::newRow("nothing listens") << false;
        QTest::newRow("server never answers") << true;
    }

    void unreachableServerFailsSoon()
    {
        QFETCH(bool, silentSocket);

        QTemporaryDir socketFolder;
        QVERIFY(socketFolder.isValid());
        // No TCP port is opened. With a folder as the host, libpq looks there for a socket named
        // after the port, here .s.PGSQL.54330, and the silent socket takes that very name.
        const int port = 54330;
        // Declared after the folder, so it is destroyed and closed before the folder is deleted.
        std::unique_ptr<SilentSocket> socket;
        if (silentSocket) {
            socket = std::make_unique<SilentSocket>(socketFolder.filePath(QStringLiteral(".s.PGSQL.%1").arg(port)));
            QVERIFY(socket->listening());
        }
        history::OrderHistory history(
            history::DatabaseServer{socketFolder.path(), port, QStringLiteral("historia"), QStringLiteral("biuro")},
            pendingFolder());

        QElapsedTimer timer;
        timer.start();
        QVERIFY(!history.record(order("2024-01-01T00:00:00.000Z", "Jan Nowak", "Firma", "", {})));
        // Covers the whole call, including any second attempt to connect that it makes.
        QVERIFY2(timer.elapsed() < maximumWaitMs, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(history.problem().reason, text("nie można połączyć się z serwerem bazy danych"));
        // The reason is the same in both cases; the details are what is left to tell them apart.
        QVERIFY(!history.problem().details.isEmpty());
    }

    // The customer's orders are found by the NIP however written, erased in one go, and nothing of
    // them stays in what the administrator's dump holds; another customer's order keeps its data.
    void erasedCustomerLeavesNoTraceInADump()
    {
        if (!m_cluster)
            QSKIP(notInstalled);
        history::OrderHistory history(m_server, pendingFolder());
        // The first two orders share a NIP, written in two ways, but not the customer's name. The
        // third shares the surname and has another NIP. So a match by name would give the wrong
        // set, and so would a match by the NIP's exact spelling.
        const orders::OrderRecord first =
            order("2024-07-01T08:00:00.000Z", "Zdzisława Erazmus", "Erazmus-Chłód", "777-888-99-00", {text("Razem")});
        orders::OrderRecord second =
            order("2024-07-02T08:00:00.000Z", "Z. Erazmus", "Erazmus-Chłód", "7778889900", {text("Razem")});
        const orders::OrderRecord other =
            order("2024-07-03T08:00:00.000Z", "Adam Erazmus", "Inna Firma", "123-123-12-12", {text("Razem")});
        std::vector<std::int64_t> ids;
        for (const orders::OrderRecord& recorded : {first, second, other}) {
            const std::optional<std::int64_t> id = history.record(recorded);
            QVERIFY2(id, qPrintable(history.problem().reason + QLatin1Char(' ') + history.problem().details));
            ids.push_back(*id);
        }

        // Any one order of the customer is enough to ask by; the result includes that order
        // itself.
        const std::optional<std::vector<orders::OrderRecord>> found = history.customerOrders(ids[0]);
        QVERIFY(found);
        QCOMPARE(found->size(), std::size_t(2));
        QCOMPARE(found->at(0).id, ids[0]);
        QCOMPARE(found->at(1).id, ids[1]);
        std::vector<orders::OrderRecord> erased = *found;
        for (orders::OrderRecord& order : erased) {
            // The customer's data is in three places of an order: the details, the printed lines
            // and the fax. The caller replaces all three, and eraseCustomerData stores the orders
            // as they are given.
            order.customer = {};
            order.customerLines = {text("dane usunięte")};
            order.faxRtf = "{\\rtf1 dane usuni\\'eate}";
        }
        QVERIFY2(history.eraseCustomerData(erased), qPrintable(history.problem().reason));
        // The amount stays: the order itself is kept, without the person.
        QCOMPARE(history.load(ids[0])->total, first.total);
        QCOMPARE(history.load(ids[1])->customer, orders::CustomerDetails());
        QCOMPARE(history.load(ids[2])->customer, other.customer);

        QProcess dump;
        // pg_dump inherits the test's HOME and so finds the password there. With --no-password it
        // fails when there is none, instead of waiting for someone to type it.
        dump.start(support::PostgresCluster::programsFolder() + QStringLiteral("/pg_dump"),
                   {QStringLiteral("--host"), m_cluster->socketFolder(), QStringLiteral("--port"),
                    QString::number(m_cluster->port()), QStringLiteral("--username"), m_cluster->user(),
                    QStringLiteral("--no-password"), m_cluster->database()});
        QVERIFY(dump.waitForFinished(60000));
        const QByteArray dumped = dump.readAllStandardOutput();
        // The other customer must be in the dump. Otherwise an empty or failed dump would pass the
        // checks for traces below.
        QVERIFY2(dump.exitCode() == 0 && dumped.contains("Adam Erazmus"), dump.readAllStandardError().constData());
        // Besides the texts as typed, this looks for the forms in small letters without Polish
        // letters, such as "zdzislawa", which a search may keep separately. "Erazmus" alone is no
        // trace, as the other customer has that name too.
        for (const char* trace :
             {"Zdzis", "Z. Erazmus", "Erazmus-Chłód", "erazmus-chlod", "777-888-99-00", "7778889900", "zdzislawa"})
            QVERIFY2(!dumped.contains(trace), trace);
    }

    // A computer's own history of 1000 orders moved to the server, stopped part way and started
    // again: each order is there once, whole, those recorded before keys were included; the file is
    // then kept under its moved-aside name.
    void localHistoryMovedOnceThoughInterrupted()
    {
        if (!m_cluster)
            QSKIP(notInstalled);
        const QString local = m_scratch.filePath(QStringLiteral("przenoszona/historia.sqlite"));
        constexpr int orderCount = 1000;
        std::vector<orders::OrderRecord> recorded;
        {
            // The inner block closes this history before the file is changed directly and then
            // moved.
            history::OrderHistory file(history::SqliteFile{local}, pendingFolder());
            for (int number = 0; number < orderCount; ++number) {
                orders::OrderRecord order = support::fullOrder();
                order.key = orders::newOrderKey();
                // One hour apart, so all times differ; the company gets a number of four digits,
                // such as "Przenosiny 0007", by which a single order can be found.
                order.orderedAt = support::utcTime("2023-01-01T08:00:00.000Z").addSecs(qint64(number) * 3600);
                order.customer.company = QStringLiteral("Przenosiny %1").arg(number, 4, 10, QLatin1Char('0'));
                order.salesperson = text("Ewa Wędrowna");
                // True for 7, 257, 507 and 757: four of the 1000 orders lie in the bin and have to
                // arrive there.
                if (number % 250 == 7) {
                    order.removedAt = QDateTime::currentDateTimeUtc().addDays(-1);
                    order.removedBy = QStringLiteral("Ewa");
                }
                QVERIFY2(file.record(order), qPrintable(file.problem().reason));
                recorded.push_back(order);
            }
        }
        // Orders from before keys were recorded.
        {
            // The block matters: the QSqlDatabase object must be gone before removeDatabase is
            // called, or Qt warns that the connection is still in use.
            QSqlDatabase direct = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("przenoszona"));
            direct.setDatabaseName(local);
            QVERIFY(direct.open());
            // About a third of the orders lose their key, so the key alone cannot be what prevents
            // duplicates when the move is repeated.
            QVERIFY(QSqlQuery(direct).exec(QStringLiteral("UPDATE orders SET order_key = NULL WHERE id % 3 = 0")));
            direct.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("przenoszona"));

        history::OrderHistory server(m_server, pendingFolder());
        // Returning false stops the move. With 1000 orders that happens at the first report of 500
        // or more done.
        const auto stopAtHalf = [](int done, int total) { return done < total / 2; };
        const std::optional<history::MovedOrders> stopped = server.moveFrom(local, true, stopAtHalf);
        QVERIFY2(stopped, qPrintable(server.problem().reason + QLatin1Char(' ') + server.problem().details));
        QVERIFY(!stopped->complete());
        QCOMPARE(stopped->total, orderCount);
        // On a first run, everything gone through was new to the server, so the two counts agree.
        QCOMPARE(stopped->recorded, stopped->done);
        // An interrupted move leaves the file under its own name, from where it can be started
        // again.
        QVERIFY(QFile::exists(local));

        QList<int> told;
        const std::optional<history::MovedOrders> moved = server.moveFrom(local, true, [&told](int done, int) {
            told << done;
            return true;
        });
        QVERIFY(moved && moved->complete());
        // The second run records just the rest: had the first stopped at 500, this would be 500
        // again, not 1000.
        QCOMPARE(moved->recorded, orderCount - stopped->done);
        // Progress counts the orders already there too, so the last report is the full number even
        // on a resumed run.
        QCOMPARE(told.last(), orderCount);
        const QString aside =
            QFileInfo(local).absolutePath()
            + QStringLiteral("/historia-przeniesiona-%1.sqlite").arg(QDate::currentDate().toString(Qt::ISODate));
        QCOMPARE(moved->movedAsideTo, aside);
        // The file is renamed, not deleted: the old name is free and the data still exists.
        QVERIFY(!QFile::exists(local) && QFile::exists(aside));

        history::ListQuery listed{QStringLiteral("przenosiny")};
        history::ListQuery binned = listed;
        binned.inBin = true;
        // The limit is twice the number of orders, so that orders moved twice would show up in the
        // count and not be cut off.
        const std::vector<history::OrderListRow> rows = server.listPage(listed, {}, 2 * orderCount);
        // The list should give 996 and the bin 4. The sum alone could hide one order lost and
        // another doubled, hence the check on distinct companies below.
        QCOMPARE(rows.size() + server.listPage(binned, {}, 2 * orderCount).size(), std::size_t(orderCount));
        QSet<QString> companies;
        for (const history::OrderListRow& row : rows)
            companies.insert(row.company);
        QCOMPARE(companies.size(), qsizetype(rows.size()));
        // Whole, down to the fax: the first, one that had no key, and one from the bin.
        for (const int number : {1, 3, 7}) {
            // Both words of the company must match, so the number narrows the 1000 orders down to
            // one.
            history::ListQuery one{recorded[std::size_t(number)].customer.company};
            one.inBin = recorded[std::size_t(number)].removedAt.isValid();
            // A limit of 5, though one is expected, leaves room for a duplicate to be noticed.
            const std::vector<history::OrderListRow> found = server.listPage(one, {}, 5);
            QCOMPARE(found.size(), std::size_t(1));
            orders::OrderRecord expected = recorded[std::size_t(number)];
            if (number % 3 == 0)
                expected.key.clear();
            CHECKED(support::verifySameOrder(*server.load(found.front().id), expected));
        }
        // The same file again moves nothing.
        const std::optional<history::MovedOrders> again = server.moveFrom(aside, false, [](int, int) { return true; });
        QVERIFY(again && again->complete());
        // Complete with nothing recorded: the orders were all recognised as already there, also
        // those without a key.
        QCOMPARE(again->recorded, 0);
    }

    // A price list that one computer of the office keeps is the one that another reads; a list
    // loaded again under its name replaces it, and one dropped is gone for both.
    void priceListsSharedByTheOffice()
    {
        if (!m_cluster)
            QSKIP(notInstalled);
        // Two histories with connections of their own stand for two computers; what one keeps has
        // to reach the other through the server.
        history::OrderHistory loading(m_server, pendingFolder());
        history::OrderHistory reading(m_server, pendingFolder());
        const history::StoredPriceList first{text("Cennik 2027/1"), text("cennik-2027.json"), "{\"nazwa\": 1}"};
        QVERIFY2(loading.keepPriceList(first, text("Ewa")), qPrintable(loading.problem().reason));
        QCOMPARE(reading.storedPriceLists(), std::optional(std::vector{first}));
        // The same name with another file name and other contents: the name decides what is
        // replaced.
        const history::StoredPriceList replaced{first.name, text("cennik-2027-poprawiony.json"), "{\"nazwa\": 2}"};
        const history::StoredPriceList second{text("Cennik 2027/2"), text("lipiec.json"), "{\"nazwa\": 3}"};
        QVERIFY(loading.keepPriceList(replaced, text("Ewa")));
        QVERIFY(loading.keepPriceList(second, text("Ewa")));
        // Two lists, not three, and the replaced one keeps its place before the second.
        QCOMPARE(reading.storedPriceLists(), std::optional(std::vector{replaced, second}));
        QVERIFY(reading.dropPriceList(first.name));
        QVERIFY(reading.dropPriceList(second.name));
        // An empty list inside the optional means that the server answered and holds none; a
        // failed call would give no list at all.
        QCOMPARE(loading.storedPriceLists(), std::optional(std::vector<history::StoredPriceList>{}));
    }

    // Without PostgreSQL the pointer is null and this does nothing.
    void cleanupTestCase() { m_cluster.reset(); }

private:
    // The orders that the search finds, their ids to short names. Recorded out of date order,
    // so that a list in the order of recording is not newest first.
    void recordSearchedOrders()
    {
        // Goes through the program's own record(), so that whatever the search relies on is stored
        // as for a real order.
        history::OrderHistory history(m_server, pendingFolder());
        const struct {
            const char* shortName;
            orders::OrderRecord record;
        } orders[] = {
            {"Żurawski",
             order("2023-03-01T09:00:00.000Z", "Łukasz Żurawski", "Chłodnie Żurawski Sp. z o.o.", "527-123-45-67",
                   {text("Sprężarka 1: 4,0 kW 8 A"), text("Wentylator skraplacza: 2 szt.")})},
            {"Klimat", order("2023-05-10T09:00:00.000Z", "Anna Nowak", "Klimat-Serwis", "1234567890",
                             {text("Nagrzewnica elektryczna: 12 kW")})},
            {"Śląsk", order("2023-04-15T09:00:00.000Z", "Piotr Wójcik", "Zakłady Mięsne Śląsk", "634 000 11 22",
                            {text("Sprężarka 1: 7,5 kW"), text("Grzałka odszraniania")})},
        };
        for (const auto& [shortName, record] : orders) {
            const std::optional<std::int64_t> id = history.record(record);
            QVERIFY2(id, qPrintable(history.problem().reason + QLatin1Char(' ') + history.problem().details));
            // Maps the id given by the server to the short name, so that the expected results need
            // not know any ids.
            m_searched.insert(*id, text(shortName));
        }
    }

    QString home() const { return m_scratch.filePath(QStringLiteral("home")); }
    // Shared by the histories of all tests, and therefore emptied before each one by init().
    QString pendingFolder() const { return m_scratch.filePath(QStringLiteral("oczekujace")); }

    // libpq's connect_timeout is whole seconds and at least 2; some more for the process.
    static constexpr qint64 maximumWaitMs = 15000;

    // Declared before the cluster, so it is destroyed after it and the folder outlasts the objects
    // that use it.
    QTemporaryDir m_scratch;
    std::unique_ptr<support::PostgresCluster> m_cluster;
    // Filled in from historia.conf by initTestCase; without a cluster it keeps its defaults, and
    // the tests that would use it skip.
    history::DatabaseServer m_server;
    QHash<std::int64_t, QString> m_searched;
    QList<std::int64_t> m_polishNamed;
};

// Needs no display, yet has the application object whose events the timer and the history thread's
// answers depend on.
QTEST_GUILESS_MAIN(TestHistoryServer)
#include "test_history_server.moc"
