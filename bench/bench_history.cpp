// The order history at scale: 100 000 orders. The first rows of the history window after the
// menu command (the history opened afresh, as at the first command of a run), the answer to a
// keystroke in "Szukaj:", and one order recorded. The history is generated once into the
// benchmark's folder and kept for later runs.
#include "history/order_history.h"
#include "history_view/history_window.h"
#include "tests/user_actions.h"

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

constexpr int orderCount = 100000;

QString historyFile()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/history-100000/historia.sqlite");
}

QString pendingFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/history-100000/oczekujace");
}

const QStringList surnames{QStringLiteral("Kowalski"),  QStringLiteral("Wiśniewski"),  QStringLiteral("Wójcik"),
                           QStringLiteral("Kamiński"),  QStringLiteral("Lewandowski"), QStringLiteral("Zieliński"),
                           QStringLiteral("Szymański"), QStringLiteral("Woźniak"),     QStringLiteral("Dąbrowski"),
                           QStringLiteral("Kozłowski")};
const QStringList powers{QStringLiteral("4,0 kW 8 A"), QStringLiteral("5,5 kW 11 A"), QStringLiteral("7,5 kW 15 A"),
                         QStringLiteral("11 kW 22 A"), QStringLiteral("15 kW 29 A"),  QStringLiteral("30 kW 58 A")};

QString line(const char* label, const QString& value)
{
    return QString::fromUtf8(label).leftJustified(40) + value;
}

// A realistic order: every customer different, choices and amounts spread, a fax of 6 KB.
orders::OrderRecord generatedOrder(int number, QRandomGenerator& random)
{
    orders::OrderRecord order;
    order.orderedAt = QDateTime(QDate(2020, 1, 1), QTime(8, 0)).addSecs(qint64(number) * 1800);
    order.plant = orders::Plant(number % 3);
    const QString power = powers[random.bounded(int(powers.size()))];
    order.choices = {{QStringLiteral("MEKcom1"), power},
                     {QStringLiteral("IKse1"), QString::number(random.bounded(1, 5))},
                     {QStringLiteral("RRKcom1"), QStringLiteral("Bezpośredni")}};
    const std::int64_t grosze = 300000 + random.bounded(2000000);
    order.total = pricing::Money::fromGrosze(grosze);
    order.totalText = QStringLiteral("%1,%2 zł").arg(grosze / 100).arg(grosze % 100, 2, 10, QLatin1Char('0'));
    order.summaryLines = {QString(), line("Przeznaczenie agregatu:", orders::plantCaption(order.plant))};
    for (int row = 0; row < 18; ++row)
        order.summaryLines << line("Moc silnika sprężarki:", power);
    order.summaryLines << QString() << line("Cena orientacyjna (netto):", order.totalText);
    const QString surname = surnames[number % surnames.size()] + QString::number(number);
    order.customer = {QStringLiteral("Jan ") + surname,
                      QStringLiteral("Chłodnictwo %1 sp. z o.o.").arg(surname),
                      QStringLiteral("%1").arg(5210000000LL + number),
                      QStringLiteral("ul. Polna %1\n00-950 Warszawa").arg(number % 200),
                      QStringLiteral("22 %1").arg(6000000 + number),
                      QString(),
                      QStringLiteral("biuro%1@example.pl").arg(number)};
    order.customerLines = {order.customer.name, order.customer.company};
    order.faxRtf = QByteArray(6144, 'x');
    return order;
}

// The history of 100 000 orders, generated at the first run.
bool ensureHistory()
{
    history::OrderHistory orders(history::SqliteFile{historyFile()}, pendingFolder());
    const int recorded = int(orders.listPage({}, {}, orderCount).size());
    if (recorded == orderCount)
        return true;
    QRandomGenerator random(2026);
    for (int number = recorded; number < orderCount; ++number) {
        if (!orders.record(generatedOrder(number, random)))
            return false;
    }
    return true;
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
    QElapsedTimer generation;
    generation.start();
    QVERIFY2(ensureHistory(), "the history of 100 000 orders could not be generated");
    qInfo("history of %d orders ready in %lld ms", orderCount, generation.elapsed());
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

void HistoryBenchmark::search_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("common word") << QStringLiteral("kw");
    QTest::newRow("summary word without accents") << QStringLiteral("sprezarki");
    QTest::newRow("one customer") << QStringLiteral("wozniak77");
    QTest::newRow("tax number") << QStringLiteral("5210099");
    QTest::newRow("company and town") << QStringLiteral("chłodnictwo warsz");
    QTest::newRow("nothing") << QStringLiteral("zzzz");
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
    QTest::keyClick(field, typed.back().toLatin1());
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
    QTest::newRow("a company's beginning, one in ten") << QString::fromUtf8("chłodnictwo woź");
    QTest::newRow("one customer") << QStringLiteral("jan kozłowski9");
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

// One order recorded into the history of 100 000: what the step to the fax takes more.
void HistoryBenchmark::record()
{
    history::OrderHistory orders(history::SqliteFile{historyFile()}, pendingFolder());
    QRandomGenerator random(7);
    const orders::OrderRecord order = generatedOrder(orderCount + 1, random);
    QVERIFY(!orders.recentCustomers({}, 1).empty());
    QBENCHMARK {
        QVERIFY(orders.record(order));
    }
}

QTEST_MAIN(HistoryBenchmark)
#include "bench_history.moc"
