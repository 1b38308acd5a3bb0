// Price rules of all sections: money text, cabinet factor rounding, the section rules with their
// typed counts (the examples a user can make come from price_scenarios.h, which the window tests
// play too), and what each rule keeps while a list has no selected item.
// moc 6.4 cannot read GCC 12's <concepts> unless a Qt header came first, so QtTest leads.
#include <QtTest>

#include "price_scenarios.h"
#include "pricing/compressor.h"
#include "pricing/condenser.h"
#include "pricing/evaporator.h"
#include "pricing/heating.h"
#include "pricing/money.h"
#include "pricing/price_list.h"
#include "pricing/price_list_in_force.h"
#include "pricing/price_state.h"

#include <climits>
#include <cmath>
#include <type_traits>

using namespace pricing;

namespace pricing {
// QCOMPARE finds this overload through the namespace of Money and prints the amount with it when a
// comparison fails. QtTest releases the text with delete[], so it has to be a qstrdup copy and not
// a pointer into the temporary std::string.
char* toString(const Money& amount)
{
    return qstrdup(moneyText(amount).c_str());
}
} // namespace pricing

// A type needs a meta-type to be a column of a test table, for addColumn as well as QFETCH. The
// macro specialises a Qt template, so these lines must stay at global scope, outside namespace
// pricing.
Q_DECLARE_METATYPE(WindowKind)
Q_DECLARE_METATYPE(pricing::Money)
Q_DECLARE_METATYPE(pricing::InverterPricing)
Q_DECLARE_METATYPE(pricing::HeatingKind)
Q_DECLARE_METATYPE(pricing::HeatingSelection)
Q_DECLARE_METATYPE(pricing::CompressorPrices)
Q_DECLARE_METATYPE(pricing::CondenserPrices)
Q_DECLARE_METATYPE(pricing::EvaporatorPrices)
Q_DECLARE_METATYPE(pricing::HeatingPrices)

namespace {

// The second argument counts hundredths of a złoty, not decimal digits: zl(103, 35) is 103,35 zł,
// but zl(310, 5) is 310,05 zł and not 310,5 zł.
Money zl(std::int64_t whole, std::int64_t grosze = 0)
{
    return Money::fromZloty(whole) + Money::fromGrosze(grosze);
}

// Amounts no rule produces, so that a kept value and a recomputed one cannot be confused.
const CompressorPrices staleCompressor{zl(11), zl(22), zl(33), zl(44), zl(110)};
// The subtotal is the sum of the three parts, 11 + 22 + 33 = 66, so a result in which nothing was
// recomputed still adds up.
const CondenserPrices staleCondenser{zl(11), zl(22), zl(33), zl(66)};
const EvaporatorPrices staleEvaporator{zl(11), zl(22), zl(33), zl(66)};
// Heating has just two parts, so 33 is here the subtotal, 11 + 22, and not a third part as in the
// sections above.
const HeatingPrices staleHeating{zl(11), zl(22), zl(33)};

// Bound once during static initialisation, before main runs, so the tests price from one and the
// same list.
const PriceList& builtIn = builtInPriceList();

// Picks the controller list that the evaporator rule reads a controller position in. The same
// position can cost differently per list: position 1 is 600 zł for the air handling unit and 1000
// zł for the chiller in the tables below.
ControllerList controllerList(WindowKind window)
{
    // There is no default label, so a compiler can warn when a new window kind is not handled. The
    // chiller leaves the switch and takes the return below, which also gives the function a result
    // on every path.
    switch (window) {
    case WindowKind::AirHandlingUnit:
        return ControllerList::AirHandlingUnit;
    case WindowKind::ColdStore:
        return ControllerList::ColdStore;
    case WindowKind::Chiller:
        break;
    }
    return ControllerList::Chiller;
}

// The condenser rule takes the way inverters are priced and not the window, so the examples, which
// name a window, are translated here. Only the chiller maps to Once.
InverterPricing inverterPricing(WindowKind window)
{
    return window == WindowKind::Chiller ? InverterPricing::Once : InverterPricing::PerFan;
}

// Gives the bare number without the currency, as "103,35", which is the form the example amounts
// must have to compare equal.
QString amountText(Money amount)
{
    return QString::fromStdString(moneyText(amount));
}

// A section's prices as labelled amounts.
QStringList amounts(const CompressorPrices& prices)
{
    return {"cabinet " + amountText(prices.cabinet), "starters " + amountText(prices.starters),
            "protection " + amountText(prices.protection), "LP control " + amountText(prices.lpControl),
            "subtotal " + amountText(prices.subtotal)};
}

// Labels and their order must match the overload for the example amounts further down, because the
// lists are compared position by position as whole strings. A label changed in one of them alone
// makes each comparison with an example fail.
QStringList amounts(const CondenserPrices& prices)
{
    return {"contactors " + amountText(prices.contactors), "protection " + amountText(prices.protection),
            "fan control " + amountText(prices.fanControl), "subtotal " + amountText(prices.subtotal)};
}

QStringList amounts(const EvaporatorPrices& prices)
{
    return {"contactors " + amountText(prices.contactors), "protection " + amountText(prices.protection),
            "controller " + amountText(prices.controller), "subtotal " + amountText(prices.subtotal)};
}

// Subtotal is listed on its own and not derived, which matters for heating: a flat type has
// protection 0 and switching 0 but a subtotal of 50.
QStringList amounts(const HeatingPrices& prices)
{
    return {"protection " + amountText(prices.protection), "switching " + amountText(prices.switching),
            "subtotal " + amountText(prices.subtotal)};
}

// The amounts of a price example, labelled as those of the prices above.
QStringList amounts(const scenarios::CompressorAmounts& texts)
{
    // The example amounts are text already and are not parsed, so they must be written exactly as
    // moneyText writes them: "103,35" matches, "103,350" would count as a difference.
    return {QStringLiteral("cabinet ") + texts.cabinet, QStringLiteral("starters ") + texts.starters,
            QStringLiteral("protection ") + texts.protection, QStringLiteral("LP control ") + texts.lpControl,
            QStringLiteral("subtotal ") + texts.subtotal};
}

QStringList amounts(const scenarios::CondenserAmounts& texts)
{
    return {QStringLiteral("contactors ") + texts.contactors, QStringLiteral("protection ") + texts.protection,
            QStringLiteral("fan control ") + texts.fanControl, QStringLiteral("subtotal ") + texts.subtotal};
}

QStringList amounts(const scenarios::EvaporatorAmounts& texts)
{
    return {QStringLiteral("contactors ") + texts.contactors, QStringLiteral("protection ") + texts.protection,
            QStringLiteral("controller ") + texts.controller, QStringLiteral("subtotal ") + texts.subtotal};
}

QStringList amounts(const scenarios::HeatingAmounts& texts)
{
    return {QStringLiteral("protection ") + texts.protection, QStringLiteral("switching ") + texts.switching,
            QStringLiteral("subtotal ") + texts.subtotal};
}

// Every amount that differs, as "actual (expected)"; empty where the amounts are the same.
QStringList differences(const QStringList& actualAmounts, const QStringList& expectedAmounts)
{
    QStringList result;
    // Runs over the actual amounts. An expected list that is too short is reported rather than
    // read past its end, since value(i) gives an empty string there.
    for (qsizetype i = 0; i < actualAmounts.size(); ++i) {
        // A cabinet that was kept instead of recomputed would show up as "cabinet 11 (cabinet
        // 1000)", so a failing test names the part and both amounts.
        if (actualAmounts[i] != expectedAmounts.value(i))
            result << QStringLiteral("%1 (%2)").arg(actualAmounts[i], expectedAmounts.value(i));
    }
    return result;
}

// type_identity_t keeps the second parameter out of template deduction. Prices then follows from
// the actual value alone, and a caller can pass a plain braced list such as {zl(91), zl(69),
// zl(50), zl(210)} as the expected one.
template <typename Prices>
QStringList differences(const Prices& actual, const std::type_identity_t<Prices>& expected)
{
    // With two QStringLists the plain overload above is preferred to this template, so the call
    // does not come back here.
    return differences(amounts(actual), amounts(expected));
}

// "2027-01-01" as a date.
Date dateFrom(const QString& text)
{
    // The text must have three parts, since they are read by index without a check. toInt reads in
    // base 10, so "01" gives 1.
    const QStringList parts = text.split(u'-');
    return {parts[0].toInt(), parts[1].toInt(), parts[2].toInt()};
}

// "2027-01-01.." holds with no end, "2027-01-01..2027-06-30" until that day.
std::vector<Validity> validitiesFrom(const QStringList& lists)
{
    std::vector<Validity> validities;
    for (const QString& list : lists) {
        // Splitting keeps empty parts, so "2027-01-01.." gives the date and an empty second text.
        // ends[1] therefore exists for an open end too, but the two dots may not be left out.
        const QStringList ends = list.split(QStringLiteral(".."));
        // An empty second part becomes nullopt, meaning no last day; otherwise the date after the
        // dots is the last day.
        validities.push_back({dateFrom(ends[0]), ends[1].isEmpty() ? std::nullopt : std::optional(dateFrom(ends[1]))});
    }
    return validities;
}

// One letter per standing lets a table row state the standings of several lists as one short word,
// such as "SFW".
char standingLetter(Standing standing)
{
    switch (standing) {
    case Standing::InForce:
        return 'F';
    case Standing::Waiting:
        return 'W';
    case Standing::Expired:
        return 'E';
    case Standing::Superseded:
        return 'S';
    }
    // Reached only by a value that is none of the enumerators. No expected text contains a
    // question mark, so such a value fails the comparison.
    return '?';
}

} // namespace

// QtTest runs the private slots in the order of their declaration and pairs them by name: a slot
// ending in _data fills the table first, then the slot without the suffix runs once per row. The
// class has no fields, so no test depends on what an earlier one left behind; each passes its own
// selection, stale amounts and the built-in list to the rules.
class TestPricing : public QObject {
    Q_OBJECT

private slots:
    void moneyText_data();
    // Inside the class this name hides the pricing function of the same name, so the test bodies
    // must call that one as pricing::moneyText. The same holds for fanMotorCount.
    void moneyText();
    void decimalFactorRounding_data();
    void decimalFactorRounding();
    void cabinetIsExactDecimalProduct();
    void initialPricesAndTotals();

    void compressor_data();
    void compressor();
    void compressorProtectionWithoutTable();
    void compressorKeepsPreviousWithoutSelection_data();
    void compressorKeepsPreviousWithoutSelection();

    void condenser_data();
    void condenser();
    void condenserFixedControlPrices();
    void condenserKeepsPreviousWithoutSelection_data();
    void condenserKeepsPreviousWithoutSelection();

    void fanMotorCount_data();
    void fanMotorCount();
    void evaporator_data();
    void evaporator();
    void evaporatorKeepsPreviousWithoutSelection_data();
    void evaporatorKeepsPreviousWithoutSelection();

    void heatingCodes_data();
    void heatingCodes();
    void heating_data();
    void heating();
    void heatingKeepsPreviousWithoutSelection_data();
    void heatingKeepsPreviousWithoutSelection();

    void listInForce_data();
    void listInForce();
};

// One złoty is 10 000 units, so a unit is a hundredth of a grosz: 1033500 units are 103 whole
// złoty and 3500 left over, shown as 103,35.
void TestPricing::moneyText_data()
{
    QTest::addColumn<qint64>("units");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");

    // clang-format off
    QTest::newRow("zero") << qint64(0) << "0" << "0 zł";
    QTest::newRow("grosze") << qint64(1033500) << "103,35" << "103,35 zł";
    QTest::newRow("whole") << qint64(10000000) << "1000" << "1000 zł";
    QTest::newRow("no grouping") << qint64(17000000) << "1700" << "1700 zł";
    QTest::newRow("trailing zeros dropped") << qint64(10003000) << "1000,3" << "1000,3 zł";
    // The fraction has to be padded to four digits before trailing zeros are dropped. Without the
    // padding 5 units would read 0,5 instead of 0,0005.
    QTest::newRow("leading zeros kept") << qint64(5) << "0,0005" << "0,0005 zł";
    QTest::newRow("negative") << qint64(-1033500) << "-103,35" << "-103,35 zł";
    // The whole part of -5 units is 0, which carries no sign, so the minus cannot come from
    // printing the whole part.
    QTest::newRow("negative below one złoty") << qint64(-5) << "-0,0005" << "-0,0005 zł";
    // INT64_MIN has no positive counterpart in 64 bits, so simply negating the amount before
    // splitting it would overflow.
    QTest::newRow("most negative") << qint64(INT64_MIN) << "-922337203685477,5808" << "-922337203685477,5808 zł";
    // clang-format on
}

void TestPricing::moneyText()
{
    QFETCH(qint64, units);
    QFETCH(QString, text);
    QFETCH(QString, label);
    QCOMPARE(QString::fromStdString(pricing::moneyText(Money::fromUnits(units))), text);
    QCOMPARE(QString::fromStdString(priceLabelText(Money::fromUnits(units))), label);
}

// A factor is given in tenths, so units times tenths divided by 10 is the exact product. A half is
// rounded to the even neighbour.
void TestPricing::decimalFactorRounding_data()
{
    QTest::addColumn<qint64>("units");
    QTest::addColumn<qint64>("tenths");
    QTest::addColumn<qint64>("expected");

    // 5 units x 0,5 = 2,5, halfway between 2 and 3; the even one is 2. Rounding halves up would
    // give 3.
    QTest::newRow("tie to even, down") << qint64(5) << qint64(5) << qint64(2);
    // 15 x 0,5 = 7,5 goes to 8. Together with the row above this tells rounding to even from both
    // always up and always down.
    QTest::newRow("tie to even, up") << qint64(15) << qint64(5) << qint64(8);
    // -2,5 goes to -2, the mirror image of the first row.
    QTest::newRow("negative tie to even") << qint64(-5) << qint64(5) << qint64(-2);
    QTest::newRow("below half") << qint64(1) << qint64(4) << qint64(0);
    // 3 x 0,3 = 0,9 goes to 1, so the remainder is not merely cut off.
    QTest::newRow("above half") << qint64(3) << qint64(3) << qint64(1);
    // 1200 zł x 2,6 = 3120 zł, with nothing left to round.
    QTest::newRow("exact") << qint64(12000000) << qint64(26) << qint64(31200000);
}

void TestPricing::decimalFactorRounding()
{
    QFETCH(qint64, units);
    QFETCH(qint64, tenths);
    QFETCH(qint64, expected);
    QCOMPARE(Money::fromUnits(units).times(DecimalFactor{tenths}).units(), expected);
}

// Every base price times every count factor must give the exact decimal product, which is also
// what an 80-bit extended product rounded to the nearest unit gives.
void TestPricing::cabinetIsExactDecimalProduct()
{
    // Base prices in whole złoty by power position, written out here so that the check does not
    // take its expectation from the list it tests. A changed cabinet price in the built-in list
    // has to be changed here too.
    constexpr std::array<std::int64_t, 13> cabinetBase{1000, 1000, 1000, 1200, 1300, 1500, 1500,
                                                       1700, 1700, 1900, 2000, 2000, 2200};
    // Factors for one to four compressors, 1,0 to 3,5, which is why the index is count - 1.
    constexpr std::array<std::int64_t, 4> factorTenths{10, 17, 26, 35};
    for (int power = 0; power < int(cabinetBase.size()); ++power) {
        for (int count = 1; count <= 4; ++count) {
            const std::int64_t tenths = factorTenths[std::size_t(count - 1)];
            // The second way to the same amount goes through floating point. nearbyint rounds
            // halves to even in the default rounding mode, as the Money rule does.
            const long double extended =
                std::nearbyint(static_cast<long double>(cabinetBase[std::size_t(power)] * Money::unitsPerZloty)
                               * (static_cast<long double>(tenths) / 10.0L));
            // Only the cabinet is looked at, so the other positions can stay 0. The stale cabinet
            // of 11 zł matches none of the expected products, so a kept value would be noticed.
            const Money cabinet = priceCompressors({power, count, 0, 0, 0}, staleCompressor, builtIn).prices.cabinet;
            const QByteArray where = QByteArray::number(power) + " x " + QByteArray::number(count);
            // Złoty x 10 000 units x tenths / 10 shortens to x 1000. For power 3 and three
            // compressors: 1200 x 26 x 1000 = 31200000 units, or 3120 zł.
            QVERIFY2(cabinet.units() == cabinetBase[std::size_t(power)] * tenths * 1000, where);
            QVERIFY2(cabinet.units() == static_cast<std::int64_t>(extended), where);
        }
    }
}

void TestPricing::initialPricesAndTotals()
{
    // The subtotal is 1000 + 103,35 + 0 + 50 = 1153,35 zł.
    QCOMPARE(differences(initialCompressorPrices(builtIn), {zl(1000), zl(103, 35), zl(0), zl(50), zl(1153, 35)}),
             QStringList());
    QCOMPARE(differences(initialCondenserPrices(builtIn), {zl(91), zl(69), zl(50), zl(210)}), QStringList());
    // The evaporator's starting prices depend on the window's controller list; for the air
    // handling unit the controller makes up 2100 of the 2260 zł.
    QCOMPARE(differences(initialEvaporatorPrices(ControllerList::AirHandlingUnit, builtIn),
                         {zl(91), zl(69), zl(2100), zl(2260)}),
             QStringList());
    // The 50 zł stands in the subtotal alone, as for a flat heating type, so this subtotal is not
    // the sum of its two parts.
    QCOMPARE(differences(initialHeatingPrices(builtIn), {zl(0), zl(0), zl(50)}), QStringList());

    // The last value is the total, left at zero because recomputeTotal works it out from the four
    // subtotals: 1153,35 + 210 + 2260 + 50 = 3673,35 zł.
    PriceState state{initialCompressorPrices(builtIn).subtotal, initialCondenserPrices(builtIn).subtotal,
                     initialEvaporatorPrices(ControllerList::AirHandlingUnit, builtIn).subtotal,
                     initialHeatingPrices(builtIn).subtotal, Money{}};
    QCOMPARE(QString::fromStdString(priceLabelText(state.recomputeTotal())), QString("3673,35 zł"));
    // The total must follow a subtotal that drops to zero and must not add to the total of the
    // call before: 3673,35 - 50 = 3623,35 zł.
    state.heating_subtotal = Money{};
    QCOMPARE(state.recomputeTotal(), zl(3623, 35));
}

void TestPricing::compressor_data()
{
    QTest::addColumn<int>("power");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("starter");
    QTest::addColumn<int>("protection");
    QTest::addColumn<int>("lp");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("setBack");

    // The shared examples become rows first; their amounts are turned into labelled text here,
    // because a column can have only one type and the rows below start from CompressorPrices.
    for (const scenarios::CompressorScenario& example : scenarios::compressors) {
        const scenarios::CompressorPick& pick = example.pick;
        QTest::newRow(example.name) << pick.power << pick.count << pick.starter << pick.protection << pick.lpControl
                                    << amounts(example.amounts) << example.starterSetBackToDirect;
    }
    // The selection of a new window, and counts no spin box lets through.
    // clang-format off
    QTest::newRow("new window") << 0 << 1 << 0 << 0 << 0
                                << amounts(CompressorPrices{zl(1000), zl(103, 35), zl(0), zl(50), zl(1153, 35)})
                                << false;
    // A count below zero must not produce negative amounts. The LP control does not depend on the
    // count, so its 750 zł remains and is the whole subtotal.
    QTest::newRow("negative prices like 0") << 7 << -3 << 1 << 3 << 1
                                << amounts(CompressorPrices{zl(0), zl(0), zl(0), zl(750), zl(750)}) << false;
    // INT_MIN cannot be negated in an int, so it is tried apart from an ordinary negative count.
    QTest::newRow("most negative prices like 0") << 7 << INT_MIN << 1 << 3 << 1
                                << amounts(CompressorPrices{zl(0), zl(0), zl(0), zl(750), zl(750)}) << false;
    // Starters are 3970 zł x 2147483647 and protection 1617 zł x 2147483647, which needs 64-bit
    // arithmetic. In units the subtotal is about 1,2 x 10^17, still well below the 64-bit limit.
    // The cabinet is 0 here and not a kept 11 zł, so a count without a factor is not treated as a
    // missing selection.
    QTest::newRow("largest count does not overflow") << 12 << INT_MAX << 1 << 4 << 1
                                << amounts(CompressorPrices{zl(0), zl(8525510078590), zl(3472481057199), zl(750),
                                                            zl(11997991136539)}) << false;
    // clang-format on
}

void TestPricing::compressor()
{
    QFETCH(int, power);
    QFETCH(int, count);
    QFETCH(int, starter);
    QFETCH(int, protection);
    QFETCH(int, lp);
    QFETCH(QStringList, expected);
    QFETCH(bool, setBack);

    // The stale amounts go in as the previous prices. With a complete selection none of them may
    // come out again, so an 11, 22, 33 or 44 in the result means that a part was not recomputed.
    const CompressorResult result = priceCompressors({power, count, starter, protection, lp}, staleCompressor, builtIn);
    QCOMPARE(differences(amounts(result.prices), expected), QStringList());
    // The flag is no amount, so differences() does not cover it and it needs its own check.
    QCOMPARE(result.starterSetBackToDirect, setBack);
}

// "Wewnętrzne w kompresorze" and "Termistorowe zab. kompresora" do not depend on the power.
void TestPricing::compressorProtectionWithoutTable()
{
    // Covers the 13 power positions, 0 to 12. Protection position 3 is the thermistor and costs
    // 687 zł for three compressors; position 0 is the internal one.
    for (int power = 0; power < 13; ++power) {
        const QByteArray where = "power " + QByteArray::number(power);
        QVERIFY2(priceCompressors({power, 3, 0, 3, 0}, staleCompressor, builtIn).prices.protection == zl(687), where);
        // Goes past four, the last count with a cabinet factor, to show that the internal
        // protection stays at 0 zł there as well.
        for (int count = 0; count <= 9; ++count)
            QVERIFY2(priceCompressors({power, count, 0, 0, 0}, staleCompressor, builtIn).prices.protection == zl(0),
                     where);
    }
}

// A position of -1 is what a Qt list reports when no item is selected. Each part is kept only if a
// selection it depends on is missing; the subtotal is then added up anew from kept and recomputed
// parts.
void TestPricing::compressorKeepsPreviousWithoutSelection_data()
{
    QTest::addColumn<int>("power");
    QTest::addColumn<int>("starter");
    QTest::addColumn<int>("protection");
    QTest::addColumn<int>("lp");
    QTest::addColumn<CompressorPrices>("expected");

    // clang-format off
    // Three compressors throughout; the stale amounts are 11, 22, 33 and 44 zł.
    QTest::newRow("no power: thermal kept")
        << -1 << 0 << 1 << 0 << CompressorPrices{zl(11), zl(22), zl(33), zl(50), zl(116)};
    QTest::newRow("no power: relay kept")
        << -1 << 1 << 2 << 0 << CompressorPrices{zl(11), zl(22), zl(33), zl(50), zl(116)};
    // LP control needs no power and is recomputed: 11 + 22 + 33 + 750 = 816 zł.
    QTest::newRow("no power: motor switch kept")
        << -1 << 0 << 4 << 1 << CompressorPrices{zl(11), zl(22), zl(33), zl(750), zl(816)};
    // Power positions end at 12, so 13 is handled like no selection and does not read beyond the
    // table.
    QTest::newRow("power past the table")
        << 13 << 0 << 4 << 0 << CompressorPrices{zl(11), zl(22), zl(33), zl(50), zl(116)};
    // Internal protection costs 0 zł at any power, so the stale 33 must go even though the power
    // is missing: 11 + 22 + 0 + 50 = 83 zł.
    QTest::newRow("no power: internal recomputed")
        << -1 << 0 << 0 << 0 << CompressorPrices{zl(11), zl(22), zl(0), zl(50), zl(83)};
    // The thermistor price depends on the count but not on the power: 11 + 22 + 687 + 50 = 770 zł.
    QTest::newRow("no power: thermistor recomputed")
        << -1 << 0 << 3 << 0 << CompressorPrices{zl(11), zl(22), zl(687), zl(50), zl(770)};
    // Soft start has no price without a power, so the stale 22 stays; the starter must not be set
    // back to direct for that reason either.
    QTest::newRow("no power with soft start")
        << -1 << 2 << 0 << 0 << CompressorPrices{zl(11), zl(22), zl(0), zl(50), zl(83)};
    // The cabinet needs only power and count, 1000 x 2,6 = 2600 zł, while the starters keep their
    // 22: 2600 + 22 + 0 + 50 = 2672 zł.
    QTest::newRow("no starter")
        << 0 << -1 << 0 << 0 << CompressorPrices{zl(2600), zl(22), zl(0), zl(50), zl(2672)};
    QTest::newRow("starter past the table")
        << 0 << 3 << 0 << 0 << CompressorPrices{zl(2600), zl(22), zl(0), zl(50), zl(2672)};
    // Starters are 3 x 103,35 = 310,05 zł, and the protection keeps 33: 2600 + 310,05 + 33 + 50 =
    // 2993,05 zł.
    QTest::newRow("no protection")
        << 0 << 0 << -1 << 0 << CompressorPrices{zl(2600), zl(310, 5), zl(33), zl(50), zl(2993, 5)};
    QTest::newRow("protection past the list")
        << 0 << 0 << 5 << 0 << CompressorPrices{zl(2600), zl(310, 5), zl(33), zl(50), zl(2993, 5)};
    // Only the LP control keeps its amount, 44: 2600 + 310,05 + 0 + 44 = 2954,05 zł.
    QTest::newRow("no LP control")
        << 0 << 0 << 0 << -1 << CompressorPrices{zl(2600), zl(310, 5), zl(0), zl(44), zl(2954, 5)};
    QTest::newRow("LP control past the list")
        << 0 << 0 << 0 << 2 << CompressorPrices{zl(2600), zl(310, 5), zl(0), zl(44), zl(2954, 5)};
    // clang-format on
}

void TestPricing::compressorKeepsPreviousWithoutSelection()
{
    QFETCH(int, power);
    QFETCH(int, starter);
    QFETCH(int, protection);
    QFETCH(int, lp);
    QFETCH(CompressorPrices, expected);

    const CompressorResult result = priceCompressors({power, 3, starter, protection, lp}, staleCompressor, builtIn);
    QCOMPARE(differences(result.prices, expected), QStringList());
    // Holds for the whole table, including the soft start row: a missing selection is no reason to
    // change the user's starter.
    QVERIFY(!result.starterSetBackToDirect);
}

void TestPricing::condenser_data()
{
    QTest::addColumn<int>("power");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("control");
    QTest::addColumn<InverterPricing>("inverterPricing");
    QTest::addColumn<QStringList>("expected");

    // An example names its window; the rule needs only the inverter pricing that follows from it.
    for (const scenarios::CondenserScenario& example : scenarios::condensers) {
        QTest::newRow(example.name) << example.pick.power << example.pick.count << example.pick.control
                                    << inverterPricing(example.window) << amounts(example.amounts);
    }
    // clang-format off
    QTest::newRow("new window") << 0 << 1 << 0 << InverterPricing::PerFan
                                << amounts(CondenserPrices{zl(91), zl(69), zl(50), zl(210)});
    // Control 2 is the inverter, priced per fan here, so it falls to 0 with the count, unlike the
    // two fixed controls.
    QTest::newRow("negative prices like 0") << 1 << -4 << 2 << InverterPricing::PerFan
                                << amounts(CondenserPrices{zl(0), zl(0), zl(0), zl(0)});
    // clang-format on
}

void TestPricing::condenser()
{
    QFETCH(int, power);
    QFETCH(int, count);
    QFETCH(int, control);
    QFETCH(InverterPricing, inverterPricing);
    QFETCH(QStringList, expected);

    QCOMPARE(differences(amounts(priceCondenserFans({power, count, control}, staleCondenser, inverterPricing, builtIn)),
                         expected),
             QStringList());
}

// "Prestostat" and "Sterownik IRDR" cost the same whatever the power, count and window.
void TestPricing::condenserFixedControlPrices()
{
    // Count 0 is included: the 50 and 750 zł are charged even when there is no fan.
    for (const InverterPricing pricing : {InverterPricing::PerFan, InverterPricing::Once}) {
        for (int power = 0; power < 6; ++power) {
            for (int count = 0; count <= 9; ++count) {
                QCOMPARE(priceCondenserFans({power, count, 0}, staleCondenser, pricing, builtIn).fanControl, zl(50));
                QCOMPARE(priceCondenserFans({power, count, 1}, staleCondenser, pricing, builtIn).fanControl, zl(750));
            }
        }
    }
}

// Contactors and protection depend on power and count. The fan control depends on the power only
// when it is an inverter, so the first two rows recompute it without a power and the next two keep
// it.
void TestPricing::condenserKeepsPreviousWithoutSelection_data()
{
    QTest::addColumn<int>("power");
    QTest::addColumn<int>("control");
    QTest::addColumn<InverterPricing>("inverterPricing");
    QTest::addColumn<CondenserPrices>("expected");

    // clang-format off
    // Four fans throughout; the stale amounts are 11, 22 and 33 zł.
    QTest::newRow("no power, pressure switch") << -1 << 0 << InverterPricing::PerFan
                                << CondenserPrices{zl(11), zl(22), zl(50), zl(83)};
    QTest::newRow("no power, controller") << -1 << 1 << InverterPricing::Once
                                << CondenserPrices{zl(11), zl(22), zl(750), zl(783)};
    QTest::newRow("no power, inverter per fan") << -1 << 2 << InverterPricing::PerFan
                                << CondenserPrices{zl(11), zl(22), zl(33), zl(66)};
    // The table has six powers, 0 to 5. One inverter for all fans is still chosen by power, so
    // Once keeps the stale 33 just as PerFan does.
    QTest::newRow("power past the table, one inverter") << 6 << 2 << InverterPricing::Once
                                << CondenserPrices{zl(11), zl(22), zl(33), zl(66)};
    // Four fans of power 3 cost 480 zł for contactors and 364 zł for protection; with the kept 33
    // that makes 877 zł.
    QTest::newRow("no control") << 3 << -1 << InverterPricing::PerFan
                                << CondenserPrices{zl(480), zl(364), zl(33), zl(877)};
    // Controls are 0 to 2, so position 3 counts as none selected.
    QTest::newRow("control past the list") << 3 << 3 << InverterPricing::Once
                                << CondenserPrices{zl(480), zl(364), zl(33), zl(877)};
    // clang-format on
}

void TestPricing::condenserKeepsPreviousWithoutSelection()
{
    QFETCH(int, power);
    QFETCH(int, control);
    QFETCH(InverterPricing, inverterPricing);
    QFETCH(CondenserPrices, expected);

    QCOMPARE(differences(priceCondenserFans({power, 4, control}, staleCondenser, inverterPricing, builtIn), expected),
             QStringList());
}

// The motor count is evaporators times fans, held between 0 and INT_MAX.
void TestPricing::fanMotorCount_data()
{
    QTest::addColumn<int>("evaporators");
    QTest::addColumn<int>("fans");
    QTest::addColumn<int>("motors");

    QTest::newRow("1 x 1") << 1 << 1 << 1;
    QTest::newRow("2 x 2") << 2 << 2 << 4;
    QTest::newRow("typed 9 x 9") << 9 << 9 << 81;
    QTest::newRow("typed 0") << 0 << 2 << 0;
    QTest::newRow("one negative factor") << 2 << -1 << 0;
    // The plain product would be 6, so the signs of the factors have to be looked at and not only
    // that of the result.
    QTest::newRow("two negative factors do not make a positive") << -2 << -3 << 0;
    // 65536 x 65536 is 2^32, which leaves 0 in 32 bits. The product must be formed in a wider type
    // and then limited to INT_MAX.
    QTest::newRow("product that wraps in 32 bits") << 65536 << 65536 << INT_MAX;
    QTest::newRow("largest factors") << INT_MAX << INT_MAX << INT_MAX;
}

void TestPricing::fanMotorCount()
{
    QFETCH(int, evaporators);
    QFETCH(int, fans);
    QFETCH(int, motors);
    QCOMPARE(pricing::fanMotorCount(evaporators, fans), motors);
}

void TestPricing::evaporator_data()
{
    QTest::addColumn<WindowKind>("window");
    QTest::addColumn<int>("power");
    QTest::addColumn<int>("motors");
    QTest::addColumn<int>("controller");
    QTest::addColumn<QStringList>("expected");

    for (const scenarios::EvaporatorScenario& example : scenarios::evaporators) {
        const scenarios::EvaporatorPick& pick = example.pick;
        // The chiller's count is already the number of motors, so there is nothing to multiply.
        // For the other windows the rule expects the product of evaporators and fans.
        const int motors = example.window == WindowKind::Chiller
                               ? pick.count
                               : pricing::fanMotorCount(pick.count, pick.fansPerEvaporator);
        QTest::newRow(example.name) << example.window << pick.power << motors << pick.controller
                                    << amounts(example.amounts);
    }
    // clang-format off
    QTest::newRow("new window") << WindowKind::AirHandlingUnit << 0 << pricing::fanMotorCount(1, 1) << 0
                                << amounts(EvaporatorPrices{zl(91), zl(69), zl(2100), zl(2260)});
    // The controller price does not depend on the motor count, so 1000 zł remains while the other
    // two parts fall to 0.
    QTest::newRow("negative pump count prices like 0") << WindowKind::Chiller << 3 << -1 << 1
                                << amounts(EvaporatorPrices{zl(0), zl(0), zl(1000), zl(1000)});
    // clang-format on
}

void TestPricing::evaporator()
{
    QFETCH(WindowKind, window);
    QFETCH(int, power);
    QFETCH(int, motors);
    QFETCH(int, controller);
    QFETCH(QStringList, expected);

    QCOMPARE(differences(amounts(priceEvaporatorMotors({power, motors, controller}, controllerList(window),
                                                       staleEvaporator, builtIn)),
                         expected),
             QStringList());
}

// The controller depends on neither power nor count. A missing power therefore keeps contactors
// and protection alone, and a missing controller keeps the controller alone.
void TestPricing::evaporatorKeepsPreviousWithoutSelection_data()
{
    QTest::addColumn<WindowKind>("window");
    QTest::addColumn<int>("power");
    QTest::addColumn<int>("controller");
    QTest::addColumn<EvaporatorPrices>("expected");

    // clang-format off
    // Two motors throughout; the stale amounts are 11, 22 and 33 zł.
    QTest::newRow("no power") << WindowKind::AirHandlingUnit << -1 << 1
                              << EvaporatorPrices{zl(11), zl(22), zl(600), zl(633)};
    QTest::newRow("power past the table") << WindowKind::ColdStore << 6 << 3
                              << EvaporatorPrices{zl(11), zl(22), zl(1000), zl(1033)};
    // Two motors of power 5, the last in the table: 460 + 198 + the kept 33 = 691 zł.
    QTest::newRow("no controller") << WindowKind::AirHandlingUnit << 5 << -1
                              << EvaporatorPrices{zl(460), zl(198), zl(33), zl(691)};
    // Position 2 lies past the chiller's list, though the cold store row above shows that a longer
    // list has a position 3. The limit must come from the window's own list. Contactors and
    // protection match the row before, as the window does not affect them.
    QTest::newRow("controller past the chiller list") << WindowKind::Chiller << 5 << 2
                              << EvaporatorPrices{zl(460), zl(198), zl(33), zl(691)};
    // clang-format on
}

void TestPricing::evaporatorKeepsPreviousWithoutSelection()
{
    QFETCH(WindowKind, window);
    QFETCH(int, power);
    QFETCH(int, controller);
    QFETCH(EvaporatorPrices, expected);

    QCOMPARE(
        differences(priceEvaporatorMotors({power, 2, controller}, controllerList(window), staleEvaporator, builtIn),
                    expected),
        QStringList());
}

// The position becomes an 8-bit code, and its meaning depends on the window's electric code: below
// it the type is flat, equal to it electric, above it none selected. Code 1 is thus flat in the
// air handling unit but electric in the cold store.
void TestPricing::heatingCodes_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("electricCode");
    QTest::addColumn<int>("code");
    QTest::addColumn<HeatingKind>("kind");

    QTest::newRow("AHU Wodne") << 0 << 2 << 0 << HeatingKind::Flat;
    QTest::newRow("AHU Gorącym gazem") << 1 << 2 << 1 << HeatingKind::Flat;
    QTest::newRow("AHU Elektryczne") << 2 << 2 << 2 << HeatingKind::Electric;
    // -1 converted to 8 unsigned bits is 255, which is above both electric codes and so reads as
    // no selection.
    QTest::newRow("AHU no selection") << -1 << 2 << 255 << HeatingKind::NoneSelected;
    QTest::newRow("cold store Gorącym gazem") << 0 << 1 << 0 << HeatingKind::Flat;
    QTest::newRow("cold store Elektryczne") << 1 << 1 << 1 << HeatingKind::Electric;
    QTest::newRow("cold store no selection") << -1 << 1 << 255 << HeatingKind::NoneSelected;
    QTest::newRow("cold store past the list") << 2 << 1 << 2 << HeatingKind::NoneSelected;
}

void TestPricing::heatingCodes()
{
    QFETCH(int, position);
    QFETCH(int, electricCode);
    QFETCH(int, code);
    QFETCH(HeatingKind, kind);

    const std::uint8_t typeCode = heatingTypeCode(position);
    // Compared as int because QCOMPARE wants both sides of one type, and an 8-bit value could be
    // printed as a character.
    QCOMPARE(int(typeCode), code);
    QCOMPARE(heatingKind(typeCode, std::uint8_t(electricCode)), kind);
}

void TestPricing::heating_data()
{
    QTest::addColumn<HeatingSelection>("selection");
    QTest::addColumn<QStringList>("expected");

    for (const scenarios::HeatingScenario& example : scenarios::heatings) {
        const scenarios::HeatingPick& pick = example.pick;
        // The examples carry no heating type of their own; they are priced as electric, the type
        // whose count, power and switching matter.
        QTest::newRow(example.name) << HeatingSelection{HeatingKind::Electric, pick.count, pick.power, pick.switching}
                                    << amounts(example.amounts);
    }
    // clang-format off
    QTest::newRow("flat ignores the heater controls") << HeatingSelection{HeatingKind::Flat, 6, 8, 1}
                                << amounts(HeatingPrices{zl(0), zl(0), zl(50)});
    // An electric selection does not include the flat 50 zł, so with a count like 0 the subtotal
    // is 0 as well.
    QTest::newRow("negative prices like 0") << HeatingSelection{HeatingKind::Electric, -2, 3, 1}
                                << amounts(HeatingPrices{zl(0), zl(0), zl(0)});
    // clang-format on
}

void TestPricing::heating()
{
    QFETCH(HeatingSelection, selection);
    QFETCH(QStringList, expected);
    QCOMPARE(differences(amounts(priceHeating(selection, staleHeating, builtIn)), expected), QStringList());
}

void TestPricing::heatingKeepsPreviousWithoutSelection_data()
{
    QTest::addColumn<HeatingSelection>("selection");
    QTest::addColumn<HeatingPrices>("expected");

    // clang-format off
    // The stale amounts are 11, 22 and 33 zł.
    QTest::newRow("no heating type") << HeatingSelection{HeatingKind::NoneSelected, 2, 3, 0}
                                << HeatingPrices{zl(11), zl(22), zl(33)};
    // Both parts of electric heating need the heater power, so without it nothing is recomputed
    // and the three stale amounts come back.
    QTest::newRow("no heater power") << HeatingSelection{HeatingKind::Electric, 2, -1, 0}
                                << HeatingPrices{zl(11), zl(22), zl(33)};
    QTest::newRow("heater power past the table") << HeatingSelection{HeatingKind::Electric, 2, 9, 1}
                                << HeatingPrices{zl(11), zl(22), zl(33)};
    // Protection does not depend on the switching and is recomputed: 253,84 + the kept 22 = 275,84
    // zł.
    QTest::newRow("no switching") << HeatingSelection{HeatingKind::Electric, 2, 3, -1}
                                << HeatingPrices{zl(253, 84), zl(22), zl(275, 84)};
    QTest::newRow("switching past the list") << HeatingSelection{HeatingKind::Electric, 2, 3, 2}
                                << HeatingPrices{zl(253, 84), zl(22), zl(275, 84)};
    // clang-format on
}

void TestPricing::heatingKeepsPreviousWithoutSelection()
{
    QFETCH(HeatingSelection, selection);
    QFETCH(HeatingPrices, expected);
    QCOMPARE(differences(priceHeating(selection, staleHeating, builtIn), expected), QStringList());
}

// The lists as they became known (the built-in one first where it is there), the day, the
// position of the list in force (-1: none) and each list's standing: in Force, Waiting,
// Expired, Superseded.
void TestPricing::listInForce_data()
{
    // The order of the lists matters: it gives the positions, it settles a tie between equal first
    // days, and the letters in the last column follow it.
    QTest::addColumn<QStringList>("lists");
    QTest::addColumn<QString>("day");
    QTest::addColumn<int>("inForce");
    QTest::addColumn<QString>("standings");

    // This local text hides the price list of the same name declared at the top; no prices are
    // used in this test.
    const QString builtIn = QStringLiteral("2000-01-01..");
    const QString from2027 = QStringLiteral("2027-01-01..");
    const QString firstHalf2027 = QStringLiteral("2027-01-01..2027-06-30");
    const QString fromJuly2027 = QStringLiteral("2027-07-01..");
    // clang-format off
    QTest::newRow("the day before a list's first day") << QStringList{builtIn, from2027} << "2026-12-31" << 0 << "FW";
    QTest::newRow("on its first day") << QStringList{builtIn, from2027} << "2027-01-01" << 1 << "SF";
    QTest::newRow("after its first day") << QStringList{builtIn, from2027} << "2030-05-17" << 1 << "SF";
    // The last day still belongs to the list. It is over only on the following day, as the next
    // row shows.
    QTest::newRow("on its last day") << QStringList{builtIn, firstHalf2027} << "2027-06-30" << 1 << "SF";
    // When the newer list expires, the open-ended built-in one is in force again, so being
    // superseded is not final.
    QTest::newRow("the day after its last day") << QStringList{builtIn, firstHalf2027} << "2027-07-01" << 0 << "FE";
    QTest::newRow("two lists, the later waiting") << QStringList{builtIn, from2027, fromJuly2027} << "2027-03-01" << 1 << "SFW";
    QTest::newRow("two lists, the later's day come") << QStringList{builtIn, from2027, fromJuly2027} << "2027-07-01" << 2 << "SSF";
    // On 2027-08-01 both later lists have begun. The one from July wins although it became known
    // earlier, because the later first day decides.
    QTest::newRow("the newest by date, not the last known") << QStringList{builtIn, fromJuly2027, from2027} << "2027-08-01" << 1 << "SFS";
    // Only when the first days are equal does the order of becoming known decide, in favour of the
    // later position.
    QTest::newRow("the same first day: the last known") << QStringList{builtIn, from2027, from2027} << "2027-01-01" << 2 << "SSF";
    QTest::newRow("no list holds yet") << QStringList{from2027} << "2026-12-31" << -1 << "W";
    // clang-format on
}

void TestPricing::listInForce()
{
    QFETCH(QStringList, lists);
    QFETCH(QString, day);
    QFETCH(int, inForce);
    QFETCH(QString, standings);

    const std::vector<Validity> validities = validitiesFrom(lists);
    const std::optional<std::size_t> found = positionInForce(validities, dateFrom(day));
    // An empty result becomes -1, which no real position can be, so the table can hold both cases
    // in one int column.
    QCOMPARE(found ? int(*found) : -1, inForce);
    QString shown;
    // positionInForce and standingOn are asked separately about the same lists and day, so a row
    // also checks that they agree: the F must stand at the position found.
    for (std::size_t position = 0; position < validities.size(); ++position)
        shown += QLatin1Char(standingLetter(standingOn(validities, position, dateFrom(day))));
    QCOMPARE(shown, standings);
}

// Runs the tests without creating an application object, which is enough because they need neither
// windows nor an event loop. The moc output included next must follow the class, since Q_OBJECT is
// used in this source file and the generated code needs the full definition.
QTEST_APPLESS_MAIN(TestPricing)
#include "test_pricing.moc"
