// The office's price lists on its server: a list that one computer loads prices another's windows
// once that one looks again, and a server that cannot be read leaves a computer pricing with the
// lists it last knew, which it says once.
#include "app/server_price_list_keeper.h"
#include "doubled_price_list.h"
#include "history/history_thread.h"
#include "price_lists/local_price_list_keeper.h"
#include "price_lists/price_list_file.h"
#include "price_lists/price_list_registry.h"
#include "support/checked.h"
#include "support/file_bytes.h"
#include "support/history_answers.h"
#include "support/postgres_cluster.h"
#include "user_actions.h"
#include "window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Runs two price list registries in one process as if they were two computers, each with its own
// history thread and local folder, sharing only a scratch PostgreSQL server. A list loaded through
// the first registry must reprice a window that uses the second, once that one reads again. The
// server is then stopped to check that the known lists stay in use, also for a new registry on the
// same folder. Failures reported by either side gather in one message list, whose size the test
// compares.
class TestOfficePriceLists : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Skarvel"));
        QVERIFY(m_scratch.isValid());
        QVERIFY(QDir().mkpath(m_scratch.filePath(QStringLiteral("home"))));
        qputenv("HOME", QFile::encodeName(m_scratch.filePath(QStringLiteral("home"))));
        // libpq takes connection defaults from these variables, so values left in the developer's
        // shell could redirect the test or override the password file written below.
        for (const char* name : {"PGHOST", "PGPORT", "PGDATABASE", "PGUSER", "PGPASSWORD", "PGPASSFILE", "PGSERVICE"})
            qunsetenv(name);
        if (support::PostgresCluster::programsFolder().isEmpty())
            QSKIP(
                "PostgreSQL is not installed: no /usr/lib/postgresql/<version>/bin/initdb (Debian package postgresql)");
        m_cluster = std::make_unique<support::PostgresCluster>();
        const QString problem = m_cluster->start();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY(m_cluster->writePasswordFile(m_scratch.filePath(QStringLiteral("home"))));
        m_server = {m_cluster->socketFolder(), m_cluster->port(), m_cluster->database(), m_cluster->user()};
    }

    void cleanupTestCase() { m_cluster.reset(); }

    void listLoadedByOneComputerPricesAnother()
    {
        // The histories are declared before the registries, so they are destroyed after the
        // keepers that were given references to them.
        history::HistoryThread loadingHistory(m_server, m_scratch.filePath(QStringLiteral("oczekujace-1")));
        history::HistoryThread pricingHistory(m_server, m_scratch.filePath(QStringLiteral("oczekujace-2")));
        price_lists::PriceListRegistry loading(keeper(loadingHistory, QStringLiteral("cenniki-1")));
        price_lists::PriceListRegistry pricing(keeper(pricingHistory, QStringLiteral("cenniki-2")));
        pricing.readKept();
        windows::WindowHost host;
        host.priceLists = &pricing;
        // A fixed day keeps the list in force, and so the expected prices, independent of when the
        // test runs.
        host.today = [] { return QDate(2027, 2, 1); };
        auto window = makeWindow(WindowKind::ColdStore, host);
        QCOMPARE(user::label(window.get(), "CSZ_lab1"), QStringLiteral("1000 zł"));

        const pricing::PriceList doubled = doubledPriceList();
        const QString file = m_scratch.filePath(QStringLiteral("cennik-2027.json"));
        QVERIFY(support::writeBytes(file, price_lists::priceListJson(doubled)));
        QObject::connect(&loading, &price_lists::PriceListRegistry::problem, this,
                         [this](const QString& message) { m_told << message; });
        // An empty string means that the load reported no problem at once; the new list shows up
        // only later, hence the wait for two lists.
        QCOMPARE(loading.load(file), QString());
        QTRY_VERIFY2(loading.lists().size() == 2, qPrintable(m_told.join(u'\n')));

        // As activating a configuration window asks again.
        pricing.readKept();
        // The read is answered through the event loop, so the test waits for the name. The labels
        // are then compared without waiting: 1000 zł doubled gives 2000 zł.
        QTRY_COMPARE(QString::fromStdString(window->priceList().name), QStringLiteral("Cennik podwójny"));
        QCOMPARE(user::label(window.get(), "CSZ_lab1"), QStringLiteral("2000 zł"));
        QCOMPARE(user::label(window.get(), "cennik_lab"), QStringLiteral("Cennik: Cennik podwójny"));

        // The server stops: the lists last known stay, at the next start too, and it is said once.
        m_cluster->stop();
        pricing.readKept();
        // A count of exactly one also shows that nothing was reported while the server was up.
        QTRY_COMPARE(m_told.size(), 1);
        QVERIFY2(m_told.first().startsWith(QString::fromUtf8("Nie można odczytać cenników biura z serwera: ")),
                 qPrintable(m_told.first()));
        pricing.readKept();
        QVERIFY(support::historyAnswered(pricingHistory));
        // A second message would arrive late, so the test gives it time to appear before checking
        // that the count is still one.
        QTest::qWait(50);
        QCOMPARE(m_told.size(), 1);
        QCOMPARE(QString::fromStdString(window->priceList().name), QStringLiteral("Cennik podwójny"));
        // With the server still down, the second list can only come from what the earlier registry
        // kept in this folder.
        price_lists::PriceListRegistry nextStart(keeper(pricingHistory, QStringLiteral("cenniki-2")));
        nextStart.readKept();
        QTRY_COMPARE(nextStart.lists().size(), std::size_t(2));
        QCOMPARE(QString::fromStdString(nextStart.inForce(QDate(2027, 2, 1))->name), QStringLiteral("Cennik podwójny"));
        QCOMPARE(m_cluster->startAgain(), QString());
    }

private:
    // Wraps a local keeper for the given folder in a server keeper. Reusing a folder name stands
    // for the same computer started again.
    std::unique_ptr<price_lists::PriceListKeeper> keeper(history::HistoryThread& history, const QString& folder)
    {
        return std::make_unique<app::ServerPriceListKeeper>(
            history, m_context, std::make_unique<price_lists::LocalPriceListKeeper>(m_scratch.filePath(folder)),
            [this](const QString& message) { m_told << message; });
    }

    QTemporaryDir m_scratch;
    std::unique_ptr<support::PostgresCluster> m_cluster;
    history::DatabaseServer m_server;
    QObject m_context;
    // Never cleared, so another test in this class would start with the messages of this one.
    QStringList m_told;
};

QTEST_MAIN(TestOfficePriceLists)
#include "test_office_price_lists.moc"
