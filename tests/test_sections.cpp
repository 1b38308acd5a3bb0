// The price sections in the windows, driven as a user drives them: picks, typing, leaving
// a field, the AHU switch. Labels, the total and the stored subtotals after each change (the
// price examples of price_scenarios.h, which the rule tests check too); the heating as the order
// reads it.
#include "doubled_price_list.h"
#include "platform/controls/rich_edit.h"
#include "price_scenarios.h"
#include "support/checked.h"
#include "support/message_capture.h"
#include "user_actions.h"
#include "window_fixture.h"
#include "wizard/order_wizard.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QToolButton>

#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace {

using pricing::Money;

// The expected label text: the number as the label writes it, decimal comma included, with the
// currency added, so price("184,35") gives "184,35 zł". Labels are compared as text, so trailing
// zeros matter: 3807,70 has to be given as "3807,7".
QString price(const char* text)
{
    return QString::fromUtf8(text) + QStringLiteral(" zł");
}

// A stored amount as plain text without the currency, in the form in which the examples write
// their subtotals. It lets one example string serve both for a label, through price(), and for a
// value in PriceState.
QString amount(Money money)
{
    return QString::fromStdString(pricing::moneyText(money));
}

// Checks the total twice: the stored total against a fresh sum of the stored subtotals, then the
// label against the stored total. A failing QCOMPARE returns from this helper only, so a caller
// with more checks to follow carries on unless it tests for the failure itself.
void verifyTotalShown(windows::ConfigWindow* window)
{
    const pricing::PriceState& state = window->priceState();
    QCOMPARE(state.total_price, sumOfSubtotals(state));
    QCOMPARE(user::label(window, "suma_lab"), QString::fromStdString(pricing::priceLabelText(state.total_price)));
}

// "Elektryczne" in the window's heating type list.
int electricHeatingPosition(WindowKind kind)
{
    // The air-handling unit's list has one more flat type ahead of electric heating, which moves
    // it from position 1 to 2. The chiller has no heating list, so callers must not use the 1
    // returned for it.
    return kind == WindowKind::AirHandlingUnit ? 2 : 1;
}

// Finds an example by its exact name, so a test can use one particular row of the table. The array
// is taken by reference to keep its size, and the result refers into that array, not to a copy.
template <std::size_t size, typename Scenario>
const Scenario& scenarioNamed(const Scenario (&scenarios)[size], const char* name)
{
    for (const Scenario& scenario : scenarios) {
        if (qstrcmp(scenario.name, name) == 0)
            return scenario;
    }
    // Ends the whole test program, not just the current test: a renamed example is an error in the
    // test data, and there would be no scenario to return.
    qFatal("no price example \"%s\"", name);
}

// Each example picks the lists first and types the count last, so that a count out of range is
// priced as typed, before leaving the field corrects it.
void pickCompressors(QWidget* window, const scenarios::CompressorPick& pick)
{
    // The power goes before the starter, so an example with a soft start that its power does not
    // offer falls back when the starter is picked. The opposite order is covered by
    // softStartFallsBackToDirect.
    user::pick(window, "MEKcom1", pick.power);
    user::pick(window, "RRKcom1", pick.starter);
    user::pick(window, "RZKcom1", pick.protection);
    user::pick(window, "SKLPcom1", pick.lpControl);
    user::typeInto(window, "IKse1", QString::number(pick.count));
}

// Covers the four labels of the compressor section and the stored subtotal. The labels carry the
// currency and the subtotal does not, hence price() for the former and amount() for the latter.
void verifyCompressorPrices(windows::ConfigWindow* window, const scenarios::CompressorAmounts& amounts)
{
    QCOMPARE(user::label(window, "CSZ_lab1"), price(amounts.cabinet));
    QCOMPARE(user::label(window, "CRK_lab1"), price(amounts.starters));
    QCOMPARE(user::label(window, "CZK_lab1"), price(amounts.protection));
    QCOMPARE(user::label(window, "CSKLP_lab1"), price(amounts.lpControl));
    QCOMPARE(amount(window->priceState().compressor_subtotal), QString::fromUtf8(amounts.subtotal));
}

// A section's change leaves the other sections' subtotals as they were.
void verifyOtherSubtotalsKept(const pricing::PriceState& before, const pricing::PriceState& after,
                              Money pricing::PriceState::*changed)
{
    // Walks the subtotals through pointers to members, so the caller names the section it changed
    // by passing its member, and only that one is skipped. A new section's subtotal has to be
    // added to this list, or changes leaking into it go unnoticed.
    for (Money pricing::PriceState::*subtotal :
         {&pricing::PriceState::compressor_subtotal, &pricing::PriceState::condenser_subtotal,
          &pricing::PriceState::evaporator_subtotal, &pricing::PriceState::heating_subtotal}) {
        if (subtotal != changed)
            QCOMPARE(after.*subtotal, before.*subtotal);
    }
}

// The amount of a price label's text ("103,35 zł") twice over, as its label shows it.
QString doubledPriceText(const QString& label)
{
    // Parses the label back into money instead of doubling text. "103,35 zł" loses its three last
    // characters, splits into "103" and "35", and the fraction is padded to "3500", since a złoty
    // is 10000 units: 1033500 units, doubled to 2067000, shown as "206,7 zł". A label without a
    // comma has no second part, and the empty default pads to "0000".
    QStringList parts = label.chopped(QStringLiteral(" zł").size()).split(u',');
    const qint64 units =
        parts[0].toLongLong() * Money::unitsPerZloty + parts.value(1).leftJustified(4, u'0').toLongLong();
    return QString::fromStdString(pricing::priceLabelText(Money::fromUnits(units).times(2)));
}

} // namespace

// Qt Test runs the private slots in the order declared here and calls a test once for each row
// that the slot of the same name ending in _data adds. A test that is defined but not declared as
// a private slot does not run. The tests build their own windows, so no prices carry over from one
// row to the next.
class SectionsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void compressorExamples_data();
    void compressorExamples();
    void softStartFallsBackToDirect_data();
    void softStartFallsBackToDirect();
    void typedCompressorCountCorrectedOnLeaving();
    void condenserExamples_data();
    void condenserExamples();
    void evaporatorExamples_data();
    void evaporatorExamples();
    void electricHeatingExamples_data();
    void electricHeatingExamples();
    void secondPriceListPricesEverySection_data();
    void secondPriceListPricesEverySection();
    void ahuSwitchRoundTrip();
    void ahuSwitchOffTwice();
    void defrostShareStaysWhenCompressorsChange();
    void windowsKeepTheirOwnTotals();
    void typedListTextKeepsPricesConsistent_data();
    void typedListTextKeepsPricesConsistent();
    void randomUserActionsKeepTheTotal_data();
    void randomUserActionsKeepTheTotal();
    void typedNonItemIsNeitherPricedNorOrdered_data();
    void typedNonItemIsNeitherPricedNorOrdered();
    void orderDescribesTheHeating_data();
    void orderDescribesTheHeating();
    void typedCountIsSettledBeforeTheOrder_data();
    void typedCountIsSettledBeforeTheOrder();
};

void SectionsTest::initTestCase()
{
    // Runs once before the tests. softStartFallsBackToDirect expects this name as the caption of
    // the notice it captures.
    QCoreApplication::setApplicationName(QStringLiteral("Skarvel"));
}

// The rows carry only an index into the example table, so the scenario types need no registration
// with Qt's meta-type system. The example's name becomes the row's name, which is what a failure
// reports and what selects a single row on the command line.
void SectionsTest::compressorExamples_data()
{
    QTest::addColumn<int>("example");
    for (int i = 0; i < int(std::size(scenarios::compressors)); ++i)
        QTest::newRow(scenarios::compressors[i].name) << i;
}

// Plays one example from a fresh window: the state is stored before the first pick, so the
// comparison of the other subtotals spans all five inputs and not just the last one.
void SectionsTest::compressorExamples()
{
    QFETCH(int, example);
    const scenarios::CompressorScenario& scenario = scenarios::compressors[example];
    auto window = makeWindow(scenario.window);
    showActive(window.get());
    support::MessageCapture notices;
    const pricing::PriceState before = window->priceState();
    pickCompressors(window.get(), scenario.pick);
    CHECKED(verifyCompressorPrices(window.get(), scenario.amounts));
    // Compares the exact number, so the test fails on a missing notice, on a repeated one, and on
    // a notice for an example whose starter should stay as picked.
    QCOMPARE(int(notices.messages().size()), scenario.starterSetBackToDirect ? 1 : 0);
    CHECKED(verifyOtherSubtotalsKept(before, window->priceState(), &pricing::PriceState::compressor_subtotal));
    verifyTotalShown(window.get());
}

// Soft start picked for a power that has it only to order, whichever of the two is picked first:
// the user is told, the starter list shows "Bezpośredni" again, and the starters are priced so.
void SectionsTest::softStartFallsBackToDirect_data()
{
    QTest::addColumn<int>("example");
    QTest::addColumn<bool>("starterFirst");
    // Only examples marked as falling back are used, each giving two rows, one for either order of
    // picking the power and the starter.
    for (int i = 0; i < int(std::size(scenarios::compressors)); ++i) {
        if (!scenarios::compressors[i].starterSetBackToDirect)
            continue;
        for (const bool starterFirst : {false, true}) {
            QTest::addRow("%s, %s", scenarios::compressors[i].name,
                          starterFirst ? "soft start picked first" : "power picked first")
                << i << starterFirst;
        }
    }
}

void SectionsTest::softStartFallsBackToDirect()
{
    QFETCH(int, example);
    QFETCH(bool, starterFirst);
    const scenarios::CompressorScenario& scenario = scenarios::compressors[example];
    auto window = makeWindow(scenario.window);
    showActive(window.get());
    support::MessageCapture notices;
    // The count, protection and LP control are set first, unlike in pickCompressors, so that
    // whichever of power and starter comes last is the action that has to cause the fallback.
    user::typeInto(window.get(), "IKse1", QString::number(scenario.pick.count));
    user::pick(window.get(), "RZKcom1", scenario.pick.protection);
    user::pick(window.get(), "SKLPcom1", scenario.pick.lpControl);
    if (starterFirst) {
        // "4,0 kW 8 A", still picked, has soft start.
        user::pick(window.get(), "RRKcom1", scenario.pick.starter);
        // The soft start alone must not raise the notice while the power still offers it. Without
        // this check, a notice given too early would be counted as the one expected after the
        // power is picked.
        QCOMPARE(int(notices.messages().size()), 0);
    }
    user::pick(window.get(), "MEKcom1", scenario.pick.power);
    if (!starterFirst)
        user::pick(window.get(), "RRKcom1", scenario.pick.starter);
    // One notice in either order. Setting the starter list back is itself a change of that list,
    // and it must not raise a second one.
    QCOMPARE(int(notices.messages().size()), 1);
    QCOMPARE(notices.messages().constLast().caption, QStringLiteral("Skarvel"));
    QVERIFY(notices.messages().constLast().text.startsWith(
        QStringLiteral("W przypadku rozruchu kompresora typu SOFTSTART")));
    QCOMPARE(user::controlText(window.get(), "RRKcom1"), QStringLiteral("Bezpośredni"));
    // The starter list accepts typed text, so the right words in the field do not prove that an
    // item is selected. Position 0 shows that the list really stands on "Bezpośredni".
    QCOMPARE(user::find<platform::DropDown>(window.get(), "RRKcom1")->selectedPosition(), 0);
    CHECKED(verifyCompressorPrices(window.get(), scenario.amounts));
    verifyTotalShown(window.get());
}

// A count typed beyond the spin box's range is priced as typed, and as corrected once the user
// leaves the field.
void SectionsTest::typedCompressorCountCorrectedOnLeaving()
{
    // The two examples have to agree in window and in every pick but the count, because the second
    // one is never picked: its prices are expected from the first one's controls once the count
    // has changed. The box takes at most 4, so the 5 is priced as 5 while typed and becomes 4 on
    // leaving.
    const scenarios::CompressorScenario& typed =
        scenarioNamed(scenarios::compressors, "typed 5: no cabinet, five of the rest");
    const scenarios::CompressorScenario& corrected =
        scenarioNamed(scenarios::compressors, "4,0 kW, 4 compressors, thermal");
    auto window = makeWindow(typed.window);
    showActive(window.get());
    pickCompressors(window.get(), typed.pick);
    CHECKED(verifyCompressorPrices(window.get(), typed.amounts));
    verifyTotalShown(window.get());
    // The closed popups leave no active window offscreen, where no window manager gives it back.
    showActive(window.get());
    // The named control is the one that takes the focus. Losing the focus is what makes the count
    // box correct its text and the section price again.
    user::leave(window.get(), "RRKcom1");
    QCOMPARE(user::controlText(window.get(), "IKse1"), QString::number(corrected.pick.count));
    CHECKED(verifyCompressorPrices(window.get(), corrected.amounts));
    verifyTotalShown(window.get());
}

void SectionsTest::condenserExamples_data()
{
    QTest::addColumn<int>("example");
    for (int i = 0; i < int(std::size(scenarios::condensers)); ++i)
        QTest::newRow(scenarios::condensers[i].name) << i;
}

// Follows the pattern of compressorExamples for the condenser: lists first, count last, then three
// labels, the stored subtotal, the untouched sections and the total.
void SectionsTest::condenserExamples()
{
    QFETCH(int, example);
    const scenarios::CondenserScenario& scenario = scenarios::condensers[example];
    auto window = makeWindow(scenario.window);
    showActive(window.get());
    const pricing::PriceState before = window->priceState();
    user::pick(window.get(), "MEWScom", scenario.pick.power);
    user::pick(window.get(), "SWScom", scenario.pick.control);
    user::typeInto(window.get(), "IWed", QString::number(scenario.pick.count));
    QCOMPARE(user::label(window.get(), "cen_sty_lab"), price(scenario.amounts.contactors));
    QCOMPARE(user::label(window.get(), "cen_zab_lab"), price(scenario.amounts.protection));
    QCOMPARE(user::label(window.get(), "cen_ste_lab"), price(scenario.amounts.fanControl));
    QCOMPARE(amount(window->priceState().condenser_subtotal), QString::fromUtf8(scenario.amounts.subtotal));
    CHECKED(verifyOtherSubtotalsKept(before, window->priceState(), &pricing::PriceState::condenser_subtotal));
    verifyTotalShown(window.get());
}

void SectionsTest::evaporatorExamples_data()
{
    QTest::addColumn<int>("example");
    for (int i = 0; i < int(std::size(scenarios::evaporators)); ++i)
        QTest::newRow(scenarios::evaporators[i].name) << i;
}

void SectionsTest::evaporatorExamples()
{
    QFETCH(int, example);
    const scenarios::EvaporatorScenario& scenario = scenarios::evaporators[example];
    const scenarios::EvaporatorPick& pick = scenario.pick;
    auto window = makeWindow(scenario.window);
    showActive(window.get());
    const pricing::PriceState before = window->priceState();
    // The chiller's evaporator section has pumps where the others have fans, so its power list and
    // count box go by other names and it has no box for fans per evaporator. The price labels have
    // the same names in all windows, which lets the checks below serve both cases.
    const bool chiller = scenario.window == WindowKind::Chiller;
    user::pick(window.get(), chiller ? "MEPP_com" : "MEWC_com", pick.power);
    user::pick(window.get(), "SC_com", pick.controller);
    if (!chiller)
        user::typeInto(window.get(), "IWCK_se", QString::number(pick.fansPerEvaporator));
    user::typeInto(window.get(), chiller ? "IPP_se" : "IP_se", QString::number(pick.count));
    QCOMPARE(user::label(window.get(), "cen_sty_lab2"), price(scenario.amounts.contactors));
    QCOMPARE(user::label(window.get(), "cen_zab_lab2"), price(scenario.amounts.protection));
    QCOMPARE(user::label(window.get(), "cen_ste_lab2"), price(scenario.amounts.controller));
    QCOMPARE(amount(window->priceState().evaporator_subtotal), QString::fromUtf8(scenario.amounts.subtotal));
    CHECKED(verifyOtherSubtotalsKept(before, window->priceState(), &pricing::PriceState::evaporator_subtotal));
    verifyTotalShown(window.get());
}

void SectionsTest::electricHeatingExamples_data()
{
    QTest::addColumn<int>("example");
    for (int i = 0; i < int(std::size(scenarios::heatings)); ++i)
        QTest::newRow(scenarios::heatings[i].name) << i;
}

// Goes through the heating section in three stages: heater controls locked under the initial flat
// type, unlocked and priced under electric heating, then a round trip through a flat type. The
// examples can only name windows that have a heating list, so not the chiller.
void SectionsTest::electricHeatingExamples()
{
    QFETCH(int, example);
    const scenarios::HeatingScenario& scenario = scenarios::heatings[example];
    auto window = makeWindow(scenario.window);
    showActive(window.get());
    const pricing::PriceState before = window->priceState();
    QVERIFY(!user::find<QWidget>(window.get(), "MEG_com")->isEnabled());
    const int electric = electricHeatingPosition(scenario.window);
    user::pick(window.get(), "RGT_com", electric);
    for (const char* name : {"MEG_com", "IG_se", "RZG_com"})
        QVERIFY(user::find<QWidget>(window.get(), name)->isEnabled());
    user::pick(window.get(), "MEG_com", scenario.pick.power);
    user::pick(window.get(), "RZG_com", scenario.pick.switching);
    user::typeInto(window.get(), "IG_se", QString::number(scenario.pick.count));
    // This label shows the whole heating subtotal, while the two below it show parts of it. That
    // is why the same expected string is compared with the label here and with the stored subtotal
    // further down.
    QCOMPARE(user::label(window.get(), "cen_gt_lab"), price(scenario.amounts.subtotal));
    QCOMPARE(user::label(window.get(), "cen_zab_lab3"), price(scenario.amounts.protection));
    QCOMPARE(user::label(window.get(), "cen_zg_lab"), price(scenario.amounts.switching));
    QCOMPARE(amount(window->priceState().heating_subtotal), QString::fromUtf8(scenario.amounts.subtotal));
    CHECKED(verifyOtherSubtotalsKept(before, window->priceState(), &pricing::PriceState::heating_subtotal));
    verifyTotalShown(window.get());

    // Back to a flat type: 50 zł, parts 0 zł, heater controls locked but keeping their picks,
    // which price the same as before once electric heating is picked again.
    showActive(window.get());
    // Leaving the count box settles a count typed out of range before the prices are noted.
    // Otherwise the prices noted could belong to the typed count, and those after the round trip
    // to the corrected one.
    user::leave(window.get(), "RGT_com");
    const QStringList electricPrices{user::label(window.get(), "cen_gt_lab"), user::label(window.get(), "cen_zab_lab3"),
                                     user::label(window.get(), "cen_zg_lab")};
    // Position 0 is a flat type in both windows that have this list.
    user::pick(window.get(), "RGT_com", 0);
    QCOMPARE(user::label(window.get(), "cen_gt_lab"), price("50"));
    QCOMPARE(user::label(window.get(), "cen_zg_lab"), price("0"));
    QVERIFY(!user::find<QWidget>(window.get(), "MEG_com")->isEnabled());
    user::pick(window.get(), "RGT_com", electric);
    const QStringList pricesAgain{user::label(window.get(), "cen_gt_lab"), user::label(window.get(), "cen_zab_lab3"),
                                  user::label(window.get(), "cen_zg_lab")};
    QCOMPARE(pricesAgain, electricPrices);
    verifyTotalShown(window.get());
}

void SectionsTest::secondPriceListPricesEverySection_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::newRow("air-handling unit") << WindowKind::AirHandlingUnit;
    QTest::newRow("cold store") << WindowKind::ColdStore;
    QTest::newRow("chiller") << WindowKind::Chiller;
}

// Given a list with every amount doubled, each section prices again at once from the controls as
// they stand, and every label shows twice its amount; the next change prices from it too.
void SectionsTest::secondPriceListPricesEverySection()
{
    QFETCH(WindowKind, kind);
    const auto window = makeWindow(kind);
    // Thermal protection, an inverter and electric heating: no label left at 0 zł.
    user::pick(window.get(), "RZKcom1", 1);
    user::pick(window.get(), "SWScom", 2);
    std::vector<const char*> labels{"CSZ_lab1",     "CRK_lab1",     "CZK_lab1",    "CSKLP_lab1",
                                    "cen_sty_lab",  "cen_zab_lab",  "cen_ste_lab", "cen_sty_lab2",
                                    "cen_zab_lab2", "cen_ste_lab2", "suma_lab"};
    // The chiller has neither the heating list nor its labels, and looking for them there would
    // fail. For the other windows the labels are added only after electric heating is picked, so
    // that the parts have prices too.
    if (kind != WindowKind::Chiller) {
        user::pick(window.get(), "RGT_com", electricHeatingPosition(kind));
        labels.insert(labels.end(), {"cen_gt_lab", "cen_zab_lab3", "cen_zg_lab"});
    }
    QStringList before;
    for (const char* label : labels) {
        before << user::label(window.get(), label);
        // A label at zero would stay equal to its double even if its section were never priced
        // again, so each starting amount has to be something else.
        QVERIFY2(before.last() != QStringLiteral("0 zł"), label);
    }

    // Nothing is picked between this call and the comparison below, so the new label texts can
    // only come from the window pricing its sections again by itself.
    window->setPriceList(std::make_shared<const pricing::PriceList>(doubledPriceList()));
    QCOMPARE(window->priceList().name, std::string("Cennik podwójny"));
    for (std::size_t i = 0; i < labels.size(); ++i)
        QCOMPARE(user::label(window.get(), labels[i]), doubledPriceText(before[qsizetype(i)]));
    verifyTotalShown(window.get());

    user::pick(window.get(), "MEKcom1", 7);
    QCOMPARE(user::label(window.get(), "CSZ_lab1"), price("3400"));
    verifyTotalShown(window.get());
}

void SectionsTest::ahuSwitchRoundTrip()
{
    // The totals can be followed by hand. With electric heating it is 3807,7, of which 184,35 is
    // heating; the evaporator section adds 2260, so switching both off leaves 1363,35. A flat type
    // at 50 in place of the 184,35 gives the 3673,35 checked last.
    windows::AirHandlingUnitWindow window;
    showActive(&window);
    user::pick(&window, "RGT_com", 2);
    QCOMPARE(user::label(&window, "cen_gt_lab"), price("184,35"));
    user::pick(&window, "centrala_com", 1);
    QCOMPARE(user::label(&window, "suma_lab"), price("1363,35"));
    for (const char* name : {"IP_se", "IWCK_se", "MEWC_com", "SC_com", "RGT_com", "MEG_com", "IG_se", "RZG_com"})
        QVERIFY2(!user::find<QWidget>(&window, name)->isEnabled(), name);
    // isHidden() asks whether the label itself was hidden, whereas isVisible() would also turn
    // false because of a hidden parent and could pass for the wrong reason.
    for (const char* name :
         {"cen_sty_lab2", "cen_zab_lab2", "cen_ste_lab2", "cen_gt_lab", "cen_zab_lab3", "cen_zg_lab"})
        QVERIFY2(user::find<QLabel>(&window, name)->isHidden(), name);
    verifyTotalShown(&window);

    user::pick(&window, "centrala_com", 0);
    // The amount is in units of a ten-thousandth of a złoty: 1843500 is 184,35 zł. It has to come
    // back exactly, although the section counted for nothing while it was switched off.
    QCOMPARE(window.priceState().heating_subtotal, Money::fromUnits(1843500));
    QCOMPARE(user::label(&window, "suma_lab"), price("3807,7"));
    for (const char* name : {"IP_se", "MEWC_com", "RGT_com", "MEG_com", "IG_se", "RZG_com"})
        QVERIFY2(user::find<QWidget>(&window, name)->isEnabled(), name);
    QVERIFY(!user::find<QLabel>(&window, "cen_gt_lab")->isHidden());
    QCOMPARE(user::label(&window, "cen_gt_lab"), price("184,35"));

    // With a flat heating type the heater controls stay locked after "TAK".
    user::pick(&window, "RGT_com", 1);
    user::pick(&window, "centrala_com", 1);
    user::pick(&window, "centrala_com", 0);
    QVERIFY(user::find<QWidget>(&window, "RGT_com")->isEnabled());
    QVERIFY(!user::find<QWidget>(&window, "MEG_com")->isEnabled());
    QCOMPARE(user::label(&window, "suma_lab"), price("3673,35"));
}

// Picks each position of the switch twice in a row. A second "off" must not put the zero in place
// of the evaporator amount that is to come back, and a second "on" must not add that amount again.
void SectionsTest::ahuSwitchOffTwice()
{
    windows::AirHandlingUnitWindow window;
    showActive(&window);
    // Two evaporators rather than the initial count, so that a return to the window's starting
    // price would not pass for a return of the user's own.
    user::typeInto(&window, "IP_se", "2");
    const Money evaporator = window.priceState().evaporator_subtotal;
    user::pick(&window, "centrala_com", 1);
    user::pick(&window, "centrala_com", 1);
    QCOMPARE(window.priceState().evaporator_subtotal, Money());
    user::pick(&window, "centrala_com", 0);
    QCOMPARE(window.priceState().evaporator_subtotal, evaporator);
    user::pick(&window, "centrala_com", 0);
    QCOMPARE(window.priceState().evaporator_subtotal, evaporator);
    verifyTotalShown(&window);
}

// Changes only the compressor count while electric heating is picked. The heating subtotal must
// stand still, and the total must move by exactly the difference in the compressor subtotal;
// comparing units keeps this in whole numbers, with no rounding.
void SectionsTest::defrostShareStaysWhenCompressorsChange()
{
    windows::ColdStoreWindow window;
    showActive(&window);
    user::pick(&window, "RGT_com", 1);
    const pricing::PriceState before = window.priceState();
    user::typeInto(&window, "IKse1", "3");
    const pricing::PriceState after = window.priceState();
    QCOMPARE(after.heating_subtotal, before.heating_subtotal);
    QCOMPARE(after.total_price.units() - before.total_price.units(),
             after.compressor_subtotal.units() - before.compressor_subtotal.units());
    verifyTotalShown(&window);
}

// Keeps three windows alive at once and changes one. The others must still show their starting
// totals, which they would not if the price state were shared between windows. The two differ by
// 50 zł, the flat heating that the chiller does not have.
void SectionsTest::windowsKeepTheirOwnTotals()
{
    windows::AirHandlingUnitWindow ahu;
    windows::ColdStoreWindow coldStore;
    windows::ChillerWindow chiller;
    showActive(&coldStore);
    user::pick(&coldStore, "MEKcom1", 12);
    user::pick(&coldStore, "SWScom", 1);
    QCOMPARE(user::label(&ahu, "suma_lab"), price("3673,35"));
    QCOMPARE(user::label(&chiller, "suma_lab"), price("3623,35"));
    // The changed window must not show the air-handling unit's starting total.
    QVERIFY(user::label(&coldStore, "suma_lab") != price("3673,35"));
}

// Each row pairs a list that takes typed text with the labels whose prices depend on it. Those
// labels must keep their last amounts while the text is no item.
void SectionsTest::typedListTextKeepsPricesConsistent_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("keptLabels");
    QTest::newRow("compressor power") << "MEKcom1" << QStringList{"CSZ_lab1", "CRK_lab1"};
    QTest::newRow("starter") << "RRKcom1" << QStringList{"CRK_lab1"};
    QTest::newRow("LP control") << "SKLPcom1" << QStringList{"CSKLP_lab1"};
    QTest::newRow("condenser power") << "MEWScom" << QStringList{"cen_sty_lab", "cen_zab_lab"};
    QTest::newRow("fan control") << "SWScom" << QStringList{"cen_ste_lab"};
    QTest::newRow("AHU fan power") << "MEWC_com" << QStringList{"cen_sty_lab2", "cen_zab_lab2"};
    QTest::newRow("AHU controller") << "SC_com" << QStringList{"cen_ste_lab2"};
    QTest::newRow("heating type") << "RGT_com" << QStringList{"cen_gt_lab", "cen_zg_lab", "cen_zab_lab3"};
}

void SectionsTest::typedListTextKeepsPricesConsistent()
{
    QFETCH(QString, list);
    QFETCH(QStringList, keptLabels);
    windows::AirHandlingUnitWindow window;
    showActive(&window);
    QStringList before;
    for (const QString& name : keptLabels)
        before << user::label(&window, name.toLatin1().constData());
    // The text begins like no item, yet contains a number and a unit, letters outside ASCII and
    // braces, so taking a price from part of it would show. The focus stays in the field, so the
    // text is not yet replaced by the last picked item, and the selected position is -1.
    user::typeInto(&window, list.toLatin1().constData(), QStringLiteral("x5 kW ąę{}"));
    QCOMPARE(user::find<platform::DropDown>(&window, list.toLatin1().constData())->selectedPosition(), -1);
    for (int i = 0; i < keptLabels.size(); ++i)
        QCOMPARE(user::label(&window, keptLabels[i].toLatin1().constData()), before[i]);
    verifyTotalShown(&window);
    // 255 is the heating code for a text that matches no heating type, outside the positions the
    // list can have.
    if (list == QStringLiteral("RGT_com"))
        QCOMPARE(window.heatingCode(), std::uint8_t{255});
}

void SectionsTest::randomUserActionsKeepTheTotal_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::newRow("air-handling unit") << WindowKind::AirHandlingUnit;
    QTest::newRow("cold store") << WindowKind::ColdStore;
    QTest::newRow("chiller") << WindowKind::Chiller;
}

// Runs 1500 random actions on one window and checks after each that the stored total is the sum of
// the subtotals and that the label shows it. It knows nothing of the right prices; the examples
// check those.
void SectionsTest::randomUserActionsKeepTheTotal()
{
    QFETCH(WindowKind, kind);
    // A new seed for each run, reported on failure. To replay a failure, put the reported number
    // here; the same actions follow as long as the window's controls, the typed texts and the
    // order of the random calls are unchanged.
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    auto window = makeWindow(kind);
    showActive(window.get());
    support::MessageCapture notices;
    QList<platform::DropDown*> lists = window->findChildren<platform::DropDown*>();
    QList<platform::SpinEdit*> boxes = window->findChildren<platform::SpinEdit*>();
    // Covers an empty field, counts in and out of range, signs with and without a number, a number
    // too large for 32 bits, a decimal comma, text after a digit, and letters and braces that mean
    // something to encodings or rich text.
    const QStringList typed{"",   "0",           "1",   "2",   "4",   "9",         "-",    "-3",     "+5",
                            "12", "99999999999", "1,5", "abc", "3kW", "Softstart", "żółć", "{\\rtf}"};
    for (int step = 0; step < 1500; ++step) {
        const int action = random.bounded(4);
        if (action == 0) {
            platform::DropDown* list = lists[random.bounded(lists.size())];
            if (list->isEnabled())
                user::pick(list, random.bounded(list->count()));
        } else if (action == 1) {
            QWidget* control = random.bounded(2) ? static_cast<QWidget*>(lists[random.bounded(lists.size())])
                                                 : boxes[random.bounded(boxes.size())];
            // editorOf() gives null for a list that can only be picked from, and disabled controls
            // are passed over as a user could not reach them. The step then does nothing, but the
            // check at its end still runs.
            if (control->isEnabled() && user::editorOf(control))
                user::typeInto(control, typed[random.bounded(typed.size())]);
        } else if (action == 2) {
            platform::SpinEdit* box = boxes[random.bounded(boxes.size())];
            // Moving the focus takes it from the control typed into before, which is how a text
            // left half finished gets corrected in the course of the run.
            if (box->isEnabled())
                user::focus(box);
        } else {
            platform::SpinEdit* box = boxes[random.bounded(boxes.size())];
            if (box->isEnabled()) {
                user::focus(box);
                QTest::keyClick(box, random.bounded(2) ? Qt::Key_Up : Qt::Key_Down);
            }
        }
        const pricing::PriceState& state = window->priceState();
        // Compared by hand instead of through verifyTotalShown, because the failure has to name
        // the step and the seed; without them a random failure could not be repeated.
        if (state.total_price != sumOfSubtotals(state)
            || user::label(window.get(), "suma_lab")
                   != QString::fromStdString(pricing::priceLabelText(state.total_price)))
            QFAIL(qPrintable(QStringLiteral("total out of step after action %1, seed %2").arg(step).arg(seed)));
    }
}

// The order summary reads the heating type as the window prices it: the heater controls' texts
// for electric heating, dashes for a flat-price type.
void SectionsTest::typedNonItemIsNeitherPricedNorOrdered_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("ordered");
    // Only lists that accept typed text belong here; these five are in all three windows. With the
    // lists added below, the windows have 9, 8 and 7, and two ways of finishing each make 48 rows.
    const QStringList shared{"MEKcom1", "RRKcom1", "SKLPcom1", "MEWScom", "SWScom"};
    const QList<std::pair<WindowKind, QStringList>> editableLists{
        {WindowKind::AirHandlingUnit, shared + QStringList{"centrala_com", "MEWC_com", "SC_com", "RGT_com"}},
        {WindowKind::ColdStore, shared + QStringList{"MEWC_com", "SC_com", "RGT_com"}},
        {WindowKind::Chiller, shared + QStringList{"MEPP_com", "SC_com"}},
    };
    // Indexed by the value of WindowKind, so the names must stay in the order of that enumeration.
    const char* const kindNames[] = {"air-handling unit", "cold store", "chiller"};
    for (const auto& [kind, lists] : editableLists) {
        for (const QString& list : lists) {
            for (bool ordered : {false, true}) {
                QTest::addRow("%s %s, %s", kindNames[int(kind)], qPrintable(list),
                              ordered ? "ordered while typing" : "Tab")
                    << kind << list << ordered;
            }
        }
    }
}

// A text that is none of a list's items reaches neither the price nor the order: Tab, or the
// order button pressed while the list still has the focus, shows the picked item again, and
// the total and the summary are those of that item.
void SectionsTest::typedNonItemIsNeitherPricedNorOrdered()
{
    QFETCH(WindowKind, kind);
    QFETCH(QString, list);
    QFETCH(bool, ordered);
    // The path is relative to the working directory. mkpath() also succeeds when the directory
    // exists, so the rows can run in any order and again.
    QVERIFY(QDir().mkpath(QStringLiteral("temp")));
    support::MessageCapture messages;
    wizard::OrderWizard wizard;
    windows::WindowHost host;
    // The callback holds a reference to the wizard, so the wizard must outlive the window. It does
    // because it is declared first and so is destroyed last.
    host.orderWindow = [&wizard] { return &wizard; };
    auto window = makeWindow(kind, host);
    showActive(window.get());
    auto* dropDown = user::find<platform::DropDown>(window.get(), list.toLatin1().constData());
    user::pick(dropDown, 1);
    // The closed popup leaves no active window offscreen, where no window manager gives it back.
    showActive(window.get());
    const QString item = dropDown->text();
    const QString total = user::label(window.get(), "suma_lab");

    // Written like a real power item, but with values that can be looked for: any trace of "200 A"
    // in the summary would show that the typed text got through.
    user::typeInto(dropDown, QStringLiteral("100 kW 200 A"));
    if (ordered)
        QTest::mouseClick(user::find<QToolButton>(window.get(), "zamow_tb"), Qt::LeftButton);
    else
        QTest::keyClick(dropDown, Qt::Key_Tab);

    QCOMPARE(dropDown->text(), item);
    QCOMPARE(dropDown->selectedPosition(), 1);
    QCOMPARE(user::label(window.get(), "suma_lab"), total);
    verifyTotalShown(window.get());
    // After Tab nothing was ordered, so there is no summary to read; what remains to check is that
    // the focus has really moved on.
    if (!ordered) {
        QVERIFY(!dropDown->hasFocus());
        return;
    }
    const QStringList summary = user::find<platform::RichEdit>(&wizard, "zamowienie")->lines();
    QVERIFY2(!summary.join(u'\n').contains(QStringLiteral("200 A")), qPrintable(summary.join(u'\n')));
    // QStringList::contains() compares whole lines, so the summary must carry exactly the total
    // that the window showed before the typing.
    QVERIFY(summary.contains(QStringLiteral(" Cena orientacyjna (netto): ") + total));
    QCOMPARE(messages.texts(), QStringList());
}

void SectionsTest::orderDescribesTheHeating_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<int>("heatingType");
    QTest::addColumn<QString>("heaterPower");
    QTest::newRow("AHU electric") << WindowKind::AirHandlingUnit << 2 << "3kW";
    QTest::newRow("AHU hot gas") << WindowKind::AirHandlingUnit << 1 << " -";
    QTest::newRow("cold store electric") << WindowKind::ColdStore << 1 << "3kW";
    QTest::newRow("cold store hot gas") << WindowKind::ColdStore << 0 << " -";
}

void SectionsTest::orderDescribesTheHeating()
{
    // A flat heating type is expected to give " -" for the heater power, even though the locked
    // power list still holds an item; only electric heating puts that item's text in the order.
    QFETCH(WindowKind, kind);
    QFETCH(int, heatingType);
    QFETCH(QString, heaterPower);
    QVERIFY(QDir().mkpath(QStringLiteral("temp")));
    support::MessageCapture messages;
    wizard::OrderWizard wizard;
    windows::WindowHost host;
    host.orderWindow = [&wizard] { return &wizard; };
    auto window = makeWindow(kind, host);
    showActive(window.get());
    user::pick(window.get(), "RGT_com", heatingType);
    QTest::mouseClick(user::find<QToolButton>(window.get(), "zamow_tb"), Qt::LeftButton);
    const QStringList summary = user::find<platform::RichEdit>(&wizard, "zamowienie")->lines();
    // A summary line is the caption padded to 40 characters and then the value. This caption has
    // 24 characters, so 16 spaces follow. It is converted from UTF-8 first so that "ł" counts as
    // one character; counted in bytes, the value would stand one place off.
    QVERIFY2(summary.contains(QString::fromUtf8("Moc elektryczna grzałek:").leftJustified(40) + heaterPower),
             qPrintable(summary.join(u'\n')));
    QCOMPARE(messages.texts(), QStringList());
}

namespace {

enum class OrderWay { ToolButton, MenuCommand, Keyboard };

// One count box with what the order test needs for it: its object name, the caption of its line in
// the summary, and its upper limit. The lower limit is 1 for all of them, so it is not stored.
struct CountBox {
    const char* name;
    const char* summaryCaption;
    int maximum;
    const char* above; // the shortest text above the range that the box takes
};

// Orders as the user does while the focus stays in the box: none of the ways takes it.
void orderFrom(QMainWindow* window, OrderWay way)
{
    // The checks in here end only this function when they fail, not the test that called it.
    switch (way) {
    case OrderWay::ToolButton:
        QTest::mouseClick(user::find<QToolButton>(window, "zamow_tb"), Qt::LeftButton);
        break;
    case OrderWay::MenuCommand: {
        QMenu* fileMenu = window->menuBar()->actions().constFirst()->menu();
        // popup() returns at once, where exec() would wait for the menu to close and the click
        // below would never be sent. The click then goes to the middle of the command's rectangle,
        // in the menu's own coordinates.
        fileMenu->popup(window->mapToGlobal(QPoint(0, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(fileMenu));
        auto* command = user::find<QAction>(window, "Zamw1");
        QTest::mouseClick(fileMenu, Qt::LeftButton, {}, fileMenu->actionGeometry(command).center());
        break;
    }
    case OrderWay::Keyboard:
        // Alt+P opens "Plik" with "Zamów..." highlighted; Enter takes it.
        QTest::keyClick(window, Qt::Key_P, Qt::AltModifier);
        // Waits for the menu, because the Enter key has to be sent to the popup and there is none
        // until it has opened.
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
        break;
    }
    // Lets events still queued by the click or key be handled before the caller reads the summary.
    QApplication::processEvents();
}

} // namespace

// Needed to use the type as a test data column. The macro specializes a Qt template, so it has to
// stand outside the unnamed namespace and before the first use of the column.
Q_DECLARE_METATYPE(OrderWay)

void SectionsTest::typedCountIsSettledBeforeTheOrder_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("summaryCaption");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("settled");
    QTest::addColumn<OrderWay>("way");
    // The captions must match the summary letter for letter, including the space before the colon
    // in one of the fans' captions below, because whole lines are compared.
    const CountBox shared[] = {{"IKse1", "Ilość kompresorów:", 4, "9"},
                               {"IWed", "Ilość wentylatorów skraplacza:", 8, "9"}};
    const CountBox fans[] = {{"IP_se", "Ilość parowników:", 2, "9"},
                             {"IWCK_se", "Ilość wentylatorów parownika :", 2, "99"},
                             {"IG_se", "Ilość grzałek:", 6, "99"}};
    const CountBox pumps[] = {{"IPP_se", "Ilość pomp parownika:", 2, "99"}};
    const struct {
        WindowKind kind;
        const char* name;
        std::vector<CountBox> boxes;
    } windowBoxes[] = {
        {WindowKind::AirHandlingUnit, "air-handling unit", {shared[0], shared[1], fans[0], fans[1], fans[2]}},
        {WindowKind::ColdStore, "cold store", {shared[0], shared[1], fans[0], fans[1], fans[2]}},
        {WindowKind::Chiller, "chiller", {shared[0], shared[1], pumps[0]}},
    };
    const std::pair<OrderWay, const char*> ways[] = {
        {OrderWay::ToolButton, "tool button"}, {OrderWay::MenuCommand, "menu"}, {OrderWay::Keyboard, "Alt+P Enter"}};
    // Combines 13 boxes, five typed texts and three ways of ordering into 195 rows. A text above
    // the range settles at the maximum, for instance "9" in IKse1 at 4; zero, an empty field, a
    // lone minus and a letter all settle at 1.
    for (const auto& window : windowBoxes) {
        for (const CountBox& box : window.boxes) {
            const std::pair<QString, QString> typings[] = {
                {QString::fromLatin1(box.above), QString::number(box.maximum)},
                {QStringLiteral("0"), QStringLiteral("1")},
                {QString(), QStringLiteral("1")},
                {QStringLiteral("-"), QStringLiteral("1")},
                {QStringLiteral("x"), QStringLiteral("1")}};
            for (const auto& [typed, settled] : typings) {
                for (const auto& [way, wayName] : ways) {
                    QTest::addRow("%s %s \"%s\" %s", window.name, box.name, qPrintable(typed), wayName)
                        << window.kind << QString::fromLatin1(box.name) << QString::fromUtf8(box.summaryCaption)
                        << typed << settled << way;
                }
            }
        }
    }
}

// Ordered while a count box still holds what the user typed, out of range or no number: the
// box first shows the count it stands for, and the window, the summary and the total all carry
// that count, priced as if typed and left.
void SectionsTest::typedCountIsSettledBeforeTheOrder()
{
    QFETCH(WindowKind, kind);
    QFETCH(QString, box);
    QFETCH(QString, summaryCaption);
    QFETCH(QString, typed);
    QFETCH(QString, settled);
    QFETCH(OrderWay, way);
    QVERIFY(QDir().mkpath(QStringLiteral("temp")));
    support::MessageCapture messages;
    const QByteArray boxName = box.toLatin1();

    // The same count typed and left in a window of its own gives the price to expect.
    auto reference = makeWindow(kind);
    showActive(reference.get());
    // The heater count box is locked until electric heating is picked, so nothing could be typed
    // into it before. The same pick is made in the window under test, or the two totals would not
    // be comparable.
    if (box == QLatin1String("IG_se"))
        user::pick(reference.get(), "RGT_com", electricHeatingPosition(kind));
    showActive(reference.get());
    user::typeInto(reference.get(), boxName.constData(), settled);
    user::leave(reference.get(), "MEKcom1");
    const QString expectedTotal = user::label(reference.get(), "suma_lab");
    // Closed so that it cannot hold the focus or the active state that the next window needs for
    // typing and shortcuts. Its total has been read by then.
    reference->close();

    wizard::OrderWizard wizard;
    windows::WindowHost host;
    host.orderWindow = [&wizard] { return &wizard; };
    auto window = makeWindow(kind, host);
    showActive(window.get());
    if (box == QLatin1String("IG_se"))
        user::pick(window.get(), "RGT_com", electricHeatingPosition(kind));
    showActive(window.get());
    auto* countBox = user::find<platform::SpinEdit>(window.get(), boxName.constData());
    user::typeInto(countBox, typed);
    // Makes sure the box has not been left yet. If it had, its text would already be corrected,
    // and the test would no longer show that ordering itself settles the count.
    QVERIFY(countBox->hasFocus());
    orderFrom(window.get(), way);

    // The box, the summary line, the window's total and the price in the summary are checked
    // separately, since each could still carry the typed count when the others have moved on to
    // the settled one.
    QCOMPARE(countBox->text(), settled);
    const QStringList summary = user::find<platform::RichEdit>(&wizard, "zamowienie")->lines();
    QVERIFY2(summary.contains(summaryCaption.leftJustified(40) + settled), qPrintable(summary.join(u'\n')));
    verifyTotalShown(window.get());
    QCOMPARE(user::label(window.get(), "suma_lab"), expectedTotal);
    QVERIFY(summary.contains(QStringLiteral(" Cena orientacyjna (netto): ") + expectedTotal));
    QCOMPARE(messages.texts(), QStringList());
}

// Supplies main() with an application object, which the windows need. The generated code is
// included below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(SectionsTest)
#include "test_sections.moc"
