// The program on a desktop with a real window manager (run by tests/desktop/with-window-manager.sh):
// where windows first appear, where the focus lands when the window manager activates them,
// and the order wizard after the user minimised it. Screenshots of what the user sees are left
// in the scratch folder's `screenshots`.
#include "app/program.h"
#include "app/start_form.h"
#include "order/zamow_form.h"
#include "support/xdg_email.h"
#include "windows/plant_windows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

using app::Program;

namespace {

template <typename Control = QWidget>
Control* control(const QWidget* window, const char* name)
{
    return window->findChild<Control*>(QString::fromLatin1(name));
}

// What the screen shows once the windows have painted.
void saveScreenshot(const QString& name)
{
    QTest::qWait(300);
    QDir().mkpath(QStringLiteral("screenshots"));
    QApplication::primaryScreen()->grabWindow(0).save(QStringLiteral("screenshots/%1.png").arg(name));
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

// Sends real key events through the X server.
bool xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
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
    program.Start_form->show();
    if (!QTest::qWaitForWindowExposed(program.Start_form))
        return nullptr;
    if (!clickOnScreen(control(program.Start_form, picture)))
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
};

void DesktopTest::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Skarvel"));
    QVERIFY2(QGuiApplication::platformName() == QStringLiteral("xcb"), "needs an X server with a window manager");
    QVERIFY(QDir().mkpath(QStringLiteral("temp")));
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
    const QPoint offCentre = frame.center() - program.Start_form->screen()->availableGeometry().center();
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
    order::Tzamow_form* wizard = program.zamow_form;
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
    QVERIFY(QFile::remove(QStringLiteral("temp/zamowienie.dat")));
    auto* compressorCount = control(window, "IKse1")->findChild<QLineEdit*>();
    QVERIFY(compressorCount);
    compressorCount->selectAll();
    QTest::keyClicks(compressorCount, QStringLiteral("3"));
    QVERIFY(clickOnScreen(control(window, "zamow_tb")));

    QTRY_VERIFY(!wizard->isMinimized() && wizard->isActiveWindow());
    QTRY_COMPARE(wizard->wizardStep(), 0);
    const QString newCount = QString::fromUtf8("Ilość kompresorów:").leftJustified(40) + QLatin1Char('3');
    QVERIFY(control<QTextEdit>(wizard, "zamowienie")->toPlainText().contains(newCount));
    QVERIFY(QFile::exists(QStringLiteral("temp/zamowienie.dat")));
    QCOMPARE(QApplication::focusWidget(), control(wizard, "dalej_bt"));
    saveScreenshot(QStringLiteral("wizard-page0"));

    // On to the fax by keyboard: real key presses, which the window manager delivers to the
    // focused window.
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_COMPARE(wizard->wizardStep(), 1);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("nazwisko"));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
    QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("Jan Nowak")}));
    QTRY_COMPARE(control<QLineEdit>(wizard, "nazwisko")->text(), QStringLiteral("Jan Nowak"));
    saveScreenshot(QStringLiteral("wizard-page1"));
    for (int field = 0; field < 7; ++field)
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Tab")}));
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("dalej_bt"));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_COMPARE(wizard->wizardStep(), 2);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("dalej_bt"));
    saveScreenshot(QStringLiteral("wizard-page2"));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("KP_Enter")}));
    QTRY_COMPARE(wizard->wizardStep(), 3);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("drukuj_bt"));
    QVERIFY(QFile::exists(QStringLiteral("temp/gotowe_zamowienie.rtf")));
    saveScreenshot(QStringLiteral("wizard-page3"));

    // Tab leads on to "Wyślij e-mailem...", and Return hands the fax to the mail program.
    support::XdgEmailStandIn mailProgram(QStringLiteral("xdg-email-stand-in"));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Tab")}));
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("wyslij_bt"));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    const QStringList arguments = mailProgram.arguments();
    QCOMPARE(arguments.value(3), QDir::current().absoluteFilePath(QStringLiteral("temp/gotowe_zamowienie.pdf")));
    QVERIFY(QFile::exists(arguments.value(3)));
    QVERIFY(wizard->isVisible());
    QCOMPARE(wizard->wizardStep(), 3);
}

QTEST_MAIN(DesktopTest)
#include "test_desktop.moc"
