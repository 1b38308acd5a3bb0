// The order history at scale: 100 000 orders of an office's decade (bench/office_history.h).
// The first rows of the history window after the menu command (the history opened afresh, as at
// the first command of a run), the answer to the last keystroke of each of a table of realistic
// searches, the customers offered, and one order recorded. The history is generated once into
// the benchmark's folder and kept for later runs; no run changes it.
#include "bench/bulk_history.h"
#include "bench/office_history.h"
#include "history/history_thread.h"
#include "history/order_history.h"
#include "history/order_rows.h"
#include "history/sql_statement.h"
#include "history_view/history_list_model.h"
#include "history_view/history_window.h"
#include "platform/desktop/messages.h"
#include "tests/support/postgres_cluster.h"
#include "tests/user_actions.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int orderCount = 100000;
constexpr int decadeOrderCount = 1000000;

// Where a benchmark's history lives: its folder, which holds the generator's mark (and the
// server's cluster), how the program reaches it, and how many orders it holds.
struct BenchHistory {
    QString folder;
    history::HistoryLocation location;
    int orders = orderCount;
    // The server's cluster, where the history is on one.
    support::PostgresCluster* cluster = nullptr;

    QString pendingFolder() const { return folder + QStringLiteral("/oczekujace"); }
    QString kindFile() const { return folder + QStringLiteral("/rodzaj"); }
    // Says which generator made the history; another one is generated afresh.
    QByteArray kind() const { return "office-1 " + QByteArray::number(orders) + '\n'; }
};

QString benchFolder(const char* name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
}

QString historyFile()
{
    return benchFolder("history-100000") + QStringLiteral("/historia.sqlite");
}

// The history's server, if any, made the one that libpq finds the password of.
bool loggedIn(const BenchHistory& history)
{
    return !history.cluster || history.cluster->writePasswordFile(QDir::homePath());
}

bool historyIsReady(const BenchHistory& history)
{
    QFile kind(history.kindFile());
    return kind.open(QIODevice::ReadOnly) && kind.readAll() == history.kind();
}

// A connection of the generator's own, which waits for no disk.
QSqlDatabase generatorConnection(const history::HistoryLocation& location)
{
    if (const auto* server = std::get_if<history::DatabaseServer>(&location)) {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("generator"));
        database.setHostName(server->host);
        database.setPort(server->port);
        database.setDatabaseName(server->database);
        database.setUserName(server->user);
        if (database.open())
            history::execute(database, QStringLiteral("SET synchronous_commit = off"));
        return database;
    }
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("generator"));
    database.setDatabaseName(std::get<history::SqliteFile>(location).path);
    if (database.open())
        history::execute(database, QStringLiteral("PRAGMA synchronous = OFF"));
    return database;
}

// Whatever an earlier generator left: the file, or the tables on the server.
void clearHistory(const BenchHistory& history)
{
    if (std::holds_alternative<history::SqliteFile>(history.location)) {
        QDir(history.folder).removeRecursively();
        return;
    }
    QFile::remove(history.kindFile());
    {
        QSqlDatabase database = generatorConnection(history.location);
        history::execute(database, QStringLiteral("DROP SCHEMA public CASCADE"));
        history::execute(database, QStringLiteral("CREATE SCHEMA public"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("generator"));
}

// The history created as the program creates it, then its orders written in bulk.
bool generateHistory(const BenchHistory& history)
{
    try {
        clearHistory(history);
        {
            history::OrderHistory created(history.location, history.pendingFolder());
            if (!created.listPage({}, {}, 1).empty() || !created.problem().reason.isEmpty())
                return false;
        }
        {
            QSqlDatabase database = generatorConnection(history.location);
            bench::OfficeHistory office(2026);
            bench::writeOrders(database, office, history.orders);
            database.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("generator"));
    } catch (const history::SqlFailure& failure) {
        qWarning("%s", qPrintable(failure.error.text()));
        return false;
    }
    QFile kind(history.kindFile());
    return kind.open(QIODevice::WriteOnly) && kind.write(history.kind()) == history.kind().size();
}

// What the server's autovacuum has long done on an office's server: the tables' statistics and
// visibility maps, without which the planner guesses and every index read visits the table too.
bool maintainServer(const BenchHistory& history)
{
    if (!std::holds_alternative<history::DatabaseServer>(history.location))
        return true;
    bool done = false;
    {
        QSqlDatabase database = generatorConnection(history.location);
        done = QSqlQuery(database).exec(QStringLiteral("VACUUM ANALYZE orders, order_details, order_faxes, "
                                                       "search_words, word_postings, common_words"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("generator"));
    return done;
}

// A history generated once and kept; one of an older schema brought up to date before anything
// is timed.
bool prepareHistory(const BenchHistory& history)
{
    if (!loggedIn(history))
        return false;
    if (!historyIsReady(history)) {
        QElapsedTimer generation;
        generation.start();
        if (!generateHistory(history))
            return false;
        qInfo("history of %d orders generated in %lld ms", history.orders, generation.elapsed());
    }
    history::OrderHistory orders(history.location, history.pendingFolder());
    return !orders.listPage({}, {}, 1).empty() && maintainServer(history);
}

// Runs the event loop until the list shows rows, or for at most five seconds.
bool listShowsRows(const QTableView* list)
{
    QElapsedTimer waited;
    waited.start();
    while (list->model()->rowCount() == 0 && waited.elapsed() < 5000)
        QCoreApplication::processEvents();
    return list->model()->rowCount() > 0;
}

// Drops the cached pages of the history's files, which the kernel lets the files' reader do.
bool evictFromPageCache(const QString& file)
{
    for (const QString& path : {file, file + QStringLiteral("-wal"), file + QStringLiteral("-shm")}) {
        const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        const bool dropped = ::posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED) == 0;
        ::close(descriptor);
        if (!dropped)
            return false;
    }
    return true;
}

// Runs the event loop until the list has been read again, or for at most five seconds.
bool listReadAgain(const QTableView* list)
{
    QSignalSpy reset(list->model(), &QAbstractItemModel::modelReset);
    return reset.wait(5000);
}

// Whether the list is waiting for rows that it asked for.
bool readsStill(const QTableView* list)
{
    return static_cast<const history_view::HistoryListModel*>(list->model())->isReading();
}

// The timer that starts a search once typing pauses: the window's only single-shot one.
QTimer* typingPause(const QWidget& window)
{
    for (QTimer* timer : window.findChildren<QTimer*>()) {
        if (timer->isSingleShot())
            return timer;
    }
    return nullptr;
}

} // namespace

class HistoryBenchmark : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void firstRows() { timeFirstRows(m_local); }
    void firstRowsFromDisk();
    void search_data();
    void search() { timeSearch(m_local); }
    void record() { timeRecord(m_local); }
    void interfaceStalls() { timeStalls(m_local); }
    void customersOffered_data();
    void customersOffered();
    // The same on the tests' private PostgreSQL server, reached through its Unix socket.
    void serverFirstRows() { timeFirstRows(m_server); }
    void serverSearch_data() { search_data(); }
    void serverSearch() { timeSearch(m_server); }
    void serverRecord() { timeRecord(m_server); }
    void serverInterfaceStalls() { timeStalls(m_server); }
    // An office's decade on the server: 1 000 000 orders.
    void decadeFirstRows() { timeFirstRows(m_decade); }
    void decadeSearch_data() { search_data(); }
    void decadeSearch() { timeSearch(m_decade); }
    void decadeRecord() { timeRecord(m_decade); }

private:
    void timeFirstRows(const BenchHistory& history);
    void timeSearch(const BenchHistory& history);
    void timeRecord(const BenchHistory& history);
    void timeStalls(const BenchHistory& history);

    const BenchHistory m_local{benchFolder("history-100000"), history::SqliteFile{historyFile()}};
    // Kept with its cluster, which the first run makes; its server runs while the benchmarks do.
    support::PostgresCluster m_cluster{benchFolder("history-server-100000")};
    BenchHistory m_server{benchFolder("history-server-100000"), history::SqliteFile{}, orderCount, &m_cluster};
    support::PostgresCluster m_decadeCluster{benchFolder("history-server-1000000")};
    BenchHistory m_decade{benchFolder("history-server-1000000"), history::SqliteFile{}, decadeOrderCount,
                          &m_decadeCluster};
};

void HistoryBenchmark::initTestCase()
{
    QVERIFY2(prepareHistory(m_local), "the history of 100 000 orders could not be generated");
    for (BenchHistory* server : {&m_server, &m_decade}) {
        support::PostgresCluster* cluster = server->cluster;
        const QString failed = cluster->start();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        server->location =
            history::DatabaseServer{cluster->socketFolder(), cluster->port(), cluster->database(), cluster->user()};
        QVERIFY2(prepareHistory(*server), "a server's history could not be generated");
    }
}

void HistoryBenchmark::cleanupTestCase()
{
    m_cluster.stop();
    m_decadeCluster.stop();
}

// From the menu command to the first rows painted: the history opened, the first page read, the
// window shown.
void HistoryBenchmark::timeFirstRows(const BenchHistory& history)
{
    QVERIFY(loggedIn(history));
    QBENCHMARK {
        history::HistoryThread orders(history.location, history.pendingFolder());
        history_view::HistoryWindow window(orders, {});
        window.showAndRefresh();
        auto* list = user::find<QTableView>(&window, "lista_zamowien");
        QVERIFY(listShowsRows(list));
        QCoreApplication::processEvents();
    }
}

// The same with the history's files out of the page cache, as on the first command after the
// computer started: the median of five.
void HistoryBenchmark::firstRowsFromDisk()
{
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) {
        QVERIFY(evictFromPageCache(historyFile()));
        QElapsedTimer shown;
        shown.start();
        history::HistoryThread orders(m_local.location, m_local.pendingFolder());
        history_view::HistoryWindow window(orders, {});
        window.showAndRefresh();
        QVERIFY(listShowsRows(user::find<QTableView>(&window, "lista_zamowien")));
        QCoreApplication::processEvents();
        times.push_back(double(shown.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    QTest::setBenchmarkResult(times[times.size() / 2], QTest::WalltimeMilliseconds);
}

// What a salesperson types: names, towns, companies and summary words, one to three words, many
// of them common ones together.
void HistoryBenchmark::search_data()
{
    QTest::addColumn<QString>("typed");
    // The tags in plain letters: Qt Test's reports do not keep Polish ones.
    const struct {
        const char* tag;
        const char* typed;
    } searches[] = {
        {"anna", "anna"},
        {"nowak", "nowak"},
        {"kowalska", "kowalska"},
        {"warszawa", "warszawa"},
        {"anna nowak", "anna nowak"},
        {"anna szczecin", "anna szczecin"},
        {"nowak warszawa", "nowak warszawa"},
        {"jan kowalski", "jan kowalski"},
        {"marek katowice lipowa", "marek katowice lipowa"},
        {"piotr nowak lodz", "piotr nowak łódź"},
        {"chlodnictwo", "chłodnictwo"},
        {"chlodnictwo krakow", "chłodnictwo kraków"},
        {"klimatyzacja gdansk", "klimatyzacja gdańsk"},
        {"sp z o o", "sp z o o"},
        {"softstart", "softstart"},
        {"gwiazda trojkat", "gwiazda trójkąt"},
        {"ekc 202", "ekc 202"},
        {"grzalki elektryczne", "grzałki elektryczne"},
        {"mroznia", "mroźnia"},
        {"chiller poznan", "chiller poznań"},
        {"kwiatowa", "kwiatowa"},
        {"zofia wroclaw", "zofia wrocław"},
        {"biuro kowalski", "biuro kowalski"},
        {"sufitowy 3", "sufitowy 3"},
        {"30 kw 58 a", "30 kw 58 a"},
        {"zzzz", "zzzz"},
    };
    for (const auto& search : searches)
        QTest::newRow(search.tag) << QString::fromUtf8(search.typed);
}

// The search that the last keystroke starts once typing pauses, to the list showing its answer
// (the model read again and the view painted); the text before it is typed untimed.
void HistoryBenchmark::timeSearch(const BenchHistory& history)
{
    QVERIFY(loggedIn(history));
    QFETCH(QString, typed);
    history::HistoryThread orders(history.location, history.pendingFolder());
    history_view::HistoryWindow window(orders, {});
    window.showAndRefresh();
    auto* list = user::find<QTableView>(&window, "lista_zamowien");
    auto* field = user::find<QLineEdit>(&window, "szukaj_ed");
    QVERIFY(listShowsRows(list));
    field->setText(typed.chopped(1));
    QVERIFY(listReadAgain(list));
    QTimer* pause = typingPause(window);
    QVERIFY(pause);
    QElapsedTimer answer;
    connect(pause, &QTimer::timeout, this, [&answer] { answer.start(); });
    QSignalSpy answered(list->model(), &QAbstractItemModel::modelReset);
    // A key event of the letter itself: Polish letters have no key code of their own.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed.right(1));
    QCoreApplication::sendEvent(field, &press);
    QElapsedTimer waited;
    waited.start();
    while (answered.isEmpty() && waited.elapsed() < 5000)
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(!answered.isEmpty());
    QTest::setBenchmarkResult(answer.nsecsElapsed() / 1e6, QTest::WalltimeMilliseconds);
    QCOMPARE(field->text(), typed);
}

// The longest time that the interface thread went without handling its events while the user
// worked the window at its slowest: the first rows, typing a common name at a typist's pace,
// sorting by two headings, scrolling to the end of what the search found and deleting the order
// there. A 1 ms timer on the interface thread measures it. The order deleted is recorded again.
void HistoryBenchmark::timeStalls(const BenchHistory& history)
{
    QVERIFY(loggedIn(history));
    platform::setQuestionPresenter([](QWidget*, const QString&, const QString&) { return true; });
    history::HistoryThread orders(history.location, history.pendingFolder());
    history_view::HistoryWindow window(orders, {});
    auto* list = user::find<QTableView>(&window, "lista_zamowien");
    auto* field = user::find<QLineEdit>(&window, "szukaj_ed");
    QElapsedTimer sinceTick;
    qint64 longestStall = 0;
    QTimer ticking;
    ticking.setInterval(1);
    connect(&ticking, &QTimer::timeout, this, [&] { longestStall = std::max(longestStall, sinceTick.restart()); });
    sinceTick.start();
    ticking.start();

    window.showAndRefresh();
    QVERIFY(listShowsRows(list));
    for (const QChar letter : QString::fromUtf8("kowalska")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QCoreApplication::sendEvent(field, &press);
        QTest::qWait(80);
    }
    QVERIFY(listReadAgain(list));
    for (const int column : {history_view::HistoryListModel::CustomerName, history_view::HistoryListModel::OrderedAt}) {
        list->sortByColumn(column, Qt::AscendingOrder);
        QVERIFY(listReadAgain(list));
    }
    while (list->model()->canFetchMore({}) || readsStill(list)) {
        list->scrollToBottom();
        QTest::qWait(5);
    }
    const int last = list->model()->rowCount() - 1;
    QVERIFY(last > 0);
    list->selectRow(last);
    const auto removed = static_cast<history_view::HistoryListModel*>(list->model())->order(last);
    std::optional<orders::OrderRecord> kept;
    orders.ask(
        this, [id = removed.id](history::OrderHistory& history) { return history.load(id); },
        [&kept](std::optional<orders::OrderRecord> order, const history::HistoryProblem&) { kept = order; });
    QVERIFY(QTest::qWaitFor([&kept] { return kept.has_value(); }, 10000));
    QTest::keyClick(list, Qt::Key_Delete);
    QVERIFY(QTest::qWaitFor([&] { return list->model()->rowCount() == last; }, 10000));
    QTest::qWait(100);
    ticking.stop();
    platform::setQuestionPresenter({});

    bool recordedAgain = false;
    orders.ask(
        this, [order = *kept](history::OrderHistory& history) { return history.record(order).has_value(); },
        [&recordedAgain](bool recorded, const history::HistoryProblem&) { recordedAgain = recorded; });
    QVERIFY(QTest::qWaitFor([&recordedAgain] { return recordedAgain; }, 10000));
    QTest::setBenchmarkResult(double(longestStall), QTest::WalltimeMilliseconds);
}

void HistoryBenchmark::customersOffered_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("every customer's name begins so") << QStringLiteral("ja");
    QTest::newRow("a company's beginning, one in six") << QString::fromUtf8("chłodnictwo");
    QTest::newRow("one customer") << QString::fromUtf8("tomasz sikor");
    QTest::newRow("nobody") << QStringLiteral("zz");
}

// The customers offered under the customer page's name or company field for what was typed:
// the history's answer, which the list waits for at each keystroke.
void HistoryBenchmark::customersOffered()
{
    QFETCH(QString, typed);
    history::OrderHistory orders(m_local.location, m_local.pendingFolder());
    QVERIFY(!orders.recentCustomers({}, 1).empty());
    QBENCHMARK {
        orders.recentCustomers(typed, 5);
    }
}

// One order recorded into the history: what the step to the fax takes more. The orders recorded
// are erased again.
void HistoryBenchmark::timeRecord(const BenchHistory& history)
{
    QVERIFY(loggedIn(history));
    history::OrderHistory orders(history.location, history.pendingFolder());
    orders::OrderRecord order = bench::OfficeHistory(7).order(history.orders, history.orders);
    QVERIFY(!orders.recentCustomers({}, 1).empty());
    std::vector<std::int64_t> recorded;
    QBENCHMARK {
        order.key = orders::newOrderKey();
        const std::optional<std::int64_t> id = orders.record(order);
        QVERIFY(id);
        recorded.push_back(*id);
    }
    for (const std::int64_t id : recorded)
        QVERIFY(orders.remove(id, {}));
    QVERIFY(orders.emptyBin(QDateTime::currentDateTime().addSecs(1)) == int(recorded.size()));
}

QTEST_MAIN(HistoryBenchmark)
#include "bench_history.moc"
