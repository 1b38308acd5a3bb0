// The order summary of each configuration window: its lines for the new windows, the
// switched-off air-handling unit, the heating variants and texts typed into the controls.
#include "fax/order_summary.h"

#include <QTest>

using fax::OrderSelection;
using orders::Plant;
using pricing::Money;

// Registering the type lets a QVariant carry it, which addColumn<OrderSelection>() and QFETCH
// need. The macro specialises a template of Qt's own, so it stands at global scope, outside the
// unnamed namespace below.
Q_DECLARE_METATYPE(OrderSelection)

namespace {

// Takes the amount as it reads on the order. A grosz counts as 100 units, so 3623 zł 35 gr becomes
// 3623 * unitsPerZloty + 3500.
Money zlotyAndGrosze(std::int64_t zloty, std::int64_t grosze)
{
    return Money::fromUnits(zloty * Money::unitsPerZloty + grosze * 100);
}

// The base from which every data row starts: a row changes a few fields of this selection and the
// matching expected lines, so the two edits have to be kept in step.
OrderSelection newWindow(Plant kind)
{
    OrderSelection s;
    s.plant = kind;
    // The code that means electric heating differs between the windows. Heating code 1 is
    // therefore hot gas for the air-handling unit but electric heating for the cold store, and
    // rows have to set heatingCode to suit the plant.
    s.electricHeatingCode = kind == Plant::AirHandlingUnit ? 2 : 1;
    s.compressorPower = "4,0 kW 8 A";
    s.starterType = "Bezpośredni";
    s.compressorProtection = "Wewnętrzne w kompresorze";
    s.compressorCount = "1";
    s.lpControl = "Prestostat LP";
    s.condenserFanPower = "3kW";
    s.condenserFanCount = "1";
    s.condenserFanControl = "Prestostat";
    s.controller = "pCO";
    // A chiller has pumps in place of evaporator fans and no heating, so it returns early and
    // leaves the evaporator, heating and heater fields at their defaults.
    if (kind == Plant::Chiller) {
        s.pumpCount = "1";
        s.pumpPower = "3kW";
        s.totalPrice = zlotyAndGrosze(3623, 35);
        return s;
    }
    s.evaporatorCount = "1";
    s.evaporatorFanPower = "3kW";
    s.evaporatorFanCount = "1";
    s.heatingTypeText = kind == Plant::AirHandlingUnit ? "Wodne" : "Gorącym gazem";
    // The heater controls hold their first items even while no electric heating is chosen.
    s.heaterPower = "3kW";
    s.heaterCount = "1";
    s.heaterSwitching = "Stycznik";
    s.totalPrice = zlotyAndGrosze(3673, 35);
    return s;
}

// The eight lines common to all three windows. Every expected list puts two lines before them, so
// they take indexes 2 to 9. Labels are padded so that values begin at column 40 counted from 0,
// and the blanks are part of the comparison.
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

// The dashes stand one column further right than the values that replace them: column 41 against
// 40. A row with electric heating therefore replaces the whole line, not just its last character.
const QStringList dashHeaterLines = {
    "Moc elektryczna grzałek:                 -",
    "Ilość grzałek:                           -",
    "Rodzaj załączania grzałek:               -",
};

// Gives 21 lines: the empty line and the purpose at 0 and 1, the shared block at 2 to 9,
// evaporator, controller and heating type at 10 to 15, heaters at 16 to 18, then the separator and
// the price at 20.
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

// Has the same indexes as the air-handling unit's list, so firstHeaterLine serves both. The
// separator before the price is a single blank here and an empty string there, and the comparison
// tells them apart.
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

// Sixteen lines with no heater block, so firstHeaterLine does not apply to this list. The pump
// power label has no colon, and the expected text keeps it that way.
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

// Each row pairs a selection with the complete list of lines it must give, so an extra, missing or
// moved line fails just as a wrong value does.
void TestOrderSummary::summaryLines_data()
{
    QTest::addColumn<OrderSelection>("selection");
    QTest::addColumn<QStringList>("expected");

    // clang-format off
    QTest::newRow("new air-handling-unit window")
        << newWindow(Plant::AirHandlingUnit) << newAirHandlingUnitLines();
    QTest::newRow("new cold-store window") << newWindow(Plant::ColdStore) << newColdStoreLines();
    QTest::newRow("new chiller window") << newWindow(Plant::Chiller) << newChillerLines();

    {
        OrderSelection s = newWindow(Plant::AirHandlingUnit);
        s.ahuSwitchedOn = false;
        s.totalPrice = zlotyAndGrosze(1363, 35);
        // Keeps indexes 0 to 9, that is the two opening lines and the eight for compressor and
        // condenser. With the separator and the price that makes 12 lines, with nothing about
        // evaporator, controller or heating.
        QStringList expected = newAirHandlingUnitLines().mid(0, 10);
        expected << "" << " Cena orientacyjna (netto): 1363,35 zł";
        QTest::newRow("AHU switched off") << s << expected;

        // Code 2 is electric heating for this plant and would fill in the heater lines, but the
        // switched-off unit takes precedence, so the expected list stays the same.
        s.heatingCode = 2;
        QTest::newRow("AHU switched off drops electric heater lines too") << s << expected;
    }
    {
        OrderSelection s = newWindow(Plant::AirHandlingUnit);
        s.heatingTypeText = "Elektryczne";
        s.heatingCode = 2;
        s.heaterPower = "7,5 kW";
        s.heaterCount = "3";
        s.heaterSwitching = "Pulser";
        // A whole amount is written without its grosze: "2100 zł", not "2100,00 zł".
        s.totalPrice = Money::fromZloty(2100);
        QStringList expected = newAirHandlingUnitLines();
        expected[firstHeaterLine - 1] = "Rodzaj grzania/tajenia:                 Elektryczne";
        expected[firstHeaterLine] = "Moc elektryczna grzałek:                7,5 kW";
        expected[firstHeaterLine + 1] = "Ilość grzałek:                          3";
        expected[firstHeaterLine + 2] = "Rodzaj załączania grzałek:              Pulser";
        expected.last() = " Cena orientacyjna (netto): 2100 zł";
        QTest::newRow("AHU electric heating, whole price") << s << expected;
    }
    {
        OrderSelection s = newWindow(Plant::AirHandlingUnit);
        s.heatingTypeText = "Gorącym gazem";
        // Code 1 differs from this plant's electric code 2, so the heater lines hold dashes
        // although newWindow() filled in "3kW", "1" and "Stycznik".
        s.heatingCode = 1;
        QStringList expected = newAirHandlingUnitLines();
        expected[firstHeaterLine - 1] = "Rodzaj grzania/tajenia:                 Gorącym gazem";
        QTest::newRow("AHU hot gas: dashes whatever the heater controls hold") << s << expected;
    }
    {
        OrderSelection s = newWindow(Plant::ColdStore);
        s.heatingTypeText = "Elektryczne";
        // Here code 1 equals the cold store's electric code, so the same heater values that the
        // hot-gas row hides are printed.
        s.heatingCode = 1;
        QStringList expected = newColdStoreLines();
        expected[firstHeaterLine - 1] = "Rodzaj grzania/tajenia:                 Elektryczne";
        expected[firstHeaterLine] = "Moc elektryczna grzałek:                3kW";
        expected[firstHeaterLine + 1] = "Ilość grzałek:                          1";
        expected[firstHeaterLine + 2] = "Rodzaj załączania grzałek:              Stycznik";
        QTest::newRow("cold store electric heating") << s << expected;
    }
    for (Plant kind : {Plant::AirHandlingUnit, Plant::ColdStore}) {
        OrderSelection s = newWindow(kind);
        s.heatingTypeText = "Ogrzewanie";
        // Code 255 stands for no heating picked. The heater lines then vanish altogether instead
        // of showing dashes, and the list shrinks from 21 lines to 18.
        s.heatingCode = 255;
        QStringList expected = kind == Plant::AirHandlingUnit ? newAirHandlingUnitLines() : newColdStoreLines();
        expected[firstHeaterLine - 1] = "Rodzaj grzania/tajenia:                 Ogrzewanie";
        expected.remove(firstHeaterLine, 3);
        QTest::newRow(kind == Plant::AirHandlingUnit ? "AHU no heating picked" : "cold store no heating picked")
            << s << expected;
    }
    {
        // Texts must pass through as they were entered: the trailing blank stays, "05" is not
        // turned into 5, and a count of 0 is printed. Index 11 is the pump count, which exists in
        // the chiller's list alone.
        OrderSelection s = newWindow(Plant::Chiller);
        s.compressorPower = "7,5 kW 15,5 A ";
        s.compressorCount = "0";
        s.condenserFanPower = "5 kW";
        s.pumpCount = "05";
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

    const QStringList lines = fax::orderSummaryLines(selection);
    // Lines are compared before the sizes, so a failure shows the first differing text instead of
    // two bare counts. The shorter size bounds the loop, because at() must not go past the end;
    // the size check afterwards catches a list cut short.
    for (qsizetype i = 0; i < qMin(lines.size(), expected.size()); ++i)
        QCOMPARE(lines.at(i), expected.at(i));
    QCOMPARE(lines.size(), expected.size());
}

// The summary is built without widgets or an event loop, so no application object is created.
QTEST_APPLESS_MAIN(TestOrderSummary)
#include "test_order_summary.moc"
