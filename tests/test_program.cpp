// Program start and the start window: which windows exist when, what the pictures open,
// and that closing the main window, however it happens, ends the program.
#include "app/about_box.h"
#include "app/program.h"
#include "app/start_window.h"
#include "doubled_price_list.h"
#include "platform/controls/picture.h"
#include "platform/controls/rich_edit.h"
#include "price_lists/local_price_list_keeper.h"
#include "price_lists/price_list_file.h"
#include "support/checked.h"
#include "support/file_bytes.h"
#include "support/message_capture.h"
#include "user_actions.h"
#include "windows/plant_windows.h"
#include "wizard/order_wizard.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>

using namespace app;

namespace {

// False where the window has no such picture.
[[nodiscard]] bool click(QWidget* window, const char* picture)
{
    // The name is the widget's objectName. findChild searches the whole tree below the window, so
    // a picture nested in another widget is found too; the null check keeps a wrong name from
    // crashing the click.
    auto* control = window->findChild<QWidget*>(QString::fromLatin1(picture));
    if (!control)
        return false;
    // With no position given the click lands on the widget's centre. Press and release are
    // delivered before mouseClick returns, so callers can check the effect on the next line.
    QTest::mouseClick(control, Qt::LeftButton);
    return true;
}

// Shows the start window and lets its first frame out, after which the program creates the
// windows that exist from the start.
void showFirstFrame(Program& program)
{
    // A QVERIFY that fails here leaves only this helper, not the test that called it, so the tests
    // call it through CHECKED.
    program.startWindow()->show();
    QVERIFY(QTest::qWaitForWindowExposed(program.startWindow()));
    // The creation is awaited with the event loop running. The cold store window is the last of
    // the three created at this point, as startCreatesTheWindowsInOrder checks, so once it exists
    // the wizard and the about box do too.
    QTRY_VERIFY(program.coldStoreWindow());
}

// The windows (widgets without a parent) in the order in which they were created.
class WindowCreationLog : public QObject {
public:
    // A filter on the application object sees the events of every widget, but only from now on.
    // The log must therefore be built before the Program whose windows it is to record.
    WindowCreationLog() { QCoreApplication::instance()->installEventFilter(this); }
    ~WindowCreationLog() override { QCoreApplication::instance()->removeEventFilter(this); }

    // The position of each window in the log, -1 for one never created.
    QList<qsizetype> positions(std::initializer_list<const QWidget*> windows) const
    {
        // Windows are looked up by address. A window the program has not created comes in as a
        // null pointer, which is never logged, and so yields -1 instead of an error.
        QList<qsizetype> found;
        for (const QWidget* window : windows)
            found << m_created.indexOf(window);
        return found;
    }

    // Counts every widget logged so far, so two readings that are equal mean that no parentless
    // widget was created between them.
    qsizetype size() const { return m_created.size(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt sends Create from QWidget's own constructor, once the parent is set. A window is thus
        // logged before the constructors of its subclasses run, and ahead of any window they
        // create. A widget that gets its parent only later is logged as well, so the tests compare
        // relative order, not exact positions.
        if (event->type() == QEvent::Create && watched->isWidgetType()
            && !static_cast<QWidget*>(watched)->parentWidget())
            m_created << watched;
        // Returning true would swallow the event; the log only watches.
        return false;
    }

private:
    // The addresses are compared and never followed, so an entry may outlast its window.
    QList<const QObject*> m_created;
};

// The check for -1 is needed because -1 sorts before every real position: {-1, 0, 4} is sorted,
// yet its first window was never created. {0, 3, 5} passes, {3, 0, 5} does not.
bool ascending(const QList<qsizetype>& positions)
{
    return !positions.contains(-1) && std::is_sorted(positions.begin(), positions.end());
}

} // namespace

// Each test builds a Program of its own on the stack and reaches the windows through its
// accessors, which give null for a window not yet created. The constructor may be given a function
// to call when the program ends; tests that care about the ending count its calls.
class ProgramTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so every Program is built under this application name.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Skarvel")); }
    void startCreatesTheWindowsInOrder();
    void pickBeforeTheFirstFrameFindsEveryWindow_data();
    void pickBeforeTheFirstFrameFindsEveryWindow();
    void plantPicturesOpenTheirWindows_data();
    void plantPicturesOpenTheirWindows();
    void backgroundPicturesDoNothing();
    void startWindowLayout();
    void startWindowEdge();
    void focusShownOnlyFromTheKeyboard_data();
    void focusShownOnlyFromTheKeyboard();
    void closeBoxEndsProgram();
    void orderButtonShowsSummary_data();
    void orderButtonShowsSummary();
    void closingConfigurationWindowEndsProgram_data();
    void closingConfigurationWindowEndsProgram();
    void keptPriceListsAtStart();
};

void ProgramTest::startCreatesTheWindowsInOrder()
{
    // Declared before the program, to catch even the start window, which the Program's constructor
    // creates.
    WindowCreationLog log;
    Program program;
    // Until the start window's first frame it is the only window, and has no icon yet.
    QVERIFY(!program.orderWizard() && !program.aboutBox() && !program.coldStoreWindow());
    QVERIFY(program.startWindow()->windowIcon().isNull());

    CHECKED(showFirstFrame(program));
    QVERIFY(program.startWindow()->isVisible());
    QVERIFY(!program.startWindow()->windowIcon().isNull());
    QVERIFY(program.orderWizard() && program.orderWizard()->isHidden());
    QVERIFY(program.aboutBox() && program.aboutBox()->isHidden());
    QVERIFY(program.coldStoreWindow() && program.coldStoreWindow()->isHidden());
    // The list is written in the expected order of creation, so the positions must come out
    // rising, with no window left out.
    QVERIFY(ascending(
        log.positions({program.startWindow(), program.orderWizard(), program.aboutBox(), program.coldStoreWindow()})));
    // The cold store window is priced while still hidden; the same sum ends its summary in
    // orderButtonShowsSummary_data.
    QCOMPARE(program.coldStoreWindow()->findChild<QLabel*>(QStringLiteral("suma_lab"))->text(),
             QStringLiteral("3673,35 zł"));
    // The other two plant windows are not made at start, only when their picture is picked.
    QVERIFY(!program.airHandlingUnitWindow());
    QVERIFY(!program.chillerWindow());
}

// A pick that comes before the start window's first frame, by mouse, key or a screen reader's
// press: the windows of the start come first, in their order, then the picked one.
void ProgramTest::pickBeforeTheFirstFrameFindsEveryWindow_data()
{
    QTest::addColumn<QString>("picture");
    // "mouse" and "key" choose the test's branch; any other value, here "press action", falls
    // through to invoking the control's clicked by name, with no input event at all.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("window");
    // clang-format off
    QTest::newRow("air-handling unit, mouse") << "Image7" << "mouse" << "Form1";
    // The one row whose picked window is itself among the windows of the start.
    QTest::newRow("cold store, mouse") << "Image11" << "mouse" << "mroznia_form";
    QTest::newRow("air-handling unit, Enter") << "Image7" << "key" << "Form1";
    QTest::newRow("chiller, screen reader") << "Image10" << "press action" << "chiller_form";
    // clang-format on
}

void ProgramTest::pickBeforeTheFirstFrameFindsEveryWindow()
{
    QFETCH(QString, picture);
    QFETCH(QString, how);
    QFETCH(QString, window);
    // Logs from before the program is built, so that the order can be checked although the pick
    // cuts the start short.
    WindowCreationLog log;
    Program program([] {});
    program.startWindow()->show();
    auto* control = program.startWindow()->findChild<QWidget*>(picture);
    // Guards the premise of the test: if the wizard were there already, the first frame would have
    // come before the pick and the row would prove nothing.
    QVERIFY(!program.orderWizard());
    if (how == QStringLiteral("mouse"))
        QTest::mouseClick(control, Qt::LeftButton);
    else if (how == QStringLiteral("key"))
        QTest::keyClick(control, Qt::Key_Return);
    else
        QVERIFY(QMetaObject::invokeMethod(control, "clicked"));

    QVERIFY(program.startWindow()->isHidden());
    // The cold store window comes last because it exists after any pick; it counts as the picked
    // one only if neither of the others was made. For Image10 the first accessor is null and the
    // second gives the chiller window.
    QWidget* picked = program.airHandlingUnitWindow() ? static_cast<QWidget*>(program.airHandlingUnitWindow())
                      : program.chillerWindow()       ? static_cast<QWidget*>(program.chillerWindow())
                                                      : program.coldStoreWindow();
    QCOMPARE(picked->objectName(), window);
    QVERIFY(picked->isVisible());
    QVERIFY(program.orderWizard() && program.orderWizard()->isHidden());
    QVERIFY(program.aboutBox() && program.aboutBox()->isHidden());
    QVERIFY(program.coldStoreWindow());
    QVERIFY(ascending(
        log.positions({program.startWindow(), program.orderWizard(), program.aboutBox(), program.coldStoreWindow()})));
    // "Not before" rather than "after": in the cold store row both positions are those of the same
    // window and so equal.
    QVERIFY(log.positions({picked}).first() >= log.positions({program.coldStoreWindow()}).first());
    // The first frame, when it comes, creates nothing more.
    const qsizetype windowsCreated = log.size();
    // Runs the event loop for a while, so that a first frame still pending is handled before the
    // windows are counted again.
    QTest::qWait(50);
    QCOMPARE(log.size(), windowsCreated);
}

void ProgramTest::plantPicturesOpenTheirWindows_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("window");
    // clang-format off
    QTest::newRow("air-handling unit") << "Image7" << "Form1";
    QTest::newRow("cold store") << "Image11" << "mroznia_form";
    QTest::newRow("chiller") << "Image10" << "chiller_form";
    // clang-format on
}

void ProgramTest::plantPicturesOpenTheirWindows()
{
    QFETCH(QString, picture);
    QFETCH(QString, window);
    Program program;
    CHECKED(showFirstFrame(program));
    // Kept to show below that a pick uses the cold store window made at start and does not replace
    // it with a new one.
    windows::ColdStoreWindow* coldStoreAtStart = program.coldStoreWindow();
    QVERIFY(click(program.startWindow(), picture.toLatin1().constData()));
    QVERIFY(program.startWindow()->isHidden());

    // Stays null if no existing window has the expected object name, which fails the check after
    // the loop. The casts give the three window types one common type for the list.
    QWidget* opened = nullptr;
    for (QWidget* candidate :
         {static_cast<QWidget*>(program.airHandlingUnitWindow()), static_cast<QWidget*>(program.coldStoreWindow()),
          static_cast<QWidget*>(program.chillerWindow())})
        if (candidate && candidate->objectName() == window)
            opened = candidate;
    QVERIFY(opened);
    QVERIFY(opened->isVisible());
    QCOMPARE(program.coldStoreWindow(), coldStoreAtStart);
    // Only the picked window was created on top of those that exist from the start.
    QCOMPARE(bool(program.airHandlingUnitWindow()), window == QStringLiteral("Form1"));
    // With the check above, the cold store row demands that neither of the other two windows
    // exists.
    QCOMPARE(bool(program.chillerWindow()), window == QStringLiteral("chiller_form"));
}

void ProgramTest::backgroundPicturesDoNothing()
{
    Program program;
    program.startWindow()->show();
    // These are the pictures that startWindowLayout lists without a pointing hand. A name that is
    // not found fails here too, so a renamed picture cannot pass as one that does nothing.
    for (const char* picture : {"Image1", "Image3", "Image4", "Image6", "Image8", "Image9", "Image13"})
        QVERIFY(click(program.startWindow(), picture));
    QVERIFY(program.startWindow()->isVisible());
    // The cold store window is there because it belongs to the start, but it must still be hidden:
    // none of the clicks opened it.
    QVERIFY(!program.airHandlingUnitWindow() && !program.chillerWindow() && program.coldStoreWindow()
            && program.coldStoreWindow()->isHidden());
}

void ProgramTest::startWindowLayout()
{
    Program program;
    StartWindow* start = program.startWindow();
    // Smaller than the pictures' extent: Image2 ends at 504 + 30 = 534 and Image12 at 277 + 18 =
    // 295, so the window clips what lies beyond 530 by 291.
    QCOMPARE(start->size(), QSize(530, 291));
    QVERIFY(start->windowFlags() & Qt::FramelessWindowHint);
    struct Expected {
        const char* name;
        QRect geometry;
        // Whether the pointing hand shows over the picture.
        bool hand;
    };
    const Expected pictures[] = {
        {"Image1", {0, 0, 504, 122}, false},    {"Image2", {504, 0, 30, 23}, true},
        {"Image3", {504, 23, 30, 99}, false},   {"Image4", {0, 120, 377, 54}, false},
        {"Image5", {377, 122, 157, 13}, true},  {"Image6", {377, 135, 157, 65}, false},
        {"Image7", {0, 168, 377, 24}, true},    {"Image11", {0, 192, 386, 23}, true},
        {"Image10", {0, 215, 377, 22}, true},   {"Image8", {386, 199, 148, 69}, false},
        {"Image9", {377, 215, 9, 46}, false},   {"Image13", {0, 237, 377, 59}, false},
        {"Image14", {377, 260, 157, 17}, true}, {"Image12", {377, 277, 157, 18}, true},
    };
    for (const Expected& expected : pictures) {
        auto* picture = start->findChild<platform::Picture*>(QString::fromLatin1(expected.name));
        QVERIFY2(picture, expected.name);
        QCOMPARE(picture->geometry(), expected.geometry);
        // Compared both ways, so a hand over a background picture fails just as a missing one
        // does.
        QCOMPARE(picture->cursor().shape() == Qt::PointingHandCursor, expected.hand);
    }
    auto* label = start->findChild<QLabel*>(QStringLiteral("Label1"));
    QCOMPARE(label->text(), QStringLiteral("www.example.com"));
    QCOMPARE(label->pos(), QPoint(381, 136));
    // The text's width depends on the machine's font, so only a lower bound is checked: the label
    // must not cut its text.
    QVERIFY(label->width() >= label->sizeHint().width());
}

// The border in the highlight colour and the bevel inside it lie over the pictures, so the
// window's edge shows whatever the pictures hold there.
void ProgramTest::startWindowEdge()
{
    Program program;
    StartWindow* start = program.startWindow();
    // grab() paints the window with its children into a pixmap, so the window need not be shown.
    const QImage shot = start->grab().toImage();
    // Expected colours come from the window's own palette, so the test does not depend on the
    // desktop's theme.
    const QPalette colours = start->palette();
    const QRgb border = colours.color(QPalette::Highlight).rgb();
    const QSet<QRgb> bevel{colours.color(QPalette::Dark).rgb(), colours.color(QPalette::Light).rgb()};
    // Pixels count from 0: the last column of a 530 pixel wide image is 529.
    const int right = shot.width() - 1;
    const int bottom = shot.height() - 1;
    // A point on the outermost pixel row or column and the step that leads from it into the
    // window, three places for each side.
    const struct {
        QPoint edge;
        QPoint inwards;
        // clang-format off
    } places[] = {
        {{10, 0}, {0, 1}},        {{265, 0}, {0, 1}},       {{520, 0}, {0, 1}},
        {{10, bottom}, {0, -1}},  {{265, bottom}, {0, -1}}, {{520, bottom}, {0, -1}},
        {{0, 10}, {1, 0}},        {{0, 145}, {1, 0}},       {{0, 280}, {1, 0}},
        {{right, 10}, {-1, 0}},   {{right, 145}, {-1, 0}},  {{right, 280}, {-1, 0}},
    };
    // clang-format on
    for (const auto& place : places) {
        // For {{right, 10}, {-1, 0}} with right = 529, depth 2 reads the pixel at 527, 10.
        const auto at = [&](int depth) { return shot.pixel(place.edge + place.inwards * depth); };
        const QString where = QStringLiteral("%1,%2").arg(place.edge.x()).arg(place.edge.y());
        QVERIFY2(at(0) == border && at(1) == border, qPrintable(where));
        // As sets, the two colours may come in either order, so one check serves all four sides;
        // two pixels of the same colour collapse into one member and fail.
        QVERIFY2((QSet<QRgb>{at(2), at(3)}) == bevel, qPrintable(where));
    }
}

// A focus frame shows only when the focus came from the keyboard; a link label shows its focus
// as selected text.
void ProgramTest::focusShownOnlyFromTheKeyboard_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<bool>("shown");
    // clang-format off
    QTest::newRow("at start-up") << QList<int>() << "" << "Image7" << false;
    QTest::newRow("Tab") << QList<int>{Qt::Key_Tab} << "" << "Image11" << true;
    QTest::newRow("Backtab") << QList<int>{Qt::Key_Backtab} << "" << "Image2" << true;
    // The parentheses matter: they make four copies of the key, where braces would make a list of
    // the two numbers.
    QTest::newRow("Tab to the web address") << QList<int>(4, Qt::Key_Tab) << "" << "Label1" << true;
    // The Tab first shows a frame on Image11; the press must then move the focus and leave the new
    // control without one.
    QTest::newRow("mouse after Tab") << QList<int>{Qt::Key_Tab} << "Image5" << "Image5" << false;
    QTest::newRow("mouse on the web address") << QList<int>() << "Label1" << "Label1" << false;
    // clang-format on
}

void ProgramTest::focusShownOnlyFromTheKeyboard()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, pressed);
    QFETCH(QString, focused);
    QFETCH(bool, shown);
    Program program;
    StartWindow* start = program.startWindow();
    start->show();
    // Without an active window there is no focus widget to send the keys to.
    QVERIFY(QTest::qWaitForWindowActive(start));
    // The focus widget is asked for anew at each key, since each Tab moves it.
    for (const int key : keys)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    if (!pressed.isEmpty()) {
        // Released off the control, so that the press gives the focus without following the link.
        auto* control = start->findChild<QWidget*>(pressed);
        QTest::mousePress(control, Qt::LeftButton);
        QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(-4, -4));
    }
    QWidget* control = QApplication::focusWidget();
    QVERIFY(control);
    QCOMPARE(control->objectName(), focused);
    // Only a focused label is checked for the highlight colour near its top left corner.
    if (shown && qobject_cast<QLabel*>(control))
        QCOMPARE(user::lookOf(control).pixelColor(1, 1), start->palette().color(QPalette::Highlight));
    QCOMPARE(user::showsFocus(control), shown);
}

void ProgramTest::closeBoxEndsProgram()
{
    int endings = 0;
    // The function counts instead of quitting, so the test goes on after the ending and would also
    // notice a second one.
    Program program([&] { ++endings; });
    program.startWindow()->show();
    QVERIFY(click(program.startWindow(), "Image2"));
    QCOMPARE(endings, 1);
}

void ProgramTest::closingConfigurationWindowEndsProgram_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("byMenu");
    // close() takes the path of the window's close box: a close event that the window may act on.
    QTest::newRow("chiller, close box") << "Image10" << false;
    QTest::newRow("cold store, Zamknij") << "Image11" << true;
}

void ProgramTest::closingConfigurationWindowEndsProgram()
{
    QFETCH(QString, picture);
    QFETCH(bool, byMenu);
    int endings = 0;
    Program program([&] { ++endings; });
    program.startWindow()->show();
    QVERIFY(click(program.startWindow(), picture.toLatin1().constData()));
    QVERIFY(program.startWindow()->isHidden());
    // Only these two windows occur in the rows. The cold store window exists in both, so the
    // chiller window is asked for first.
    QWidget* window =
        program.chillerWindow() ? static_cast<QWidget*>(program.chillerWindow()) : program.coldStoreWindow();
    if (byMenu)
        window->findChild<QAction*>(QStringLiteral("Zamknij1"))->trigger();
    else
        window->close();
    // Exactly one ending: a menu command that reported it and then closed the window, which
    // reported it again, would give 2.
    QCOMPARE(endings, 1);
    QVERIFY(window->isHidden());
}

void ProgramTest::orderButtonShowsSummary_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("byMenu");
    // The length of the summary itself, without the empty line that the wizard adds.
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("priceLine");
    QTest::newRow("air-handling unit, button") << "Image7" << false << 21 << " Cena orientacyjna (netto): 3673,35 zł";
    QTest::newRow("cold store, menu") << "Image11" << true << 21 << " Cena orientacyjna (netto): 3673,35 zł";
    // The chiller's summary is five lines shorter and its price 50 zł lower than in the other
    // rows.
    QTest::newRow("chiller, button") << "Image10" << false << 16 << " Cena orientacyjna (netto): 3623,35 zł";
}

void ProgramTest::orderButtonShowsSummary()
{
    QFETCH(QString, picture);
    QFETCH(bool, byMenu);
    QFETCH(int, lines);
    QFETCH(QString, priceLine);
    // Declared before the program, so the folder lasts until the program is gone.
    QTemporaryDir workDir;
    QDir::setCurrent(workDir.path());
    QDir().mkdir(QStringLiteral("temp"));
    Program program([] {});
    program.startWindow()->show();
    QVERIFY(click(program.startWindow(), picture.toLatin1().constData()));
    QWidget* window = program.airHandlingUnitWindow() ? static_cast<QWidget*>(program.airHandlingUnitWindow())
                      : program.chillerWindow()       ? static_cast<QWidget*>(program.chillerWindow())
                                                      : program.coldStoreWindow();
    // Pressed twice: the second summary replaces the first.
    for (int press = 0; press < 2; ++press) {
        if (byMenu)
            window->findChild<QAction*>(QStringLiteral("Zamw1"))->trigger();
        else
            QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("zamow_tb")), Qt::LeftButton);
    }
    QVERIFY(program.orderWizard()->isVisible());
    // The wizard adds its empty line on becoming active, so the count below depends on this.
    QVERIFY(QTest::qWaitForWindowActive(program.orderWizard()));
    auto* summary = program.orderWizard()->findChild<platform::RichEdit*>(QStringLiteral("zamowienie"));
    // The summary and the empty line the wizard adds when it becomes active.
    QTRY_COMPARE(summary->lines().size(), lines + 1);
    const QStringList text = summary->lines();
    // With 21 lines the price is at index 20 and the added empty line at 21. A second summary
    // appended to the first would already have failed the count.
    QCOMPARE(text[lines - 1], priceLine);
    QVERIFY(text.last().isEmpty());
}

// At start the windows price with the kept list in force; a kept list that no longer reads is
// told of once, after the windows exist.
void ProgramTest::keptPriceListsAtStart()
{
    const QString folder = price_lists::keptPriceListsFolder();
    // The test clears the folder: it must be the scratch home's, never a user's.
    QVERIFY2(folder.startsWith(QDir::currentPath() + u'/'), qPrintable(folder));
    // Clears what an earlier run left behind: a check that fails below returns before the clearing
    // at the end.
    QDir(folder).removeRecursively();
    pricing::PriceList inForce = doubledPriceList();
    inForce.name = "Cennik 2026/2";
    // A date well in the past, so that the list is already in force whenever the test runs.
    inForce.validFrom = {2020, 1, 1};
    price_lists::LocalPriceListKeeper keeper(folder);
    QStringList problems;
    // Hands a list to the keeper and collects what it reports. Both lists go in under the same
    // file name and differ in their own names and bytes.
    const auto keep = [&](const char* name, const QByteArray& bytes) {
        keeper.keep(QString::fromUtf8(name), QStringLiteral("cennik.json"), bytes,
                    [&](const QString& problem) { problems << problem; });
    };
    keep("Cennik 2026/2", price_lists::priceListJson(inForce));
    // JSON broken off inside a string, so it cannot be parsed when it is read back.
    keep("Cennik uszkodzony", "{\"wersja\": 1, \"nazwa\": \"Cennik usz");
    // Both reports must have come by now, each of them empty: the keeper takes the broken list
    // without complaint, and the trouble shows only at the program's start. The outer parentheses
    // keep the macro from splitting the list at its comma.
    QCOMPARE(problems, (QStringList{QString(), QString()}));
    // In place before the program starts, since the message comes during the start.
    support::MessageCapture messages;

    Program program;
    CHECKED(showFirstFrame(program));
    QTRY_COMPARE(messages.messages().size(), 1);
    QVERIFY2(messages.texts().front().contains(QString::fromUtf8("„cennik.json” nie daje się już odczytać")),
             qPrintable(messages.texts().front()));
    QCOMPARE(program.coldStoreWindow()->findChild<QLabel*>(QStringLiteral("cennik_lab"))->text(),
             QStringLiteral("Cennik: Cennik 2026/2"));
    // Twice the usual 3673,35 is 7346,70, shown without the closing zero; it proves that the kept
    // list was used and not the built-in prices.
    QCOMPARE(program.coldStoreWindow()->findChild<QLabel*>(QStringLiteral("suma_lab"))->text(),
             QStringLiteral("7346,7 zł"));
    QVERIFY(program.coldStoreWindow()->findChild<QAction*>(QStringLiteral("Cenniki1"))->isEnabled());
    // Time for a second message to turn up, if the start were to tell of the same list again.
    QTest::qWait(50);
    QCOMPARE(messages.messages().size(), 1);
    QDir(folder).removeRecursively();
}

// Makes a QApplication, which the widgets and the creation log's filter need before any test runs.
QTEST_MAIN(ProgramTest)
#include "test_program.moc"
