// The order's own vocabulary: the plants' stored keys and captions.
#include "orders/plant.h"

#include <QCollator>
#include <QLocale>
#include <QTest>

using orders::Plant;

// Runs without a window: the tests call the key and caption functions directly and go through the
// shared list of plants, so a plant added there is checked too.
class TestOrders : public QObject {
    Q_OBJECT
private slots:
    void plantKeysReadBack();
    void plantKeysSortLikeCaptions();
};

void TestOrders::plantKeysReadBack()
{
    for (Plant plant : orders::allPlants)
        QCOMPARE(orders::plantFromKey(orders::plantKey(plant)), plant);
    // Neither an unknown key nor a null string may turn into some default plant.
    QCOMPARE(orders::plantFromKey(QStringLiteral("Chiller")), std::nullopt);
    QCOMPARE(orders::plantFromKey(QString()), std::nullopt);
}

// The history sorts by the stored key; the user reads the captions.
void TestOrders::plantKeysSortLikeCaptions()
{
    const QCollator polish{QLocale(QLocale::Polish)};
    // Comparing neighbours is enough: strict order between each pair puts the whole list in order
    // and rules out equal keys or captions.
    for (std::size_t i = 1; i < orders::allPlants.size(); ++i) {
        const Plant before = orders::allPlants[i - 1];
        const Plant after = orders::allPlants[i];
        QVERIFY2(polish.compare(orders::plantCaption(before), orders::plantCaption(after)) < 0,
                 qPrintable(orders::plantCaption(after)));
        QVERIFY2(orders::plantKey(before) < orders::plantKey(after), qPrintable(orders::plantKey(after)));
    }
}

QTEST_GUILESS_MAIN(TestOrders)
#include "test_orders.moc"
