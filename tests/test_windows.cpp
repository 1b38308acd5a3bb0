// The configuration windows' frame: initial state, controls, price panel toggle, closing; the price
// list in force and "Cenniki...".
#include "doubled_price_list.h"
#include "platform/desktop/file_dialogs.h"
#include "price_lists/local_price_list_keeper.h"
#include "price_lists/price_list_file.h"
#include "price_lists/price_list_registry.h"
#include "settings/salesperson.h"
#include "support/checked.h"
#include "support/desktop_session.h"
#include "support/file_bytes.h"
#include "support/message_capture.h"
#include "support/shown_texts.h"
#include "user_actions.h"
#include "window_fixture.h"

#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// Gives an empty text when no widget has the focus, so a Tab walk that loses the focus shows up as
// a failed comparison and not as a crash on a null pointer.
QString focusedControl()
{
    const QWidget* widget = QApplication::focusWidget();
    return widget ? widget->objectName() : QString();
}

// Whether the icon, drawn at the size of the picture in the file, is that picture.
bool drawsPicture(const QIcon& icon, const QString& file)
{
    // QImage counts pictures of different formats as different, so both sides are brought to RGB32
    // before they are compared.
    const QImage picture = QImage(file).convertToFormat(QImage::Format_RGB32);
    // An icon may hand out a smaller pixmap than asked for but does not enlarge its picture. An
    // icon that holds only the small menu picture therefore differs in size from a larger tool bar
    // picture and fails here.
    return icon.pixmap(picture.size()).toImage().convertToFormat(QImage::Format_RGB32) == picture;
}

// Guards the steps that save screenshots, so that on a platform other than xcb the tests run
// without them.
bool onDesktop()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// A price list file in the scratch folder: the doubled list under the name and first day given.
QString priceListFile(const QString& fileName, const char* name, pricing::Date validFrom)
{
    // Only the name and the first day are changed, so every file made here carries the same
    // prices. Two such lists are told apart by name or date, not by the total they give.
    pricing::PriceList list = doubledPriceList();
    list.name = name;
    list.validFrom = validFrom;
    const QString path = QDir::current().filePath(QStringLiteral("cenniki-producenta/") + fileName);
    QDir().mkpath(QFileInfo(path).path());
    // A failed write only warns, since QVERIFY contains a bare return and cannot stand in a
    // function that returns a value. The path is returned either way, and the test meets the
    // failure when it loads the file.
    if (!support::writeBytes(path, price_lists::priceListJson(list)))
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

// The program's lists on this computer, with a day the test sets, given to the windows.
struct PriceListsOfProgram {
    // Runs after the members are initialised: the keeper already knows its folder when the folder
    // is emptied. Emptying it before readKept() keeps lists loaded by an earlier test or data row
    // out of this one.
    PriceListsOfProgram()
    {
        QDir(folder).removeRecursively();
        registry.readKept();
    }

    // The host refers to this object through a raw pointer and a captured this, so the object must
    // outlive each window that gets the host. The tests declare it before the window for that
    // reason. The day is read at each call, so a later change of today reaches windows already
    // made.
    windows::WindowHost host()
    {
        windows::WindowHost host;
        host.priceLists = &registry;
        host.today = [this] { return today; };
        return host;
    }

    // Must stay above registry: members are initialised in the order of declaration, and the
    // keeper is built from this path.
    const QString folder = QDir::current().filePath(QStringLiteral("cenniki"));
    price_lists::PriceListRegistry registry{std::make_unique<price_lists::LocalPriceListKeeper>(folder)};
    // Lies between the first days the tests use: a list valid from 2026-12-01 is already in force,
    // one valid from 2027-01-01 still waits 14 days.
    QDate today{2026, 12, 18};
};

// The total that a window of the kind shows with the list.
QString totalWith(WindowKind kind, const QString& file)
{
    // Works out the expected total with a fresh window that is given the list directly, past the
    // registry and the dates. The file must hold a readable list, because the result is
    // dereferenced at once.
    auto window = makeWindow(kind);
    window->setPriceList(std::make_shared<const pricing::PriceList>(*price_lists::readPriceListFile(file).priceList));
    return user::label(window.get(), "suma_lab");
}

// The row must exist and have an item in each column, since item() gives null for a cell without
// one. The texts come in column order, so in the dialog of price lists last() is the standing
// ("Stan").
QStringList rowTexts(QTableWidget* list, int row)
{
    QStringList cells;
    for (int column = 0; column < list->columnCount(); ++column)
        cells << list->item(row, column)->text();
    return cells;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and runs a test function once
// for each row of the function with the same name and "_data". The class is declared in a source
// file, so the moc output has to be included at the end.
class WindowsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test. Without it Qt would use the name of the test executable as
    // the application name.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Skarvel")); }
    void initialLabels_data();
    void initialLabels();
    void windowProperties_data();
    void windowProperties();
    void controlsAtCreation_data();
    void controlsAtCreation();
    void toolBarAndMenu_data();
    void toolBarAndMenu();
    void settingsKeepTheSalesperson();
    void priceToggleSetsWidth_data();
    void priceToggleSetsWidth();
    void closingEndsProgram_data();
    void closingEndsProgram();
    void keyboardFocusOrder_data();
    void keyboardFocusOrder();
    void pricesWithTheListInForce_data();
    void pricesWithTheListInForce();
    void priceListsDialog();
};

void WindowsTest::initialLabels_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("texts");
    // Labels and texts are paired by position, so an entry added to one list needs its partner at
    // the same place in the other.
    const QStringList shared{"CSZ_lab1",    "CRK_lab1",    "CZK_lab1",     "CSKLP_lab1",   "cen_sty_lab",
                             "cen_zab_lab", "cen_ste_lab", "cen_sty_lab2", "cen_zab_lab2", "cen_ste_lab2"};
    const QStringList sharedTexts{"1000 zł", "103,35 zł", "0 zł",  "50 zł", "91 zł",
                                  "69 zł",   "50 zł",     "91 zł", "69 zł", "2100 zł"};
    // The chiller has none of these heating labels. The shared prices add up to 1000 + 103,35 + 0
    // + 50 + 91 + 69 + 50 + 91 + 69 + 2100 = 3623,35 zł, the chiller's total; the 50 zł here makes
    // it 3673,35 zł for the other two.
    const QStringList heating{"cen_gt_lab", "cen_zab_lab3", "cen_zg_lab", "suma_lab"};
    const QStringList heatingTexts{"50 zł", "0 zł", "0 zł", "3673,35 zł"};
    QTest::newRow("air-handling unit") << WindowKind::AirHandlingUnit << shared + heating << sharedTexts + heatingTexts;
    QTest::newRow("cold store") << WindowKind::ColdStore << shared + heating << sharedTexts + heatingTexts;
    QTest::newRow("chiller") << WindowKind::Chiller << shared + QStringList{"suma_lab"}
                             << sharedTexts + QStringList{"3623,35 zł"};
}

void WindowsTest::initialLabels()
{
    QFETCH(WindowKind, kind);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, texts);
    auto window = makeWindow(kind);
    for (int i = 0; i < labels.size(); ++i)
        QCOMPARE(user::label(window.get(), labels[i].toLatin1().constData()), texts[i]);
    // The labels are checked as text; this checks that the figure behind the total agrees with the
    // sum of the subtotals in the same price state.
    QCOMPARE(window->priceState().total_price, sumOfSubtotals(window->priceState()));
}

void WindowsTest::windowProperties_data()
{
    QTest::addColumn<WindowKind>("kind");
    // The text by which the user tells the window's plant: the evaporator row's.
    QTest::addColumn<QString>("plantText");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QSize>("clientSize");
    // clang-format off
    QTest::newRow("air-handling unit")
        << WindowKind::AirHandlingUnit << "Centrala klimatyzacyjna:" << "Form1" << QSize(397, 524);
    QTest::newRow("cold store")
        << WindowKind::ColdStore << "Parownik chłodniczy" << "mroznia_form" << QSize(398, 523);
    QTest::newRow("chiller")
        << WindowKind::Chiller << "Parownik wodny" << "chiller_form" << QSize(398, 393);
    // clang-format on
}

void WindowsTest::windowProperties()
{
    QFETCH(WindowKind, kind);
    QFETCH(QString, plantText);
    QFETCH(QString, objectName);
    QFETCH(QSize, clientSize);
    auto window = makeWindow(kind);
    window->show();
    // On failure the message lists all the texts found, parted by "|", to show which window came
    // up instead.
    QVERIFY2(support::shownTexts(window.get()).contains(plantText),
             qPrintable(support::shownTexts(window.get()).join(u'|')));
    QCOMPARE(window->objectName(), objectName);
    // The space at the end counts. The Wayland test tells this window from the start window,
    // titled "Skarvel", by that space alone.
    QCOMPARE(window->windowTitle(), QStringLiteral("Skarvel "));
    QCOMPARE(window->centralWidget()->size(), clientSize);
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    // Equal limits mean that the user cannot resize the window. The price toggle still changes its
    // width, so it has to move both limits together.
    QCOMPARE(window->minimumSize(), window->maximumSize());
}

// Each row takes one control of one kind of window. The three rows that expect a disabled control
// name the heater controls, which are also the ones left out of the Tab order in
// keyboardFocusOrder_data().
void WindowsTest::controlsAtCreation_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QRect>("geometry");
    // clang-format off
    QTest::newRow("power") << WindowKind::Chiller << "MEKcom1" << "4,0 kW 8 A" << true << QRect(192, 48, 200, 21);
    QTest::newRow("count") << WindowKind::ColdStore << "IKse1" << "1" << true << QRect(192, 72, 200, 22);
    QTest::newRow("protection") << WindowKind::AirHandlingUnit << "RZKcom1" << "Wewnętrzne w kompresorze" << true
                                << QRect(192, 120, 200, 21);
    QTest::newRow("fan control") << WindowKind::AirHandlingUnit << "SWScom" << "Prestostat" << true
                                 << QRect(248, 216, 145, 21);
    QTest::newRow("AHU switch") << WindowKind::AirHandlingUnit << "centrala_com" << "TAK" << true
                                << QRect(248, 256, 145, 21);
    QTest::newRow("heating") << WindowKind::AirHandlingUnit << "RGT_com" << "Wodne" << true << QRect(248, 392, 145, 21);
    QTest::newRow("defrost") << WindowKind::ColdStore << "RGT_com" << "Gorącym gazem" << true
                             << QRect(248, 392, 145, 21);
    QTest::newRow("heater power") << WindowKind::ColdStore << "MEG_com" << "3kW" << false << QRect(248, 416, 145, 21);
    QTest::newRow("heaters") << WindowKind::AirHandlingUnit << "IG_se" << "1" << false << QRect(248, 440, 145, 22);
    QTest::newRow("switching") << WindowKind::AirHandlingUnit << "RZG_com" << "Stycznik" << false
                               << QRect(248, 464, 145, 21);
    QTest::newRow("pump power") << WindowKind::Chiller << "MEPP_com" << "3kW" << true << QRect(248, 280, 145, 21);
    QTest::newRow("chiller controller") << WindowKind::Chiller << "SC_com" << "pCO" << true << QRect(192, 328, 201, 21);
    // clang-format on
}

void WindowsTest::controlsAtCreation()
{
    QFETCH(WindowKind, kind);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(QRect, geometry);
    auto window = makeWindow(kind);
    // Looked up as a plain QWidget because the rows name controls of different classes; its text
    // is read by name through controlText().
    auto* control = user::find<QWidget>(window.get(), name.toLatin1().constData());
    QCOMPARE(user::controlText(window.get(), name.toLatin1().constData()), text);
    QCOMPARE(control->isEnabled(), enabled);
    // Nothing is shown in this function, so position and size must be right as soon as
    // makeWindow() returns. They are relative to the control's parent.
    QCOMPARE(control->geometry(), geometry);
}

// The texts are compared letter for letter, small differences included: the air-handling unit's
// mail hint ends in two dots, the other two in three.
void WindowsTest::toolBarAndMenu_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<QString>("mailHint");
    QTest::addColumn<QString>("helpHint");
    QTest::addColumn<QString>("helpItem");
    QTest::addColumn<QString>("aboutItem");
    // clang-format off
    QTest::newRow("air-handling unit") << WindowKind::AirHandlingUnit << "Napisz do nas.." << "Pomoc..." << "Help"
                                       << "O firmie...";
    QTest::newRow("cold store") << WindowKind::ColdStore << "Napisz do nas..." << "Pomoc" << "Help.html..." << "About";
    QTest::newRow("chiller") << WindowKind::Chiller << "Napisz do nas..." << "Pomoc" << "Help.html..." << "About";
    // clang-format on
}

void WindowsTest::toolBarAndMenu()
{
    QFETCH(WindowKind, kind);
    QFETCH(QString, mailHint);
    QFETCH(QString, helpHint);
    QFETCH(QString, helpItem);
    QFETCH(QString, aboutItem);
    auto window = makeWindow(kind);
    QCOMPARE(user::find<QToolButton>(window.get(), "zamow_tb")->toolTip(), QStringLiteral("Złóż zamówienie..."));
    QCOMPARE(user::find<QToolButton>(window.get(), "pokaz_ceny_tb")->toolTip(), QStringLiteral("Pokaż ceny"));
    QCOMPARE(user::find<QToolButton>(window.get(), "mail_tb")->toolTip(), mailHint);
    QCOMPARE(user::find<QToolButton>(window.get(), "help_tb")->toolTip(), helpHint);
    QCOMPARE(user::find<QToolButton>(window.get(), "help_tb")->geometry().left(), 133);
    QCOMPARE(user::find<QAction>(window.get(), "Zamw1")->text(), QStringLiteral("Zamów..."));
    QCOMPARE(user::find<QAction>(window.get(), "Zamknij1")->text(), QStringLiteral("Zamknij"));
    const auto* history = user::find<QAction>(window.get(), "HistoriaZamowien1");
    QCOMPARE(history->text(), QStringLiteral("Historia zamówień..."));
    QCOMPARE(history->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
    // Compares the object names of the first menu in order, so an item that is added, dropped or
    // moved makes the test fail.
    QStringList fileMenu;
    for (const QAction* item : window->menuBar()->actions().constFirst()->menu()->actions())
        fileMenu << item->objectName();
    QCOMPARE(fileMenu, (QStringList{"Zamw1", "HistoriaZamowien1", "Ustawienia1", "Cenniki1", "N1", "Zamknij1"}));
    QCOMPARE(user::find<QAction>(window.get(), "Help1")->text(), helpItem);
    QCOMPARE(user::find<QAction>(window.get(), "Ofirmie1")->text(), aboutItem);
    QVERIFY(!user::find<QAction>(window.get(), "Help1")->icon().isNull());

    // A command of the menu and the tool bar shows the small picture in the menu and the larger
    // one on its button, the price toggle's among them after it has been switched.
    user::find<QToolButton>(window.get(), "pokaz_ceny_tb")->click();
    QVERIFY(drawsPicture(user::find<QAction>(window.get(), "Zamw1")->icon(), ":/menu/order.jpg"));
    QVERIFY(drawsPicture(user::find<QAction>(window.get(), "Help1")->icon(), ":/menu/help.jpg"));
    // The position in this array is also the number of the picture file, from 0.jpg for zamow_tb
    // to 3.jpg for mail_tb. It is not the Tab order, where mail_tb comes before help_tb.
    const char* const buttons[] = {"zamow_tb", "pokaz_ceny_tb", "help_tb", "mail_tb"};
    for (int picture = 0; picture < 4; ++picture) {
        const auto* button = user::find<QToolButton>(window.get(), buttons[picture]);
        QVERIFY2(drawsPicture(button->icon(), QStringLiteral(":/toolbar/%1.jpg").arg(picture)), buttons[picture]);
    }
}

void WindowsTest::priceToggleSetsWidth_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::newRow("air-handling unit") << WindowKind::AirHandlingUnit;
    QTest::newRow("cold store") << WindowKind::ColdStore;
    QTest::newRow("chiller") << WindowKind::Chiller;
}

void WindowsTest::priceToggleSetsWidth()
{
    QFETCH(WindowKind, kind);
    auto window = makeWindow(kind);
    showActive(window.get());
    auto* toggle = user::find<QToolButton>(window.get(), "pokaz_ceny_tb");
    // Taken before the first click, because switching the prices may change only the width.
    const int height = window->frameGeometry().height();
    QVERIFY(!toggle->isChecked());
    auto* lastPrice = user::find<QLabel>(window.get(), "cen_ste_lab2");
    // right() is the last pixel column the label covers, and the last visible column is width() -
    // 1. So right() >= width() means that the label is at least partly cut off, and right() <
    // width() further down means that it is wholly inside.
    QVERIFY(lastPrice->geometry().right() >= window->centralWidget()->width());

    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(toggle->isChecked());
    // The outer width, frame included, is the same for all three kinds although their client
    // widths differ by a pixel. It goes to 735 with the prices shown and back to 405 without them,
    // a step of 330.
    QCOMPARE(window->frameGeometry().width(), 735);
    QCOMPARE(window->frameGeometry().height(), height);
    QVERIFY(lastPrice->geometry().right() < window->centralWidget()->width());

    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(!toggle->isChecked());
    QCOMPARE(window->frameGeometry().width(), 405);
    QCOMPARE(window->frameGeometry().height(), height);
}

void WindowsTest::closingEndsProgram_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("close box, AHU") << WindowKind::AirHandlingUnit << false;
    QTest::newRow("Zamknij, cold store") << WindowKind::ColdStore << true;
    QTest::newRow("close box, chiller") << WindowKind::Chiller << false;
}

void WindowsTest::closingEndsProgram()
{
    QFETCH(WindowKind, kind);
    QFETCH(bool, byMenu);
    // Declared before the window, because the callback in the host holds a reference to it for as
    // long as the window lives.
    int mainWindowClosings = 0;
    windows::WindowHost host;
    host.closeMainWindow = [&] { ++mainWindowClosings; };
    auto window = makeWindow(kind, host);
    showActive(window.get());
    if (byMenu)
        user::find<QAction>(window.get(), "Zamknij1")->trigger();
    else
        window->close();
    // Exactly one call: closing must reach the main window, but not twice, whether it comes from
    // the menu or from the close box.
    QCOMPARE(mainWindowClosings, 1);
    QVERIFY(window->isHidden());
}

void WindowsTest::keyboardFocusOrder_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<QStringList>("order");
    // The order of the names is the expected Tab order. Each kind puts its own controls between
    // these shared ones and the tool buttons.
    const QStringList shared{"MEKcom1", "IKse1", "RRKcom1", "RZKcom1", "SKLPcom1", "MEWScom", "IWed", "SWScom"};
    const QStringList toolButtons{"zamow_tb", "pokaz_ceny_tb", "mail_tb", "help_tb"};
    // clang-format off
    // The heater controls are disabled at creation, so Tab passes them by.
    QTest::newRow("air-handling unit")
        << WindowKind::AirHandlingUnit
        << shared + QStringList{"MEWC_com", "IWCK_se", "IP_se", "centrala_com", "SC_com", "RGT_com"} + toolButtons;
    QTest::newRow("cold store")
        << WindowKind::ColdStore
        << shared + QStringList{"MEWC_com", "IWCK_se", "IP_se", "SC_com", "RGT_com"} + toolButtons;
    QTest::newRow("chiller")
        << WindowKind::Chiller
        << shared + QStringList{"IPP_se", "MEPP_com", "SC_com"} + toolButtons;
    // clang-format on
}

// The window opens with the focus in the first list; Tab walks the selection controls in their
// order, then the tool buttons, and comes round again. Enter presses a focused tool button.
void WindowsTest::keyboardFocusOrder()
{
    QFETCH(WindowKind, kind);
    QFETCH(QStringList, order);
    auto window = makeWindow(kind);
    showActive(window.get());
    // Starts with the control focused on opening and adds one name for each Tab. For the chiller
    // that is 8 + 3 + 4 = 15 controls, 15 Tabs and 16 names, the last being the first control
    // again.
    QStringList walked{focusedControl()};
    for (int i = 0; i < order.size(); ++i) {
        // The focus widget is asked for anew at each step, since the key must go to the control
        // that the previous Tab reached.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << focusedControl();
    }
    QCOMPARE(walked, order + QStringList{order.first()});

    auto* toggle = user::find<QToolButton>(window.get(), "pokaz_ceny_tb");
    toggle->setFocus(Qt::TabFocusReason);
    // Qt reports the main Enter key as Key_Return and the one on the number pad as Key_Enter. Both
    // have to press the button: the first switches the prices on, the second off again.
    QTest::keyClick(toggle, Qt::Key_Return);
    QVERIFY(toggle->isChecked());
    QTest::keyClick(toggle, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(!toggle->isChecked());
}

void WindowsTest::pricesWithTheListInForce_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::newRow("air-handling unit") << WindowKind::AirHandlingUnit;
    QTest::newRow("cold store") << WindowKind::ColdStore;
    QTest::newRow("chiller") << WindowKind::Chiller;
}

// The window names the list its prices come from. A list loaded with its day come prices the
// window at once; one that waits for its day takes over when the window is activated on that day.
void WindowsTest::pricesWithTheListInForce()
{
    QFETCH(WindowKind, kind);
    PriceListsOfProgram lists;
    // Both files are only written here; nothing is in the registry until load() is called below.
    const QString waiting = priceListFile(QStringLiteral("cennik-2027.json"), "Cennik 2027/1", {2027, 1, 1});
    const QString now = priceListFile(QStringLiteral("cennik-2026.json"), "Cennik 2026/2", {2026, 12, 1});
    auto window = makeWindow(kind, lists.host());
    showActive(window.get());
    // Kept to show later that the waiting list leaves the total alone and that the list in force
    // changes it.
    const QString builtInTotal = user::label(window.get(), "suma_lab");
    QCOMPARE(user::label(window.get(), "cennik_lab"), QStringLiteral("Cennik: Cennik podstawowy"));
    QVERIFY(user::find<QLabel>(window.get(), "cennik_lab")->isVisible());

    // An empty text from load() means that the list was accepted. Its day has not come, so label
    // and total must stay as they were.
    QCOMPARE(lists.registry.load(waiting), QString());
    QCOMPARE(user::label(window.get(), "cennik_lab"), QStringLiteral("Cennik: Cennik podstawowy"));
    QCOMPARE(user::label(window.get(), "suma_lab"), builtInTotal);

    // This list's day has passed, so the open window must change during load() itself, with no
    // activation or click in between.
    QCOMPARE(lists.registry.load(now), QString());
    QCOMPARE(user::label(window.get(), "cennik_lab"), QStringLiteral("Cennik: Cennik 2026/2"));
    QCOMPARE(user::label(window.get(), "suma_lab"), totalWith(kind, now));
    // Makes sure that the two price lists give different totals; otherwise the comparisons with
    // the total could not show which list was used.
    QVERIFY(user::label(window.get(), "suma_lab") != builtInTotal);

    // Midnight passes while another window is active.
    QWidget other;
    // The window has to lose its active state first, because only then does showing it again later
    // count as an activation.
    showActive(&other);
    lists.today = QDate(2027, 1, 1);
    // The new day alone changes nothing: the window still names the old list until it is
    // activated.
    QCOMPARE(user::label(window.get(), "cennik_lab"), QStringLiteral("Cennik: Cennik 2026/2"));
    showActive(window.get());
    QCOMPARE(user::label(window.get(), "cennik_lab"), QStringLiteral("Cennik: Cennik 2027/1"));
    QCOMPARE(QString::fromStdString(window->priceList().name), QStringLiteral("Cennik 2027/1"));
    // Both files carry the same doubled prices, so this total alone would not reveal the change of
    // list. The name checks above do that.
    QCOMPARE(user::label(window.get(), "suma_lab"), totalWith(kind, waiting));
    if (onDesktop()) {
        user::find<QToolButton>(window.get(), "pokaz_ceny_tb")->click();
        // The data tag becomes part of the file name, so that the three kinds do not overwrite
        // each other's picture.
        support::saveScreenshot(QStringLiteral("cennik-w-oknie-") + QLatin1String(QTest::currentDataTag()));
    }

    // A window made later starts with the list in force.
    QCOMPARE(QString::fromStdString(makeWindow(kind, lists.host())->priceList().name), QStringLiteral("Cennik 2027/1"));
}

// "Cenniki...": the lists with their dates, source and standing; a maker's file loaded by mouse, a
// refused one by keyboard (its message, nothing changed), a list removed after the question.
void WindowsTest::priceListsDialog()
{
    PriceListsOfProgram lists;
    auto window = makeWindow(WindowKind::AirHandlingUnit, lists.host());
    showActive(window.get());
    user::find<QToolButton>(window.get(), "pokaz_ceny_tb")->click();
    // trigger() has to return with the dialog still open, or the steps below would never be
    // reached. The dialog thus may not run an event loop of its own.
    user::find<QAction>(window.get(), "Cenniki1")->trigger();
    // This pointer and those to its table and buttons are used again after the dialog has been
    // closed and reopened. The window must therefore hide and reuse the dialog, not delete it on
    // closing.
    auto* dialog = user::find<QDialog>(window.get(), "Cenniki");
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Cenniki"));
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    auto* list = user::find<QTableWidget>(dialog, "lista_cennikow");
    auto* load = user::find<QPushButton>(dialog, "wczytaj_cennik_bt");
    auto* remove = user::find<QPushButton>(dialog, "usun_cennik_bt");
    QStringList headers;
    for (int column = 0; column < list->columnCount(); ++column)
        headers << list->horizontalHeaderItem(column)->text();
    QCOMPARE(headers, (QStringList{"Nazwa", "Obowiązuje od", "Obowiązuje do", "Źródło", "Stan"}));
    // Compared once more at the end, to show that removing the loaded list brings back exactly
    // this row.
    const QStringList builtIn{"Cennik podstawowy", "2000-01-01", "bezterminowo", "wbudowany w program", "obowiązuje"};
    QCOMPARE(list->rowCount(), 1);
    QCOMPARE(rowTexts(list, 0), builtIn);
    QVERIFY(!remove->isEnabled());

    // By mouse: the file dialog (a stand-in) gives the maker's file.
    QStringList asked;
    // The chooser below captures this variable by reference, so giving it another path later
    // changes what the same chooser returns.
    QString chosen = priceListFile(QStringLiteral("cennik-2027.json"), "Cennik 2027/1", {2027, 1, 1});
    platform::setOpenFileChooser([&](QWidget*, const QString& caption, const QString&, const QString& filter) {
        asked << caption + u'|' + filter;
        return chosen;
    });
    QTest::mouseClick(load, Qt::LeftButton);
    // One entry proves that the chooser was asked once, with this caption and filter.
    QCOMPARE(asked, QStringList{"Wczytaj cennik|Cenniki (*.json)"});
    QCOMPARE(list->rowCount(), 2);
    // The source is given by the file's name without its folder, and the standing of a list that
    // waits is the day from which it will apply.
    const QStringList waiting{"Cennik 2027/1", "2027-01-01", "bezterminowo", "plik cennik-2027.json", "od 2027-01-01"};
    QCOMPARE(rowTexts(list, 1), waiting);
    QCOMPARE(user::label(window.get(), "cennik_lab"), QStringLiteral("Cennik: Cennik podstawowy"));
    if (onDesktop())
        support::saveScreenshot(QStringLiteral("cenniki"));

    // By keyboard: the arrow picks a list, Tab goes from the list to the buttons ("Usuń" only for a
    // list that may be removed), Enter presses the focused one.
    list->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentRow(), 1);
    QVERIFY(remove->isEnabled());
    QStringList walked;
    // A table view by default keeps Tab for moving between its cells, so this walk succeeds only
    // if the table lets Tab go on to the buttons. "Usuń" is among them because the waiting list is
    // the current row.
    for (int step = 0; step < 3; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << focusedControl();
    }
    QCOMPARE(walked, (QStringList{"wczytaj_cennik_bt", "usun_cennik_bt", "zamknij_cenniki_bt"}));
    {
        // The capture lasts only to the end of this block, so that the step after it can bring up
        // the real message box.
        support::MessageCapture messages;
        chosen = QDir::current().filePath(QStringLiteral("cenniki-producenta/notatki.json"));
        // The text breaks off after the comma and is not valid JSON, so the file must be refused.
        QVERIFY(support::writeBytes(chosen, "{\"wersja\": 1,"));
        load->setFocus(Qt::TabFocusReason);
        QTest::keyClick(load, Qt::Key_Return);
        QCOMPARE(messages.messages().size(), 1);
        QVERIFY2(messages.texts().front().contains(QString::fromUtf8("„notatki.json”")),
                 qPrintable(messages.texts().front()));
        // The message belongs to the dialog and not to the configuration window behind it, so it
        // appears above the dialog the user is working in.
        QCOMPARE(messages.messages().front().parent, dialog);
        QCOMPARE(list->rowCount(), 2);
        QVERIFY(dialog->isVisible());
    }
    if (onDesktop()) {
        // The real message box, as the user sees it, closed once it is on the screen.
        QTimer::singleShot(500, [] {
            support::saveScreenshot(QStringLiteral("cennik-odrzucony"));
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
        });
        // The timer has to be set before this click, because the click does not return while the
        // message box is open. The timer fires inside the box's event loop, saves the picture and
        // closes the box. The chooser still returns the refused file.
        QTest::mouseClick(load, Qt::LeftButton);
    }

    // Opened again on the waiting list's day, it is in force and cannot be removed.
    QTest::keyClick(list, Qt::Key_Escape);
    // Set while the dialog is closed, so that the standings are seen as worked out on opening.
    lists.today = QDate(2027, 1, 1);
    user::find<QAction>(window.get(), "Cenniki1")->trigger();
    QCOMPARE(rowTexts(list, 0).last(), QStringLiteral("zastąpiony nowszym"));
    QCOMPARE(rowTexts(list, 1).last(), QStringLiteral("obowiązuje"));
    // An item view receives its mouse events on the viewport, and visualItemRect() gives its
    // rectangle in viewport coordinates, so both the target and the position come from there.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1, 0)).center());
    QCOMPARE(list->currentRow(), 1);
    QVERIFY(!remove->isEnabled());
    QTest::keyClick(list, Qt::Key_Escape);
    // Turning the day back makes the same list wait again, so it may be removed; the row and the
    // file are unchanged.
    lists.today = QDate(2026, 12, 18);
    user::find<QAction>(window.get(), "Cenniki1")->trigger();

    // Before its day, it can be removed, once asked.
    support::MessageCapture messages;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1, 0)).center());
    QVERIFY(remove->isEnabled());
    QTest::mouseClick(remove, Qt::LeftButton);
    // The capture has not been told to agree yet. The question is asked once and both rows stay,
    // which shows that removal depends on the answer.
    QCOMPARE(messages.questions().size(), 1);
    QCOMPARE(messages.questions().front().text, QString::fromUtf8("Usunąć cennik „Cennik 2027/1” z tego komputera?"));
    QCOMPARE(list->rowCount(), 2);
    // From here on the question is answered with yes, so the second press, this time by the number
    // pad's Enter, does remove the list.
    messages.answerQuestions(true);
    remove->setFocus(Qt::TabFocusReason);
    QTest::keyClick(remove, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(list->rowCount(), 1);
    QCOMPARE(rowTexts(list, 0), builtIn);
    QVERIFY(!remove->isEnabled());
    // The registry is asked as well as the table: the list must be gone from the program, not just
    // from view, with the built-in one left.
    QCOMPARE(lists.registry.lists().size(), 1u);

    QTest::keyClick(list, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    // The chooser refers to local variables of this function, so it is taken out before they go
    // out of scope.
    platform::setOpenFileChooser({});
}

// Creates a QApplication, which widgets need.
QTEST_MAIN(WindowsTest)
// "Plik" → "Ustawienia...": the login name stands in until a name is set; the name typed is kept
// for the next time, "Anuluj" keeps what was set, and an emptied field goes back to the login.
void WindowsTest::settingsKeepTheSalesperson()
{
    auto window = makeWindow(WindowKind::ColdStore);
    window->show();
    // A QVERIFY that fails in here leaves only the lambda, not the test function, so the calls go
    // through CHECKED. The dialog is looked up on each opening, which works whether it is reused
    // or made anew.
    const auto openSettings = [&window] {
        user::find<QAction>(window.get(), "Ustawienia1")->trigger();
        auto* dialog = window->findChild<QDialog*>(QStringLiteral("Ustawienia"));
        QVERIFY(dialog && dialog->isVisible());
    };
    const auto field = [&window] { return user::find<QLineEdit>(window.get(), "sprzedawca_ed"); };
    const auto press = [&window](const char* name) {
        // The key goes straight to the named button, so the button need not have the focus.
        QTest::keyClick(user::find<QPushButton>(window.get(), name), Qt::Key_Space);
    };
    CHECKED(openSettings());
    // Read before any name is entered. The test needs an account with no name kept yet; otherwise
    // this would be that name, and the last comparison would fail.
    const QString login = settings::salespersonOrLogin();
    QVERIFY(!login.isEmpty());
    QCOMPARE(field()->text(), login);
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        support::saveScreenshot(QStringLiteral("ustawienia"));
    // insert() replaces the selected text, or else adds at the cursor. The exact name expected
    // below therefore requires the login to be selected when the dialog opens; unselected, it
    // would remain beside the typed name.
    field()->insert(QString::fromUtf8("Ewa Żółć"));
    press("ok_bt");
    QCOMPARE(settings::salespersonOrLogin(), QString::fromUtf8("Ewa Żółć"));
    CHECKED(openSettings());
    QCOMPARE(field()->text(), QString::fromUtf8("Ewa Żółć"));
    field()->clear();
    press("anuluj_bt");
    // Asks for the kept name itself, without the login as a substitute: clearing the field and
    // pressing "Anuluj" must not have touched it.
    QCOMPARE(settings::salespersonName(), QString::fromUtf8("Ewa Żółć"));
    CHECKED(openSettings());
    field()->clear();
    press("ok_bt");
    // Accepting an emptied field brings back the login read at the start, so the test also ends
    // with no name set.
    QCOMPARE(settings::salespersonOrLogin(), login);
}

#include "test_windows.moc"
