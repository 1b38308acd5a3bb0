// The order history at scale: 100 000 orders of an office's decade (bench/office_history.h).
// The first rows of the history window after the menu command (the history opened afresh, as at
// the first command of a run), the answer to the last keystroke of each of a table of realistic
// searches, the customers offered, and one order recorded. The history is generated once into
// the benchmark's folder and kept for later runs; no run changes it.
#include "bench/office_history.h"
#include "history/order_history.h"
#include "history/order_rows.h"
#include "history/sql_statement.h"
#include "history_view/history_window.h"
#include "tests/user_actions.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

constexpr int orderCount = 100000;
constexpr int ordersPerTransaction = 1000;
// Says which generator made the history; another one is generated afresh.
const QByteArray historyKind = "office-1 100000\n";

QString historyFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/history-100000");
}

QString historyFile()
{
    return historyFolder() + QStringLiteral("/historia.sqlite");
}

QString pendingFolder()
{
    return historyFolder() + QStringLiteral("/oczekujace");
}

QString kindFile()
{
    return historyFolder() + QStringLiteral("/rodzaj");
}

bool historyIsReady()
{
    QFile kind(kindFile());
    return kind.open(QIODevice::ReadOnly) && kind.readAll() == historyKind && QFile::exists(historyFile());
}

// The orders written as the history writes them, a thousand to a transaction, through a
// connection of their own that waits for no disk.
bool generateHistory()
{
    QDir(historyFolder()).removeRecursively();
    {
        history::OrderHistory created(history::SqliteFile{historyFile()}, pendingFolder());
        if (!created.listPage({}, {}, 1).empty() || !created.problem().reason.isEmpty())
            return false;
    }
    bench::OfficeHistory office(2026);
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("generator"));
        database.setDatabaseName(historyFile());
        if (!database.open())
            return false;
        const history::SqlDialect& dialect = history::dialectOf(history::Backend::Sqlite);
        try {
            history::execute(database, QStringLiteral("PRAGMA synchronous = OFF"));
            for (int first = 0; first < orderCount; first += ordersPerTransaction) {
                history::WriteTransaction transaction(database, dialect);
                for (int number = first; number < std::min(first + ordersPerTransaction, orderCount); ++number)
                    history::insertOrder(database, office.order(number, orderCount));
                transaction.commit();
            }
        } catch (const history::SqlFailure& failure) {
            qWarning("%s", qPrintable(failure.error.text()));
            return false;
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("generator"));
    QFile kind(kindFile());
    return kind.open(QIODevice::WriteOnly) && kind.write(historyKind) == historyKind.size();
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

} // namespace

class HistoryBenchmark : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void firstRows();
    void search_data();
    void search();
    void record();
    void customersOffered_data();
    void customersOffered();
};

void HistoryBenchmark::initTestCase()
{
    if (historyIsReady())
        return;
    QElapsedTimer generation;
    generation.start();
    QVERIFY2(generateHistory(), "the history of 100 000 orders could not be generated");
    qInfo("history of %d orders generated in %lld ms", orderCount, generation.elapsed());
}

// From the menu command to the first rows painted: the history opened, the first page read, the
// window shown.
void HistoryBenchmark::firstRows()
{
    QBENCHMARK {
        history::OrderHistory orders(history::SqliteFile{historyFile()}, pendingFolder());
        history_view::HistoryWindow window(orders, {});
        window.showAndRefresh();
        auto* list = user::find<QTableView>(&window, "lista_zamowien");
        QVERIFY(listShowsRows(list));
        QCoreApplication::processEvents();
    }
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

// One keystroke, the last letter of the text, to the list showing its answer (the model read
// again and the view painted); the text before it is typed untimed.
void HistoryBenchmark::search()
{
    QFETCH(QString, typed);
    history::OrderHistory orders(history::SqliteFile{historyFile()}, pendingFolder());
    history_view::HistoryWindow window(orders, {});
    window.showAndRefresh();
    auto* list = user::find<QTableView>(&window, "lista_zamowien");
    auto* field = user::find<QLineEdit>(&window, "szukaj_ed");
    QVERIFY(listShowsRows(list));
    field->setText(typed.chopped(1));
    QCoreApplication::processEvents();
    QSignalSpy answered(list->model(), &QAbstractItemModel::modelReset);
    QElapsedTimer answer;
    answer.start();
    // A key event of the letter itself: Polish letters have no key code of their own.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed.right(1));
    QCoreApplication::sendEvent(field, &press);
    while (answered.isEmpty() && answer.elapsed() < 5000)
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(!answered.isEmpty());
    QTest::setBenchmarkResult(answer.nsecsElapsed() / 1e6, QTest::WalltimeMilliseconds);
    QCOMPARE(field->text(), typed);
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
    history::OrderHistory orders(history::SqliteFile{historyFile()}, pendingFolder());
    QVERIFY(!orders.recentCustomers({}, 1).empty());
    QBENCHMARK {
        orders.recentCustomers(typed, 5);
    }
}

// One order recorded into the history of 100 000: what the step to the fax takes more. The
// orders recorded are removed again.
void HistoryBenchmark::record()
{
    history::OrderHistory orders(history::SqliteFile{historyFile()}, pendingFolder());
    orders::OrderRecord order = bench::OfficeHistory(7).order(orderCount, orderCount);
    QVERIFY(!orders.recentCustomers({}, 1).empty());
    std::vector<std::int64_t> recorded;
    QBENCHMARK {
        order.key = orders::newOrderKey();
        const std::optional<std::int64_t> id = orders.record(order);
        QVERIFY(id);
        recorded.push_back(*id);
    }
    for (const std::int64_t id : recorded)
        QVERIFY(orders.remove(id));
}

QTEST_MAIN(HistoryBenchmark)
#include "bench_history.moc"
