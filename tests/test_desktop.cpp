// The program on a desktop with a real window manager (run by tests/desktop/with-window-manager.sh):
// where windows first appear, where the focus lands when the window manager activates them,
// the order wizard after the user minimised it and beneath the mail program's window, and the
// customer page and the reopening question by real keys. Screenshots of what the user sees are left
// in the scratch folder's `screenshots`.
#include "app/program.h"
#include "app/start_window.h"
#include "history/order_history.h"
#include "history_view/history_window.h"
#include "platform/desktop/qt_translation.h"
#include "settings/salesperson.h"
#include "support/desktop_session.h"
#include "support/file_bytes.h"
#include "support/history_answers.h"
#include "support/print_dialog.h"
#include "support/working_files.h"
#include "support/xdg_email.h"
#include "windows/plant_windows.h"
#include "wizard/order_wizard.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <utility>

using app::Program;
using support::fileBytes;
using support::saveScreenshot;
using support::xdotool;

namespace {

template <typename Control = QWidget>
Control* control(const QWidget* window, const char* name)
{
    return window->findChild<Control*>(QString::fromLatin1(name));
}

QString describe(const QRect& frame)
{
    return QStringLiteral("frame at %1,%2, %3 x %4")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height());
}

QByteArray x11Output(const QString& program, QStringList arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    return process.readAllStandardOutput();
}

// A real click through the X server, at the middle of the control.
bool clickOnScreen(const QWidget* control)
{
    const QPoint middle = control->mapToGlobal(control->rect().center());
    return xdotool({QStringLiteral("mousemove"), QString::number(middle.x()), QString::number(middle.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
}

QByteArray windowProperty(const QWidget* window, const char* property)
{
    return x11Output(QStringLiteral("xprop"),
                     {QStringLiteral("-id"), QString::number(window->winId()), QString::fromLatin1(property)});
}

// The numbers after the '=' of an xprop line, or after the key of an xwininfo line.
QList<int> numbersAfter(const QByteArray& output, const char* key)
{
    const qsizetype at = output.indexOf(key);
    QList<int> numbers;
    if (at < 0)
        return numbers;
    for (const QByteArray& number : output.mid(at + qstrlen(key)).split('\n').first().split(','))
        numbers << number.trimmed().toInt(nullptr, 0);
    return numbers;
}

// The frame as the X server has it: our window where it lies on the screen, grown by the frame
// that the window manager announces around it; empty until the window manager has framed it.
QRect frameOnScreen(const QWidget* window)
{
    const QList<int> extents = numbersAfter(windowProperty(window, "_NET_FRAME_EXTENTS"), "=");
    const QByteArray info =
        x11Output(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window->winId())});
    const QList<int> left = numbersAfter(info, "Absolute upper-left X:");
    const QList<int> top = numbersAfter(info, "Absolute upper-left Y:");
    if (extents.size() != 4 || left.isEmpty() || top.isEmpty())
        return {};
    return QRect(QPoint(left.first(), top.first()), window->size())
        .adjusted(-extents[0], -extents[2], extents[1], extents[3]);
}

// The window manager has framed the window.
bool framed(const QWidget* window)
{
    return frameOnScreen(window).size() != window->size() && frameOnScreen(window).isValid();
}

// What the window asks of the window manager (Motif hints): functions and decorations given
// explicitly, neither with minimising.
bool offersMinimiseBox(const QWidget* window)
{
    const QByteArray hints = windowProperty(window, "_MOTIF_WM_HINTS");
    const QList<QByteArray> values = hints.mid(hints.indexOf('=') + 1).trimmed().split(',');
    if (values.size() < 3)
        return true;
    bool ok = true;
    const uint flags = values[0].trimmed().toUInt(&ok, 16);
    const uint functions = values[1].trimmed().toUInt(&ok, 16);
    const uint decorations = values[2].trimmed().toUInt(&ok, 16);
    constexpr uint functionsGiven = 0x1, decorationsGiven = 0x2, minimiseFunction = 0x8, minimiseBox = 0x20;
    const bool withoutMinimise = (flags & functionsGiven) && !(functions & minimiseFunction)
                                 && (flags & decorationsGiven) && !(decorations & minimiseBox);
    return !ok || !withoutMinimise;
}

// Opens a plant from the start window as the user does, and waits until the window manager
// has framed and activated its window.
QWidget* openPlant(Program& program, const char* picture)
{
    program.startWindow()->show();
    if (!QTest::qWaitForWindowExposed(program.startWindow()))
        return nullptr;
    if (!clickOnScreen(control(program.startWindow(), picture)))
        return nullptr;
    QWidget* window = QApplication::activeWindow();
    for (int wait = 0; wait < 50 && !(window && framed(window)); ++wait) {
        QTest::qWait(100);
        window = QApplication::activeWindow();
    }
    return window;
}

} // namespace

class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void configurationWindowFirstShown_data();
    void configurationWindowFirstShown();
    void minimisedWizardComesBackWithTheNewOrder();
    void wizardRestoredFromTheDesktopKeepsItsPage();
    void mailProgramComesAboveTheWizard();
    void widenedWindowStaysWholeOnScreen();
    void polishQtTextsAndFocusFramesOnScreen();
    void typedListTextByRealKeys();
    void customerPageAndReopeningByRealKeys();
};

void DesktopTest::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Skarvel"));
    QVERIFY2(QGuiApplication::platformName() == QStringLiteral("xcb"), "needs an X server with a window manager");
    QVERIFY(QDir().mkpath(QStringLiteral("temp")));
    // The orders here are past the question for the salesperson's name.
    settings::noteSalespersonAsked();
}

void DesktopTest::configurationWindowFirstShown_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("window");
    // clang-format off
    QTest::newRow("air-handling unit") << "Image7" << "Form1";
    QTest::newRow("cold store") << "Image11" << "mroznia_form";
    QTest::newRow("chiller") << "Image10" << "chiller_form";
    // clang-format on
}

// Centred on the start window's screen, frame included, with the focus on the first list; the
// price toggle then widens it to the right only.
void DesktopTest::configurationWindowFirstShown()
{
    QFETCH(QString, picture);
    QFETCH(QString, window);
    Program program([] {});
    QWidget* shown = openPlant(program, picture.toLatin1().constData());
    QVERIFY(shown);
    QCOMPARE(shown->objectName(), window);
    QVERIFY2(framed(shown), qPrintable(describe(frameOnScreen(shown))));
    saveScreenshot(window);

    const QRect frame = frameOnScreen(shown);
    const QPoint offCentre = frame.center() - program.startWindow()->screen()->availableGeometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 3, qPrintable(describe(frame)));
    QCOMPARE(QApplication::focusWidget(), control(shown, "MEKcom1"));

    QVERIFY(clickOnScreen(control(shown, "pokaz_ceny_tb")));
    QTRY_COMPARE(frameOnScreen(shown).width(), 735);
    QCOMPARE(frameOnScreen(shown).topLeft(), frame.topLeft());
}

// The window manager offers no minimise box on the wizard; when the wizard is minimised all
// the same, the order button brings it back with the new summary on its first page.
void DesktopTest::minimisedWizardComesBackWithTheNewOrder()
{
    Program program([] {});
    QWidget* window = openPlant(program, "Image11");
    QVERIFY(window);
    wizard::OrderWizard* wizard = program.orderWizard();
    QVERIFY(clickOnScreen(control(window, "zamow_tb")));
    QTRY_VERIFY(wizard->isActiveWindow());
    QTRY_VERIFY(framed(wizard));
    const QRect frame = frameOnScreen(wizard);
    const QPoint wizardOffCentre = frame.center() - wizard->screen()->availableGeometry().center();
    QVERIFY2(wizardOffCentre.manhattanLength() <= 3, qPrintable(describe(frame)));
    QVERIFY(!offersMinimiseBox(wizard));
    QVERIFY(clickOnScreen(control(wizard, "dalej_bt")));
    QTRY_COMPARE(wizard->wizardStep(), 1);

    wizard->showMinimized();
    QTRY_VERIFY(wizard->isMinimized() || wizard->isHidden());
    QVERIFY(QFile::remove(support::summaryFile));
    auto* compressorCount = control(window, "IKse1")->findChild<QLineEdit*>();
    QVERIFY(compressorCount);
    compressorCount->selectAll();
    QTest::keyClicks(compressorCount, QStringLiteral("3"));
    QVERIFY(clickOnScreen(control(window, "zamow_tb")));

    QTRY_VERIFY(!wizard->isMinimized() && wizard->isActiveWindow());
    QTRY_COMPARE(wizard->wizardStep(), 0);
    const QString newCount = QString::fromUtf8("Ilość kompresorów:").leftJustified(40) + QLatin1Char('3');
    QVERIFY(control<QTextEdit>(wizard, "zamowienie")->toPlainText().contains(newCount));
    QVERIFY(QFile::exists(support::summaryFile));
    QCOMPARE(QApplication::focusWidget(), control(wizard, "dalej_bt"));
    saveScreenshot(QStringLiteral("wizard-page0"));

    // On to the fax by keyboard: real key presses, which the window manager delivers to the
    // focused window.
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_COMPARE(wizard->wizardStep(), 1);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("nazwisko"));
    saveScreenshot(QStringLiteral("wizard-page1-empty"));
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("Jan Nowak")}));
    QTRY_COMPARE(control<QLineEdit>(wizard, "nazwisko")->text(), QStringLiteral("Jan Nowak"));
    for (int field = 0; field < 7; ++field)
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Tab")}));
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("dalej_bt"));

    // Without a way to answer "Dalej" refuses with its message box over the wizard; once it is
    // closed by keyboard, the telephone field has the focus.
    QString refusalCaption;
    QString refusalText;
    QTimer boxWatcher;
    QObject::connect(&boxWatcher, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isActiveWindow())
            return;
        boxWatcher.stop();
        refusalCaption = box->windowTitle();
        refusalText = box->text();
        saveScreenshot(QStringLiteral("wizard-page1-refused"));
        xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    });
    boxWatcher.start(100);
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_VERIFY(!refusalText.isEmpty());
    QCOMPARE(refusalCaption, QStringLiteral("Skarvel"));
    QVERIFY2(refusalText.contains(QString::fromUtf8("telefonu, faksu albo adresu e-mail")), qPrintable(refusalText));
    // No widget has the focus while the window manager turns back from the box.
    QTRY_VERIFY(QApplication::focusWidget() == control(wizard, "telefon"));
    QCOMPARE(wizard->wizardStep(), 1);
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("22 123 45 67")}));
    QTRY_COMPARE(control<QLineEdit>(wizard, "telefon")->text(), QStringLiteral("22 123 45 67"));
    saveScreenshot(QStringLiteral("wizard-page1"));
    for (int field = 0; field < 3; ++field)
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Tab")}));
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("dalej_bt"));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_COMPARE(wizard->wizardStep(), 2);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("dalej_bt"));
    saveScreenshot(QStringLiteral("wizard-page2"));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("KP_Enter")}));
    QTRY_COMPARE(wizard->wizardStep(), 3);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("drukuj_bt"));
    QVERIFY(QFile::exists(support::faxFile));
    saveScreenshot(QStringLiteral("wizard-page3"));

    // Tab leads on to "Wyślij e-mailem...", and Return hands the fax to the mail program.
    support::XdgEmailStandIn mailProgram(QStringLiteral("xdg-email-stand-in"));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Tab")}));
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("wyslij_bt"));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    const QStringList arguments = mailProgram.arguments();
    QCOMPARE(arguments.value(4), QDir::current().absoluteFilePath(support::lastMailedPdf()));
    QVERIFY(QFile::exists(arguments.value(4)));
    QVERIFY(wizard->isVisible());
    QCOMPARE(wizard->wizardStep(), 3);
}

// "Wyślij e-mailem..." opens a mail program's window: that window, once active, lies above the
// wizard, which asks the window manager for no place above other programs (_NET_WM_STATE
// without ABOVE) and stays on its fax page behind it.
void DesktopTest::mailProgramComesAboveTheWizard()
{
    Program program([] {});
    QWidget* window = openPlant(program, "Image11");
    QVERIFY(window);
    wizard::OrderWizard* wizard = program.orderWizard();
    QVERIFY(clickOnScreen(control(window, "zamow_tb")));
    QTRY_VERIFY(wizard->isActiveWindow());
    QVERIFY(clickOnScreen(control(wizard, "dalej_bt")));
    QTRY_COMPARE(wizard->wizardStep(), 1);
    control<QLineEdit>(wizard, "nazwisko")->setText(QStringLiteral("Klient B"));
    control<QLineEdit>(wizard, "telefon")->setText(QStringLiteral("123 456 789"));
    QVERIFY(clickOnScreen(control(wizard, "dalej_bt")));
    QTRY_COMPARE(wizard->wizardStep(), 2);
    QVERIFY(clickOnScreen(control(wizard, "dalej_bt")));
    QTRY_COMPARE(wizard->wizardStep(), 3);

    support::XdgEmailStandIn mailProgram(QStringLiteral("xdg-email-stand-in"));
    QVERIFY(clickOnScreen(control(wizard, "wyslij_bt")));
    QVERIFY(!mailProgram.arguments().isEmpty());
    // The message window that the mail program opens, played by xmessage: another program.
    const QString title = QString::fromUtf8("Nowa wiadomość");
    QProcess mailWindow;
    mailWindow.start(QStringLiteral("xmessage"),
                     {QStringLiteral("-title"), title, QStringLiteral("-geometry"), QStringLiteral("600x300+300+300"),
                      QStringLiteral("Zamowienie w zalaczniku")});
    QVERIFY(mailWindow.waitForStarted());
    const QStringList found =
        support::xdotoolLines({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--name"), title});
    QVERIFY(!found.isEmpty());
    const QString mailId = found.constFirst();
    QVERIFY(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), mailId}));
    QTRY_COMPARE(support::xdotoolLines({QStringLiteral("getactivewindow")}).value(0), mailId);
    QTest::qWait(300);

    QVERIFY(!windowProperty(wizard, "_NET_WM_STATE").contains("_NET_WM_STATE_ABOVE"));
    // Bottom to top: the mail program's window after the wizard.
    const QList<int> stacking = numbersAfter(
        x11Output(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")}),
        "#");
    const auto wizardAt = stacking.indexOf(int(wizard->winId()));
    const auto mailAt = stacking.indexOf(mailId.toInt());
    QVERIFY2(wizardAt >= 0 && mailAt > wizardAt,
             qPrintable(QStringLiteral("wizard %1, mail %2").arg(wizardAt).arg(mailAt)));
    saveScreenshot(QStringLiteral("mail-program-above-the-wizard"));
    QVERIFY(wizard->isVisible());
    QCOMPARE(wizard->wizardStep(), 3);
    mailWindow.kill();
    mailWindow.waitForFinished();
}

// Minimised on the fax page and brought back by the window manager (task bar, window list),
// the wizard is as the user left it: same page, same text, no working file written.
void DesktopTest::wizardRestoredFromTheDesktopKeepsItsPage()
{
    Program program([] {});
    QWidget* window = openPlant(program, "Image7");
    QVERIFY(window);
    wizard::OrderWizard* wizard = program.orderWizard();
    QVERIFY(clickOnScreen(control(window, "zamow_tb")));
    QTRY_VERIFY(wizard->isActiveWindow());
    QVERIFY(clickOnScreen(control(wizard, "dalej_bt")));
    QTRY_COMPARE(wizard->wizardStep(), 1);
    control<QLineEdit>(wizard, "nazwisko")->setText(QStringLiteral("Klient A"));
    control<QLineEdit>(wizard, "telefon")->setText(QStringLiteral("123 456 789"));
    QVERIFY(clickOnScreen(control(wizard, "dalej_bt")));
    QTRY_COMPARE(wizard->wizardStep(), 2);
    QVERIFY(clickOnScreen(control(wizard, "dalej_bt")));
    QTRY_COMPARE(wizard->wizardStep(), 3);
    const QByteArray summary = fileBytes(support::summaryFile);
    QVERIFY(summary.contains("Przeznaczenie agregatu:"));
    const QString fax = control<QTextEdit>(wizard, "zamowienie")->toPlainText();

    const QString id = QString::number(wizard->winId());
    QVERIFY(xdotool({QStringLiteral("windowminimize"), id}));
    QTRY_VERIFY(wizard->isMinimized() || !wizard->isVisible());
    QVERIFY(xdotool({QStringLiteral("windowactivate"), id}));
    QTRY_VERIFY(wizard->isVisible() && !wizard->isMinimized() && wizard->isActiveWindow());
    QTest::qWait(200);

    QCOMPARE(wizard->wizardStep(), 3);
    QCOMPARE(control<QTextEdit>(wizard, "zamowienie")->toPlainText(), fax);
    QCOMPARE(fileBytes(support::summaryFile), summary);
    QVERIFY(control(wizard, "drukuj_bt")->isVisible());
    saveScreenshot(QStringLiteral("wizard-restored-page3"));
}

// Real keys into the compressor list, which has the focus when the window opens: a beginning
// completes to its item, a text that is no item gives way to the item when Tab leaves it.
void DesktopTest::typedListTextByRealKeys()
{
    Program program([] {});
    QWidget* window = openPlant(program, "Image7");
    QVERIFY(window);
    auto* list = control<QComboBox>(window, "MEKcom1");
    QCOMPARE(QApplication::focusWidget(), list);
    const QString total = control<QLabel>(window, "suma_lab")->text();

    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("100 kW 200 A")}));
    QTRY_COMPARE(list->currentText(), QStringLiteral("100 kW 200 A"));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Tab")}));
    QTRY_COMPARE(QApplication::focusWidget(), control(window, "IKse1"));
    QCOMPARE(list->currentText(), QStringLiteral("4,0 kW 8 A"));
    QCOMPARE(control<QLabel>(window, "suma_lab")->text(), total);
    saveScreenshot(QStringLiteral("list-after-typed-text-and-tab"));

    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("shift+Tab")}));
    QTRY_COMPARE(QApplication::focusWidget(), list);
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("30")}));
    QTRY_COMPARE(list->currentText(), QStringLiteral("30 kW 58 A"));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Tab")}));
    QTRY_COMPARE(QApplication::focusWidget(), control(window, "IKse1"));
    QCOMPARE(list->currentIndex(), 7);
    QVERIFY(control<QLabel>(window, "suma_lab")->text() != total);
}

// The price toggle widens the air-handling-unit window to the right where the screen has room
// for it; on a smaller screen the window moves left just enough to lie whole on it, close box
// included, and back to its place when the toggle narrows it again.
void DesktopTest::widenedWindowStaysWholeOnScreen()
{
    Program program([] {});
    QWidget* window = openPlant(program, "Image7");
    QVERIFY(window);
    const QRect narrow = frameOnScreen(window);
    const QRect screen = window->screen()->availableGeometry();
    QVERIFY2(screen.contains(narrow), qPrintable(describe(narrow)));
    const bool roomOnTheRight = narrow.left() + 735 <= screen.right() + 1;

    QVERIFY(clickOnScreen(control(window, "pokaz_ceny_tb")));
    QTRY_COMPARE(frameOnScreen(window).width(), 735);
    QTRY_VERIFY2(screen.contains(frameOnScreen(window)), qPrintable(describe(frameOnScreen(window))));
    const QRect wide = frameOnScreen(window);
    QCOMPARE(wide.top(), narrow.top());
    if (roomOnTheRight)
        QCOMPARE(wide.left(), narrow.left());
    else
        QCOMPARE(wide.right(), screen.right());
    saveScreenshot(QStringLiteral("widened-%1x%2").arg(screen.width()).arg(screen.height()));

    QVERIFY(clickOnScreen(control(window, "pokaz_ceny_tb")));
    QTRY_COMPARE(frameOnScreen(window).width(), 405);
    QTRY_COMPARE(frameOnScreen(window).topLeft(), narrow.topLeft());
}

// Presses Tab until the named control has the focus; false where it never gets it.
bool tabTo(const char* name)
{
    for (int presses = 0; presses < 30; ++presses) {
        const QWidget* focused = QApplication::focusWidget();
        if (focused && focused->objectName() == QLatin1String(name))
            return true;
        if (!xdotool({QStringLiteral("key"), QStringLiteral("Tab")}))
            return false;
        QTest::qWait(50);
    }
    return false;
}

// What the user sees: Qt's own texts in Polish, in a context menu and the print dialog, and the
// keyboard focus framed on a tool button and on the wizard's fax.
void DesktopTest::polishQtTextsAndFocusFramesOnScreen()
{
    platform::installPolishQtTexts();
    Program program([] {});
    QWidget* window = openPlant(program, "Image7");
    QVERIFY(window);
    QVERIFY(tabTo("pokaz_ceny_tb"));
    saveScreenshot(QStringLiteral("focus-tool-button"));
    QVERIFY(tabTo("RRKcom1"));
    saveScreenshot(QStringLiteral("focus-list"));

    wizard::OrderWizard* wizard = program.orderWizard();
    QVERIFY(clickOnScreen(control(window, "zamow_tb")));
    QTRY_VERIFY(wizard->isActiveWindow());
    QVERIFY(clickOnScreen(control(wizard, "dalej_bt")));
    QTRY_COMPARE(wizard->wizardStep(), 1);
    control<QLineEdit>(wizard, "nazwisko")->setText(QStringLiteral("Jan Nowak"));
    control<QLineEdit>(wizard, "telefon")->setText(QStringLiteral("123 456 789"));
    QVERIFY(clickOnScreen(control(wizard, "dalej_bt")));
    QTRY_COMPARE(wizard->wizardStep(), 2);
    QVERIFY(clickOnScreen(control(wizard, "dalej_bt")));
    QTRY_COMPARE(wizard->wizardStep(), 3);
    QVERIFY(tabTo("zamowienie"));
    saveScreenshot(QStringLiteral("focus-fax-area"));

    // A right click opens the text area's menu; Escape closes the menu and leaves the wizard.
    const QPoint inside = control(wizard, "zamowienie")->mapToGlobal(QPoint(120, 80));
    QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(inside.x()), QString::number(inside.y()),
                     QStringLiteral("click"), QStringLiteral("3")}));
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    QStringList items;
    for (QAction* action : QApplication::activePopupWidget()->actions())
        items << action->text().section(QLatin1Char('\t'), 0, 0);
    QVERIFY2(items.contains(QStringLiteral("S&kopiuj")) && items.contains(QStringLiteral("Zaznacz wszystko")),
             qPrintable(items.join(QLatin1Char('|'))));
    saveScreenshot(QStringLiteral("context-menu"));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QTest::qWait(200);
    QVERIFY(wizard->isVisible());

    QString title;
    support::whenPrintDialogOpens(this, [&](QPrintDialog* dialog) {
        title = dialog->windowTitle();
        saveScreenshot(QStringLiteral("print-dialog"));
        dialog->reject();
    });
    QVERIFY(clickOnScreen(control(wizard, "drukuj_bt")));
    QTRY_VERIFY(!title.isEmpty());
    QCOMPARE(title, QStringLiteral("Drukowanie"));
}

// The customer page as a returning user meets it, by real keys: typing a company's beginning
// offers the past customer, Down and Return fill in all seven fields; a paste that brings
// characters the order cannot hold names them under the fields. Reopening that order over a
// change not ordered asks first, and Escape (Nie) keeps the change.
void DesktopTest::customerPageAndReopeningByRealKeys()
{
    Program program([] {});
    QWidget* window = openPlant(program, "Image11");
    QVERIFY(window);
    orders::OrderRecord past;
    // Dated after the orders of the tests before, so that the history window lists it first.
    past.orderedAt = QDateTime(QDate(2027, 1, 5), QTime(10, 15));
    past.plant = orders::Plant::ColdStore;
    past.choices = static_cast<windows::ConfigWindow*>(window)->choices();
    past.totalText = control<QLabel>(window, "suma_lab")->text();
    past.customer = {QString::fromUtf8("Zofia Żółtowska"), QString::fromUtf8("Chłodnie Łódź sp. z o.o."),
                     QStringLiteral("725-100-21-35"),      QString::fromUtf8("ul. Źródlana 5\n90-001 Łódź"),
                     QStringLiteral("42 630 00 00"),       QString(),
                     QStringLiteral("zofia@example.com")};
    past.faxRtf = "{\\rtf1 }";
    QVERIFY(support::askedOfHistory(*program.orderHistory(), [past](history::OrderHistory& history) {
                return history.record(past).has_value();
            }).value_or(false));

    wizard::OrderWizard* wizard = program.orderWizard();
    QVERIFY(clickOnScreen(control(window, "zamow_tb")));
    QTRY_VERIFY(wizard->isActiveWindow());
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_COMPARE(wizard->wizardStep(), 1);
    auto* company = control<QLineEdit>(wizard, "firma");
    QVERIFY(clickOnScreen(company));
    QTRY_COMPARE(QApplication::focusWidget(), company);
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("chlo")}));
    QTRY_VERIFY(QApplication::activePopupWidget());
    saveScreenshot(QStringLiteral("customer-offered"));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Return")}));
    QTRY_COMPARE(control<QLineEdit>(wizard, "nip")->text(), past.customer.taxNumber);
    for (const auto& [name, expected] :
         {std::pair{"nazwisko", past.customer.name}, std::pair{"firma", past.customer.company},
          std::pair{"telefon", past.customer.phone}, std::pair{"mail", past.customer.email}})
        QCOMPARE(control<QLineEdit>(wizard, name)->text(), expected);
    QCOMPARE(control<QPlainTextEdit>(wizard, "adres")->toPlainText(), past.customer.address);
    QVERIFY(wizard->isVisible());

    QApplication::clipboard()->setText(QString::fromUtf8("Øresund Kälte A/S – ООО Холод ™"));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("ctrl+v")}));
    QTRY_COMPARE(company->text(), QString::fromUtf8("resund Kälte A/S –   ™"));
    QVERIFY(control<QLabel>(wizard, "uwaga_lab")->text().endsWith(QString::fromUtf8("Ø О Х о л д")));
    saveScreenshot(QStringLiteral("pasted-characters-noted"));

    // Back in the window, a change not ordered; then the past order opened again over it.
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QTRY_VERIFY(!wizard->isVisible());
    window->activateWindow();
    QTRY_VERIFY(window->isActiveWindow());
    auto* compressors = control<QComboBox>(window, "MEKcom1");
    compressors->setFocus();
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Down")}));
    QTRY_VERIFY(compressors->currentIndex() > 0);
    const QString changed = compressors->currentText();
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+h")}));
    QTRY_VERIFY(program.historyWindow() && program.historyWindow()->isActiveWindow());
    QVERIFY(support::historyAnswered(*program.orderHistory()));
    // The question is modal: a timer answers it from within its own event loop.
    QString asked;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isActiveWindow())
            return;
        answer.stop();
        asked = box->text();
        saveScreenshot(QStringLiteral("replace-configuration-question"));
        xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    });
    answer.start(100);
    QVERIFY(clickOnScreen(control(program.historyWindow(), "otworz_bt")));
    QTRY_VERIFY(!asked.isEmpty());
    QCOMPARE(asked, QString::fromUtf8("Zastąpić bieżącą konfigurację okna konfiguracją zamówienia z dnia 5 stycznia "
                                      "2027, 10:15?"));
    QTest::qWait(200);
    QCOMPARE(compressors->currentText(), changed);
}

QTEST_MAIN(DesktopTest)
#include "test_desktop.moc"
