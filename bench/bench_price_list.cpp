// Loading a price list: the built-in list's file, and another list of the same size, each read
// from the disk, checked and turned into a price list.
#include "price_lists/price_list_file.h"
#include "tests/doubled_price_list.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class PriceListBenchmark : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void load_data();
    void load();

private:
    QTemporaryDir m_folder;
};

void PriceListBenchmark::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QFile file(m_folder.filePath(QStringLiteral("cennik-podwojny.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray json = price_lists::priceListJson(doubledPriceList());
    QCOMPARE(file.write(json), json.size());
}

void PriceListBenchmark::load_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("the built-in file") << QStringLiteral(SKARVEL_BUILT_IN_PRICE_LIST_FILE);
    QTest::newRow("another list of the same size") << m_folder.filePath(QStringLiteral("cennik-podwojny.json"));
}

void PriceListBenchmark::load()
{
    QFETCH(QString, path);
    const price_lists::PriceListReading reading = price_lists::readPriceListFile(path);
    QVERIFY2(reading.priceList, qPrintable(reading.refusal));
    QBENCHMARK {
        QVERIFY(price_lists::readPriceListFile(path).priceList);
    }
}

QTEST_GUILESS_MAIN(PriceListBenchmark)
#include "bench_price_list.moc"
