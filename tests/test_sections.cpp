// The price sections in the windows, driven as a user drives them: picks, typing, leaving
// a field, the AHU switch. Labels, the total and the stored subtotals after each change; the
// heating as the order reads it; a control looked up under a wrong name or kind.
#include "order/zamow_form.h"
#include "platform/rich_edit.h"
#include "support/message_capture.h"
#include "user_actions.h"
#include "window_fixture.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QToolButton>

namespace {

using pricing::Money;

QString price(const char* text)
{
    return QString::fromUtf8(text) + QStringLiteral(" zł");
}

void verifyTotalShown(windows::ConfigWindow* window)
{
    const pricing::PriceState& state = window->priceState();
    QCOMPARE(state.total_price, sumOfSubtotals(state));
    QCOMPARE(user::label(window, "suma_lab"), QString::fromStdString(pricing::priceLabelText(state.total_price)));
}

// Set in a child run of this program, which makes the faulty lookup it names and must stop there.
const char* const faultyLookupVariable = "SKARVEL_FAULTY_LOOKUP";

void makeFaultyLookup(const QByteArray& lookup)
{
    windows::Tchiller_form window;
    const QWidget* client = window.centralWidget();
    if (lookup == "misspelled")
        windows::findControl<QWidget>(client, "MEKcom2");
    else if (lookup == "other kind")
        windows::findControl<platform::SpinEdit>(client, "MEKcom1");
    else if (lookup == "label as a selection control")
        windows::connectChanges(&window, client, {"MEKcom1", "suma_lab"}, &windows::ConfigWindow::recompute_total);
    else
        windows::controlText(client, "suma_lab");
}

} // namespace

class SectionsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void compressorExample_data();
    void compressorExample();
    void softStartFallsBackToDirect_data();
    void softStartFallsBackToDirect();
    void typedCompressorCountCorrectedOnLeaving();
    void condenserInverter_data();
    void condenserInverter();
    void evaporatorSide_data();
    void evaporatorSide();
    void electricHeating_data();
    void electricHeating();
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
    void faultyControlLookupStops_data();
    void faultyControlLookupStops();
};

void SectionsTest::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Skarvel"));
    if (qEnvironmentVariableIsSet(faultyLookupVariable)) {
        makeFaultyLookup(qgetenv(faultyLookupVariable));
        QFAIL("the lookup went through");
    }
}

void SectionsTest::compressorExample_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<QString>("total");
    QTest::newRow("air-handling unit") << WindowKind::AirHandlingUnit << price("9082");
    QTest::newRow("cold store") << WindowKind::ColdStore << price("9082");
    QTest::newRow("chiller") << WindowKind::Chiller << price("9032");
}

void SectionsTest::compressorExample()
{
    QFETCH(WindowKind, kind);
    QFETCH(QString, total);
    auto window = makeWindow(kind);
    showActive(window.get());
    user::pick(window.get(), "MEKcom1", 7);
    user::typeInto(window.get(), "IKse1", "2");
    user::pick(window.get(), "RRKcom1", 1);
    user::pick(window.get(), "RZKcom1", 4);
    user::pick(window.get(), "SKLPcom1", 1);
    QCOMPARE(user::label(window.get(), "CSZ_lab1"), price("2890"));
    QCOMPARE(user::label(window.get(), "CRK_lab1"), price("2088"));
    QCOMPARE(user::label(window.get(), "CZK_lab1"), price("834"));
    QCOMPARE(user::label(window.get(), "CSKLP_lab1"), price("750"));
    QCOMPARE(window->priceState().compressor_subtotal, Money::fromZloty(6562));
    QCOMPARE(user::label(window.get(), "suma_lab"), total);
    verifyTotalShown(window.get());
}

void SectionsTest::softStartFallsBackToDirect_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<bool>("starterFirst");
    QTest::addColumn<int>("power");
    QTest::addColumn<QString>("starters");
    QTest::newRow("softstart picked for 75 kW") << WindowKind::AirHandlingUnit << false << 11 << price("1000,3");
    QTest::newRow("90 kW picked under softstart") << WindowKind::ColdStore << true << 12 << price("1410");
    QTest::newRow("chiller, 75 kW picked under softstart") << WindowKind::Chiller << true << 11 << price("1000,3");
}

void SectionsTest::softStartFallsBackToDirect()
{
    QFETCH(WindowKind, kind);
    QFETCH(bool, starterFirst);
    QFETCH(int, power);
    QFETCH(QString, starters);
    auto window = makeWindow(kind);
    showActive(window.get());
    support::MessageCapture notices;
    if (starterFirst) {
        user::pick(window.get(), "RRKcom1", 2);
        QCOMPARE(int(notices.messages().size()), 0);
        QCOMPARE(user::label(window.get(), "CRK_lab1"), price("500"));
    }
    user::pick(window.get(), "MEKcom1", power);
    if (!starterFirst)
        user::pick(window.get(), "RRKcom1", 2);
    QCOMPARE(int(notices.messages().size()), 1);
    QCOMPARE(notices.messages().constLast().caption, QStringLiteral("Skarvel"));
    QVERIFY(notices.messages().constLast().text.startsWith(
        QStringLiteral("W przypadku rozruchu kompresora typu SOFTSTART")));
    QCOMPARE(windows::controlText(window->centralWidget(), "RRKcom1"), QStringLiteral("Bezpośredni"));
    QCOMPARE(user::find<platform::DropDown>(window.get(), "RRKcom1")->selectedPosition(), 0);
    QCOMPARE(user::label(window.get(), "CRK_lab1"), starters);
    verifyTotalShown(window.get());
}

void SectionsTest::typedCompressorCountCorrectedOnLeaving()
{
    auto window = makeWindow(WindowKind::ColdStore);
    showActive(window.get());
    user::typeInto(window.get(), "IKse1", "5");
    QCOMPARE(user::label(window.get(), "CSZ_lab1"), price("0"));
    QCOMPARE(user::label(window.get(), "CRK_lab1"), price("516,75"));
    verifyTotalShown(window.get());
    user::leave(window.get(), "RRKcom1");
    QCOMPARE(windows::controlText(window->centralWidget(), "IKse1"), QStringLiteral("4"));
    QCOMPARE(user::label(window.get(), "CSZ_lab1"), price("3500"));
    QCOMPARE(user::label(window.get(), "CRK_lab1"), price("413,4"));
    verifyTotalShown(window.get());
}

void SectionsTest::condenserInverter_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<QString>("control");
    QTest::addColumn<Money>("subtotal");
    QTest::newRow("air-handling unit") << WindowKind::AirHandlingUnit << price("12000") << Money::fromZloty(12844);
    QTest::newRow("cold store") << WindowKind::ColdStore << price("12000") << Money::fromZloty(12844);
    QTest::newRow("chiller") << WindowKind::Chiller << price("3000") << Money::fromZloty(3844);
}

void SectionsTest::condenserInverter()
{
    QFETCH(WindowKind, kind);
    QFETCH(QString, control);
    QFETCH(Money, subtotal);
    auto window = makeWindow(kind);
    showActive(window.get());
    user::pick(window.get(), "MEWScom", 3);
    user::typeInto(window.get(), "IWed", "4");
    user::pick(window.get(), "SWScom", 2);
    QCOMPARE(user::label(window.get(), "cen_sty_lab"), price("480"));
    QCOMPARE(user::label(window.get(), "cen_zab_lab"), price("364"));
    QCOMPARE(user::label(window.get(), "cen_ste_lab"), control);
    QCOMPARE(window->priceState().condenser_subtotal, subtotal);
    verifyTotalShown(window.get());
}

void SectionsTest::evaporatorSide_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<QString>("firstCount");
    QTest::addColumn<QString>("secondCount");
    QTest::addColumn<int>("power");
    QTest::addColumn<int>("controller");
    QTest::addColumn<QStringList>("prices");
    QTest::addColumn<Money>("subtotal");
    // clang-format off
    QTest::newRow("AHU 2x2, 15 kW, IRDR") << WindowKind::AirHandlingUnit << "2" << "2" << 5 << 1
                                          << QStringList{price("920"), price("396"), price("600")}
                                          << Money::fromZloty(1916);
    QTest::newRow("AHU 2x1, 5,5kW, mAC") << WindowKind::AirHandlingUnit << "2" << "1" << 2 << 3
                                         << QStringList{price("192"), price("182"), price("1000")}
                                         << Money::fromZloty(1374);
    QTest::newRow("cold store 2x2, 11 kW, MASTERCEL") << WindowKind::ColdStore << "2" << "2" << 4 << 3
                                                      << QStringList{price("600"), price("364"), price("1000")}
                                                      << Money::fromZloty(1964);
    QTest::newRow("cold store 1x2, 4kW, IR") << WindowKind::ColdStore << "1" << "2" << 1 << 2
                                             << QStringList{price("186"), price("138"), price("600")}
                                             << Money::fromZloty(924);
    QTest::newRow("chiller 2 pumps, 7,5 kW, Mchiller") << WindowKind::Chiller << "2" << "" << 3 << 1
                                                       << QStringList{price("240"), price("182"), price("1000")}
                                                       << Money::fromZloty(1422);
    QTest::newRow("chiller 1 pump, 15 kW, pCO") << WindowKind::Chiller << "1" << "" << 5 << 0
                                                << QStringList{price("230"), price("99"), price("2100")}
                                                << Money::fromZloty(2429);
    // clang-format on
}

void SectionsTest::evaporatorSide()
{
    QFETCH(WindowKind, kind);
    QFETCH(QString, firstCount);
    QFETCH(QString, secondCount);
    QFETCH(int, power);
    QFETCH(int, controller);
    QFETCH(QStringList, prices);
    QFETCH(Money, subtotal);
    auto window = makeWindow(kind);
    showActive(window.get());
    const bool chiller = kind == WindowKind::Chiller;
    user::typeInto(window.get(), chiller ? "IPP_se" : "IP_se", firstCount);
    if (!chiller)
        user::typeInto(window.get(), "IWCK_se", secondCount);
    user::pick(window.get(), chiller ? "MEPP_com" : "MEWC_com", power);
    user::pick(window.get(), "SC_com", controller);
    QCOMPARE(user::label(window.get(), "cen_sty_lab2"), prices[0]);
    QCOMPARE(user::label(window.get(), "cen_zab_lab2"), prices[1]);
    QCOMPARE(user::label(window.get(), "cen_ste_lab2"), prices[2]);
    QCOMPARE(window->priceState().evaporator_subtotal, subtotal);
    verifyTotalShown(window.get());
}

void SectionsTest::electricHeating_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<int>("power");
    QTest::addColumn<QString>("heaters");
    QTest::addColumn<int>("switching");
    QTest::addColumn<QStringList>("prices");
    QTest::addColumn<int>("heatingType");
    QTest::newRow("AHU 3kW x1 Stycznik") << WindowKind::AirHandlingUnit << 0 << "1" << 0
                                         << QStringList{price("184,35"), price("93,35"), price("91")} << 2;
    QTest::newRow("cold store 7,5 kW x2 Stycznik")
        << WindowKind::ColdStore << 3 << "2" << 0 << QStringList{price("493,84"), price("253,84"), price("240")} << 1;
    QTest::newRow("AHU 30kW x6 Pulser") << WindowKind::AirHandlingUnit << 8 << "6" << 1
                                        << QStringList{price("13200"), price("1800"), price("11400")} << 2;
}

void SectionsTest::electricHeating()
{
    QFETCH(WindowKind, kind);
    QFETCH(int, power);
    QFETCH(QString, heaters);
    QFETCH(int, switching);
    QFETCH(QStringList, prices);
    QFETCH(int, heatingType);
    auto window = makeWindow(kind);
    showActive(window.get());
    QVERIFY(!user::find<QWidget>(window.get(), "MEG_com")->isEnabled());
    user::pick(window.get(), "RGT_com", heatingType);
    for (const char* name : {"MEG_com", "IG_se", "RZG_com"})
        QVERIFY(user::find<QWidget>(window.get(), name)->isEnabled());
    user::pick(window.get(), "MEG_com", power);
    user::typeInto(window.get(), "IG_se", heaters);
    user::pick(window.get(), "RZG_com", switching);
    QCOMPARE(user::label(window.get(), "cen_gt_lab"), prices[0]);
    QCOMPARE(user::label(window.get(), "cen_zab_lab3"), prices[1]);
    QCOMPARE(user::label(window.get(), "cen_zg_lab"), prices[2]);
    verifyTotalShown(window.get());

    // Back to a flat type: 50 zł, parts 0 zł, heater controls locked but keeping their picks.
    user::pick(window.get(), "RGT_com", 0);
    QCOMPARE(user::label(window.get(), "cen_gt_lab"), price("50"));
    QCOMPARE(user::label(window.get(), "cen_zg_lab"), price("0"));
    QVERIFY(!user::find<QWidget>(window.get(), "MEG_com")->isEnabled());
    user::pick(window.get(), "RGT_com", heatingType);
    QCOMPARE(user::label(window.get(), "cen_gt_lab"), prices[0]);
    verifyTotalShown(window.get());
}

void SectionsTest::ahuSwitchRoundTrip()
{
    windows::TForm1 window;
    showActive(&window);
    user::pick(&window, "RGT_com", 2);
    QCOMPARE(user::label(&window, "cen_gt_lab"), price("184,35"));
    user::pick(&window, "centrala_com", 1);
    QCOMPARE(user::label(&window, "suma_lab"), price("1363,35"));
    for (const char* name : {"IP_se", "IWCK_se", "MEWC_com", "SC_com", "RGT_com", "MEG_com", "IG_se", "RZG_com"})
        QVERIFY2(!user::find<QWidget>(&window, name)->isEnabled(), name);
    for (const char* name :
         {"cen_sty_lab2", "cen_zab_lab2", "cen_ste_lab2", "cen_gt_lab", "cen_zab_lab3", "cen_zg_lab"})
        QVERIFY2(user::find<QLabel>(&window, name)->isHidden(), name);
    verifyTotalShown(&window);

    user::pick(&window, "centrala_com", 0);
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

void SectionsTest::ahuSwitchOffTwice()
{
    windows::TForm1 window;
    showActive(&window);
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

void SectionsTest::defrostShareStaysWhenCompressorsChange()
{
    windows::Tmroznia_form window;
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

void SectionsTest::windowsKeepTheirOwnTotals()
{
    windows::TForm1 ahu;
    windows::Tmroznia_form coldStore;
    windows::Tchiller_form chiller;
    showActive(&coldStore);
    user::pick(&coldStore, "MEKcom1", 12);
    user::pick(&coldStore, "SWScom", 1);
    QCOMPARE(user::label(&ahu, "suma_lab"), price("3673,35"));
    QCOMPARE(user::label(&chiller, "suma_lab"), price("3623,35"));
    QVERIFY(user::label(&coldStore, "suma_lab") != price("3673,35"));
}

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
    windows::TForm1 window;
    showActive(&window);
    QStringList before;
    for (const QString& name : keptLabels)
        before << user::label(&window, name.toLatin1().constData());
    user::typeInto(&window, list.toLatin1().constData(), QStringLiteral("x5 kW ąę{}"));
    QCOMPARE(user::find<platform::DropDown>(&window, list.toLatin1().constData())->selectedPosition(), -1);
    for (int i = 0; i < keptLabels.size(); ++i)
        QCOMPARE(user::label(&window, keptLabels[i].toLatin1().constData()), before[i]);
    verifyTotalShown(&window);
    if (list == QStringLiteral("RGT_com"))
        QCOMPARE(window.heatingType(), std::uint8_t{255});
}

void SectionsTest::randomUserActionsKeepTheTotal_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::newRow("air-handling unit") << WindowKind::AirHandlingUnit;
    QTest::newRow("cold store") << WindowKind::ColdStore;
    QTest::newRow("chiller") << WindowKind::Chiller;
}

void SectionsTest::randomUserActionsKeepTheTotal()
{
    QFETCH(WindowKind, kind);
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    auto window = makeWindow(kind);
    showActive(window.get());
    support::MessageCapture notices;
    QList<platform::DropDown*> lists = window->findChildren<platform::DropDown*>();
    QList<platform::SpinEdit*> boxes = window->findChildren<platform::SpinEdit*>();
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
            if (control->isEnabled() && user::editorOf(control))
                user::typeInto(control, typed[random.bounded(typed.size())]);
        } else if (action == 2) {
            platform::SpinEdit* box = boxes[random.bounded(boxes.size())];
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
    const QStringList shared{"MEKcom1", "RRKcom1", "SKLPcom1", "MEWScom", "SWScom"};
    const QList<std::pair<WindowKind, QStringList>> editableLists{
        {WindowKind::AirHandlingUnit, shared + QStringList{"centrala_com", "MEWC_com", "SC_com", "RGT_com"}},
        {WindowKind::ColdStore, shared + QStringList{"MEWC_com", "SC_com", "RGT_com"}},
        {WindowKind::Chiller, shared + QStringList{"MEPP_com", "SC_com"}},
    };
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
    QVERIFY(QDir().mkpath(QStringLiteral("temp")));
    support::MessageCapture messages;
    order::Tzamow_form wizard;
    windows::WindowHost host;
    host.orderWindow = [&wizard] { return &wizard; };
    auto window = makeWindow(kind, host);
    showActive(window.get());
    auto* dropDown = user::find<platform::DropDown>(window.get(), list.toLatin1().constData());
    user::pick(dropDown, 1);
    // The closed popup leaves no active window offscreen, where no window manager gives it back.
    showActive(window.get());
    const QString item = dropDown->text();
    const QString total = user::label(window.get(), "suma_lab");

    user::typeInto(dropDown, QStringLiteral("100 kW 200 A"));
    if (ordered)
        QTest::mouseClick(user::find<QToolButton>(window.get(), "zamow_tb"), Qt::LeftButton);
    else
        QTest::keyClick(dropDown, Qt::Key_Tab);

    QCOMPARE(dropDown->text(), item);
    QCOMPARE(dropDown->selectedPosition(), 1);
    QCOMPARE(user::label(window.get(), "suma_lab"), total);
    verifyTotalShown(window.get());
    if (!ordered) {
        QVERIFY(!dropDown->hasFocus());
        return;
    }
    const QStringList summary = user::find<platform::RichEdit>(&wizard, "zamowienie")->lines();
    QVERIFY2(!summary.join(u'\n').contains(QStringLiteral("200 A")), qPrintable(summary.join(u'\n')));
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
    QFETCH(WindowKind, kind);
    QFETCH(int, heatingType);
    QFETCH(QString, heaterPower);
    QVERIFY(QDir().mkpath(QStringLiteral("temp")));
    support::MessageCapture messages;
    order::Tzamow_form wizard;
    windows::WindowHost host;
    host.orderWindow = [&wizard] { return &wizard; };
    auto window = makeWindow(kind, host);
    showActive(window.get());
    user::pick(window.get(), "RGT_com", heatingType);
    QTest::mouseClick(user::find<QToolButton>(window.get(), "zamow_tb"), Qt::LeftButton);
    const QStringList summary = user::find<platform::RichEdit>(&wizard, "zamowienie")->lines();
    QVERIFY2(summary.contains(QString::fromUtf8("Moc elektryczna grzałek:").leftJustified(40) + heaterPower),
             qPrintable(summary.join(u'\n')));
    QCOMPARE(messages.texts(), QStringList());
}

// A control looked up under a wrong name, or as a kind it is not, stops the program with its
// name in every build, the checked ones and the default optimised one alike.
void SectionsTest::faultyControlLookupStops_data()
{
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<QString>("name");
    // clang-format off
    QTest::newRow("misspelled") << "misspelled" << "MEKcom2";
    QTest::newRow("other kind") << "other kind" << "MEKcom1";
    QTest::newRow("label as a selection control") << "label as a selection control" << "suma_lab";
    QTest::newRow("text of a label") << "text of a label" << "suma_lab";
    // clang-format on
}

void SectionsTest::faultyControlLookupStops()
{
    QFETCH(QString, lookup);
    QFETCH(QString, name);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(faultyLookupVariable), lookup);
    // The stop is expected: no debugger for a stack trace.
    environment.insert(QStringLiteral("QTEST_DISABLE_STACK_DUMP"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("faultyControlLookupStops")});
    QVERIFY(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAll());
    QVERIFY2(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0, qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("\"%1\"").arg(name)), qPrintable(output));
    QVERIFY2(!output.contains(QStringLiteral("the lookup went through")), qPrintable(output));
}

QTEST_MAIN(SectionsTest)
#include "test_sections.moc"
