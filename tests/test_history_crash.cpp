// A program killed in the middle of recording an order: every order recorded before stays
// whole, and the history goes on from there. The writer (tests/history_writer) records orders
// without end; it is killed at moments spread over a write.
#include "history/order_history.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <map>

#include <sys/types.h>

namespace {

struct Recorded {
    int number;
    std::int64_t id;
};

// Starts the writer, lets it record until at least `atLeast` orders are in, then kills it at a
// random moment within the next write or so. The orders it reported as recorded.
std::vector<Recorded> recordAndKill(const QString& file, int atLeast)
{
    QProcess writer;
    writer.start(QStringLiteral(HISTORY_WRITER), {file});
    std::vector<Recorded> recorded;
    while (int(recorded.size()) < atLeast && writer.waitForReadyRead(10000)) {
        while (writer.canReadLine()) {
            const QList<QByteArray> fields = writer.readLine().trimmed().split(' ');
            recorded.push_back({fields.value(0).toInt(), fields.value(1).toLongLong()});
        }
    }
    QThread::usleep(QRandomGenerator::global()->bounded(3000));
    ::kill(pid_t(writer.processId()), SIGKILL);
    writer.waitForFinished();
    // What it reported between the last read and the kill counts too.
    for (const QByteArray& line : writer.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(' ');
        if (fields.size() == 2)
            recorded.push_back({fields[0].toInt(), fields[1].toLongLong()});
    }
    return recorded;
}

QString integrityCheck(const QString& file)
{
    QString result;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        database.setDatabaseName(file);
        if (database.open()) {
            QSqlQuery query(QStringLiteral("PRAGMA integrity_check"), database);
            result = query.next() ? query.value(0).toString() : query.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return result;
}

} // namespace

class HistoryCrashTest : public QObject {
    Q_OBJECT

private slots:
    void killedWriterLeavesEveryEarlierOrderWhole();
};

void HistoryCrashTest::killedWriterLeavesEveryEarlierOrderWhole()
{
    QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/crash-XXXXXX"));
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("historia.sqlite"));
    std::map<std::int64_t, int> numberOfId;
    for (int round = 1; round <= 20; ++round) {
        const std::vector<Recorded> recorded = recordAndKill(file, 5 * round);
        QVERIFY2(!recorded.empty(), "the writer recorded nothing");
        for (const Recorded& order : recorded)
            numberOfId[order.id] = order.number;
        QCOMPARE(integrityCheck(file), QStringLiteral("ok"));

        history::OrderHistory orders(history::SqliteFile{file}, folder.filePath(QStringLiteral("oczekujace")));
        for (const auto& [id, number] : numberOfId) {
            const std::optional<orders::OrderRecord> order = orders.load(id);
            QVERIFY2(order, qPrintable(QStringLiteral("order %1 lost: %2").arg(id).arg(orders.problem().details)));
            QCOMPARE(order->customer.name, QStringLiteral("Klient %1").arg(number));
            QCOMPARE(order->summaryLines.value(1), QStringLiteral("Zamówienie numer %1").arg(number));
            QCOMPARE(order->faxRtf, QByteArray(8192, char('a' + number % 26)));
        }
        // The history takes the next order after the crash.
        orders::OrderRecord next;
        next.orderedAt = QDateTime::currentDateTimeUtc();
        next.customer.name = QStringLiteral("Po awarii");
        QVERIFY2(orders.record(next), qPrintable(orders.problem().details));
    }
}

QTEST_GUILESS_MAIN(HistoryCrashTest)
#include "test_history_crash.moc"
