// The order summary of each configuration window: its lines for the new windows, the
// switched-off air-handling unit, the heating variants and texts typed into the controls.
#include "order/order_summary.h"

#include <QTest>

using order::OrderSelection;
using order::PlantKind;
using pricing::Money;

Q_DECLARE_METATYPE(OrderSelection)

namespace {

Money zlotyAndGrosze(std::int64_t zloty, std::int64_t grosze)
{
    return Money::fromUnits(zloty * Money::unitsPerZloty + grosze * 100);
}

OrderSelection newWindow(PlantKind kind)
{
    OrderSelection s;
    s.kind = kind;
    s.electricHeatingCode = kind == PlantKind::AirHandlingUnit ? 2 : 1;
    s.MEKcom1 = "4,0 kW 8 A";
    s.RRKcom1 = "Bezpośredni";
    s.RZKcom1 = "Wewnętrzne w kompresorze";
    s.IKse1 = "1";
    s.SKLPcom1 = "Prestostat LP";
    s.MEWScom = "3kW";
    s.IWed = "1";
    s.SWScom = "Prestostat";
    s.SC_com = "pCO";
    if (kind == PlantKind::Chiller) {
        s.IPP_se = "1";
        s.MEPP_com = "3kW";
        s.total_price = zlotyAndGrosze(3623, 35);
        return s;
    }
    s.IP_se = "1";
    s.MEWC_com = "3kW";
    s.IWCK_se = "1";
    s.RGT_com = kind == PlantKind::AirHandlingUnit ? "Wodne" : "Gorącym gazem";
    // The heater controls hold their first items even while no electric heating is chosen.
    s.MEG_com = "3kW";
    s.IG_se = "1";
    s.RZG_com = "Stycznik";
    s.total_price = zlotyAndGrosze(3673, 35);
    return s;
}

const QStringList compressorAndCondenserLines = {
    "Moc elektryczna kompresora:             4,0 kW 8 A",
    "Rodzaj rozruchu:                        Bezpośredni",
    "Zabezpieczenie kompresora:              Wewnętrzne w kompresorze",
    "Ilość kompresorów:                      1",
    "Sterowanie kompresorami LP:             Prestostat LP",
    "Moc elektr. wentylatora skraplacza:     3kW",
    "Ilość wentylatorów skraplacza:          1",
    "Sterowanie wentylatorami skraplacza HP: Prestostat",
};

const QStringList dashHeaterLines = {
    "Moc elektryczna grzałek:                 -",
    "Ilość grzałek:                           -",
    "Rodzaj załączania grzałek:               -",
};

QStringList newAirHandlingUnitLines()
{
    return QStringList{"", "Przeznaczenie agregatu:                 Centrala klimatyzacyjna"}
        + compressorAndCondenserLines
        + QStringList{
            "Rodzaj parownika:                       Centrala klim.",
            "Ilość parowników:                       1",
            "Moc elektr. wentylatorów parownika:     3kW",
            "Ilość wentylatorów parownika :          1",
            "Rodzaj sterownika centrali klim.:       pCO",
            "Rodzaj grzania/tajenia:                 Wodne",
        }
        + dashHeaterLines
        + QStringList{"", " Cena orientacyjna (netto): 3673,35 zł"};
}

QStringList newColdStoreLines()
{
    return QStringList{"", "Przeznaczenie agregatu:                 Mroźnia lub chłodnia"}
        + compressorAndCondenserLines
        + QStringList{
            "Rodzaj parownika:                       parownik chłodniczy",
            "Ilość parowników:                       1",
            "Moc elektr. wentylatorów parownika:     3kW",
            "Ilość wentylatorów parownika :          1",
            "Rodzaj sterownika temperatury:          pCO",
            "Rodzaj grzania/tajenia:                 Gorącym gazem",
        }
        + dashHeaterLines
        + QStringList{" ", " Cena orientacyjna (netto): 3673,35 zł"};
}

QStringList newChillerLines()
{
    return QStringList{"", "Przeznaczenie agregatu:                 Chiller"} + compressorAndCondenserLines
           + QStringList{
               "Rodzaj parownika:                       Parownik wodny",
               "Ilość pomp parownika:                   1",
               "Moc elektryczna pomp parownika          3kW",
               "Rodzaj sterownika temperatury:          pCO",
               " ",
               " Cena orientacyjna (netto): 3623,35 zł",
           };
}

// Heater lines stand at 16 to 18 counted from 0.
constexpr int firstHeaterLine = 16;

} // namespace

class TestOrderSummary : public QObject {
    Q_OBJECT

private slots:
    void summaryLines_data();
    void summaryLines();
};

void TestOrderSummary::summaryLines_data()
{
    QTest::addColumn<OrderSelection>("selection");
    QTest::addColumn<QStringList>("expected");

    // clang-format off
    QTest::newRow("new air-handling-unit window")
        << newWindow(PlantKind::AirHandlingUnit) << newAirHandlingUnitLines();
    QTest::newRow("new cold-store window") << newWindow(PlantKind::ColdStore) << newColdStoreLines();
    QTest::newRow("new chiller window") << newWindow(PlantKind::Chiller) << newChillerLines();

    {
        OrderSelection s = newWindow(PlantKind::AirHandlingUnit);
        s.ahuSwitchedOn = false;
        s.total_price = zlotyAndGrosze(1363, 35);
        QStringList expected = newAirHandlingUnitLines().mid(0, 10);
        expected << "" << " Cena orientacyjna (netto): 1363,35 zł";
        QTest::newRow("AHU switched off") << s << expected;

        s.heating_type = 2;
        QTest::newRow("AHU switched off drops electric heater lines too") << s << expected;
    }
    {
        OrderSelection s = newWindow(PlantKind::AirHandlingUnit);
        s.RGT_com = "Elektryczne";
        s.heating_type = 2;
        s.MEG_com = "7,5 kW";
        s.IG_se = "3";
        s.RZG_com = "Pulser";
        s.total_price = Money::fromZloty(2100);
        QStringList expected = newAirHandlingUnitLines();
        expected[firstHeaterLine - 1] = "Rodzaj grzania/tajenia:                 Elektryczne";
        expected[firstHeaterLine] = "Moc elektryczna grzałek:                7,5 kW";
        expected[firstHeaterLine + 1] = "Ilość grzałek:                          3";
        expected[firstHeaterLine + 2] = "Rodzaj załączania grzałek:              Pulser";
        expected.last() = " Cena orientacyjna (netto): 2100 zł";
        QTest::newRow("AHU electric heating, whole price") << s << expected;
    }
    {
        OrderSelection s = newWindow(PlantKind::AirHandlingUnit);
        s.RGT_com = "Gorącym gazem";
        s.heating_type = 1;
        QStringList expected = newAirHandlingUnitLines();
        expected[firstHeaterLine - 1] = "Rodzaj grzania/tajenia:                 Gorącym gazem";
        QTest::newRow("AHU hot gas: dashes whatever the heater controls hold") << s << expected;
    }
    {
        OrderSelection s = newWindow(PlantKind::ColdStore);
        s.RGT_com = "Elektryczne";
        s.heating_type = 1;
        QStringList expected = newColdStoreLines();
        expected[firstHeaterLine - 1] = "Rodzaj grzania/tajenia:                 Elektryczne";
        expected[firstHeaterLine] = "Moc elektryczna grzałek:                3kW";
        expected[firstHeaterLine + 1] = "Ilość grzałek:                          1";
        expected[firstHeaterLine + 2] = "Rodzaj załączania grzałek:              Stycznik";
        QTest::newRow("cold store electric heating") << s << expected;
    }
    for (PlantKind kind : {PlantKind::AirHandlingUnit, PlantKind::ColdStore}) {
        OrderSelection s = newWindow(kind);
        s.RGT_com = "Ogrzewanie";
        s.heating_type = 255;
        QStringList expected = kind == PlantKind::AirHandlingUnit ? newAirHandlingUnitLines() : newColdStoreLines();
        expected[firstHeaterLine - 1] = "Rodzaj grzania/tajenia:                 Ogrzewanie";
        expected.remove(firstHeaterLine, 3);
        QTest::newRow(kind == PlantKind::AirHandlingUnit ? "AHU no heating picked" : "cold store no heating picked")
            << s << expected;
    }
    {
        OrderSelection s = newWindow(PlantKind::Chiller);
        s.MEKcom1 = "7,5 kW 15,5 A ";
        s.IKse1 = "0";
        s.MEWScom = "5 kW";
        s.IPP_se = "05";
        QStringList expected = newChillerLines();
        expected[2] = "Moc elektryczna kompresora:             7,5 kW 15,5 A ";
        expected[5] = "Ilość kompresorów:                      0";
        expected[7] = "Moc elektr. wentylatora skraplacza:     5 kW";
        expected[11] = "Ilość pomp parownika:                   05";
        QTest::newRow("item with trailing blank, typed list text, uncorrected spin boxes") << s << expected;
    }
    // clang-format on
}

void TestOrderSummary::summaryLines()
{
    QFETCH(OrderSelection, selection);
    QFETCH(QStringList, expected);

    const QStringList lines = order::orderSummaryLines(selection);
    for (qsizetype i = 0; i < qMin(lines.size(), expected.size()); ++i)
        QCOMPARE(lines.at(i), expected.at(i));
    QCOMPARE(lines.size(), expected.size());
}

QTEST_APPLESS_MAIN(TestOrderSummary)
#include "test_order_summary.moc"
