// Skarvel on a Wayland desktop, started as the desktop entry starts it: the installed
// launcher under weston (headless backend) with a seat of the test's own
// (tests/wayland/weston_input.cpp), once with XWayland running and once without. An order
// placed by keyboard through the wizard to the fax leaves its three working files; turning
// back to the configuration window hides the wizard; "Zamknij" ends the program.
// Everything lives in the scratch folder; the screenshots stay there to be looked at.
#include "support/file_bytes.h"
#include "support/required_tool.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTest>

#include <linux/input-event-codes.h>
#include <sys/stat.h>

#include <functional>
#include <optional>

using support::fileBytes;

namespace {

constexpr int screenWidth = 1024;
constexpr int screenHeight = 768;
const QString socketName = QStringLiteral("wayland-skarvel");

bool waitUntil(const std::function<bool()>& condition, int milliseconds = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QTest::qWait(50);
    }
    return true;
}

// A window as the compositor shows it.
struct ShownWindow {
    QString title;
    bool native = false; // a Wayland client's own window, not one of XWayland
};

// A US keyboard: the key and whether it takes Shift, for the characters the test types.
std::pair<int, bool> keyFor(QChar character)
{
    static const std::pair<const char*, int> rows[] = {
        {"1234567890", KEY_1}, {"qwertyuiop", KEY_Q}, {"asdfghjkl", KEY_A}, {"zxcvbnm", KEY_Z}};
    if (character == u' ')
        return {KEY_SPACE, false};
    for (const auto& [keys, firstCode] : rows) {
        const qsizetype at = QLatin1StringView(keys).indexOf(character.toLower());
        if (at >= 0)
            return {firstCode + int(at), character.isUpper()};
    }
    qFatal("no key for %s", qPrintable(QString(character)));
}

// weston with the test's seat, in a folder of its own: runtime folder, input pipe, log.
class Weston {
public:
    explicit Weston(const QString& folder)
        : m_folder(folder)
    {
    }
    ~Weston() { stop(); }

    bool start(bool withXWayland)
    {
        QDir(m_folder).removeRecursively();
        if (!QDir().mkpath(runtimeFolder()) || ::chmod(qPrintable(runtimeFolder()), 0700) != 0
            || ::mkfifo(qPrintable(inputPipe()), 0600) != 0)
            return false;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
        environment.insert(QStringLiteral("SKARVEL_WESTON_INPUT"), inputPipe());
        environment.insert(QStringLiteral("HOME"), m_folder);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder + QStringLiteral("/config"));
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        m_weston.setProcessEnvironment(environment);
        m_weston.setWorkingDirectory(m_folder);
        QStringList arguments{QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--use-pixman"),
                              QStringLiteral("--width=%1").arg(screenWidth),
                              QStringLiteral("--height=%1").arg(screenHeight), QStringLiteral("--socket=") + socketName,
                              QStringLiteral("--idle-time=0"),
                              // The screenshooter and the scene graph are debugging interfaces.
                              QStringLiteral("--debug"), QStringLiteral("--log=") + logFile(),
                              QStringLiteral("--modules=") + QStringLiteral(WESTON_INPUT_MODULE)};
        if (withXWayland)
            arguments << QStringLiteral("--xwayland");
        m_weston.start(support::requiredTool("weston"), arguments);
        if (!m_weston.waitForStarted()
            || !waitUntil([this] { return QFile::exists(runtimeFolder() + u'/' + socketName); }))
            return false;
        m_input.setFileName(inputPipe());
        if (!m_input.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        if (withXWayland) {
            static const QRegularExpression listening(QStringLiteral("xserver listening on display (:\\d+)"));
            return waitUntil([this] {
                m_display = listening.match(QString::fromUtf8(fileBytes(logFile()))).captured(1);
                return !m_display.isEmpty();
            });
        }
        return true;
    }

    void stop()
    {
        m_input.close();
        if (m_weston.state() != QProcess::NotRunning) {
            m_weston.terminate();
            if (!m_weston.waitForFinished(10000))
                m_weston.kill();
        }
    }

    // What a program started in this session finds in its environment.
    void addSession(QProcessEnvironment& environment) const
    {
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder());
        environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socketName);
        if (!m_display.isEmpty())
            environment.insert(QStringLiteral("DISPLAY"), m_display);
    }

    void send(const QString& command)
    {
        m_input.write((command + u'\n').toLatin1());
        QTest::qWait(60);
    }

    // Pressed, held a moment and released, with the modifiers held around it.
    void key(int code, std::initializer_list<int> modifiers = {})
    {
        for (int modifier : modifiers)
            send(QStringLiteral("press %1").arg(modifier));
        send(QStringLiteral("press %1").arg(code));
        send(QStringLiteral("release %1").arg(code));
        for (int modifier : modifiers)
            send(QStringLiteral("release %1").arg(modifier));
        QTest::qWait(200);
    }

    void type(const QString& text)
    {
        for (const QChar character : text) {
            const auto [code, shifted] = keyFor(character);
            if (shifted)
                key(code, {KEY_LEFTSHIFT});
            else
                key(code);
        }
    }

    // The top-level windows that the compositor shows, from its scene graph.
    QList<ShownWindow> windows() const
    {
        QProcess debug;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        addSession(environment);
        debug.setProcessEnvironment(environment);
        debug.start(support::requiredTool("weston-debug"), {QStringLiteral("scene-graph")});
        debug.waitForFinished(10000);
        static const QRegularExpression view(
            QStringLiteral("role ([^,]+), PID \\d+, surface ID \\d+, top-level window '([^']*)'"));
        QList<ShownWindow> result;
        for (auto match = view.globalMatch(QString::fromUtf8(debug.readAllStandardOutput())); match.hasNext();) {
            const QRegularExpressionMatch m = match.next();
            result.append({m.captured(2), m.captured(1) == QStringLiteral("xdg_toplevel")});
        }
        return result;
    }

    std::optional<ShownWindow> window(const QString& title) const
    {
        for (const ShownWindow& shown : windows()) {
            if (shown.title == title)
                return shown;
        }
        return std::nullopt;
    }

    bool waitForWindow(const QString& title, bool shown = true) const
    {
        return waitUntil([&] { return window(title).has_value() == shown; });
    }

    // The whole screen as the compositor draws it, kept under the given name.
    bool screenshot(const QString& path) const
    {
        const QDir folder(m_folder);
        for (const QString& old : folder.entryList({QStringLiteral("wayland-screenshot-*.png")}))
            QFile::remove(folder.filePath(old));
        QProcess shooter;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        addSession(environment);
        shooter.setProcessEnvironment(environment);
        shooter.setWorkingDirectory(m_folder);
        shooter.start(support::requiredTool("weston-screenshooter"), {});
        if (!shooter.waitForFinished(10000))
            return false;
        const QStringList taken = folder.entryList({QStringLiteral("wayland-screenshot-*.png")});
        QFile::remove(path);
        return taken.size() == 1 && QFile::rename(folder.filePath(taken.first()), path);
    }

private:
    QString runtimeFolder() const { return m_folder + QStringLiteral("/run"); }
    QString inputPipe() const { return m_folder + QStringLiteral("/input"); }
    QString logFile() const { return m_folder + QStringLiteral("/weston.log"); }

    QString m_folder;
    QProcess m_weston;
    QFile m_input;
    QString m_display;
};

QStringList windows1250Lines(const QString& path)
{
    QStringDecoder decoder("windows-1250");
    return QString(decoder.decode(fileBytes(path))).split(QStringLiteral("\r\n"));
}

// The platform plugin that the running program loaded: how it shows its windows.
QString platformOf(qint64 pid)
{
    const QByteArray maps = fileBytes(QStringLiteral("/proc/%1/maps").arg(pid));
    if (maps.contains("libqxcb.so"))
        return QStringLiteral("xcb");
    if (maps.contains("libqwayland-generic.so"))
        return QStringLiteral("wayland");
    return QString();
}

} // namespace

class TestWayland : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void orderByKeyboard_data();
    void orderByKeyboard();

private:
    QDir m_scratch;
    QString m_launcher;
};

// The program as its package installs it, launcher and help pages included.
void TestWayland::initTestCase()
{
    m_scratch = QDir::current();
    const QString prefix = m_scratch.filePath(QStringLiteral("prefix"));
    QDir(prefix).removeRecursively();
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(CMAKE_COMMAND_PATH),
                  {QStringLiteral("--install"), QStringLiteral(SKARVEL_BUILD_DIR), QStringLiteral("--prefix"), prefix});
    QVERIFY(install.waitForFinished(120000));
    QVERIFY2(install.exitCode() == 0, install.readAll().constData());
    m_launcher = prefix + QStringLiteral("/bin/skarvel");
    QVERIFY(QFileInfo(m_launcher).isExecutable());
}

void TestWayland::orderByKeyboard_data()
{
    QTest::addColumn<bool>("withXWayland");
    QTest::addColumn<QString>("platform");
    QTest::newRow("XWayland running: the windows go through it") << true << QStringLiteral("xcb");
    QTest::newRow("no XWayland: a Wayland client") << false << QStringLiteral("wayland");
}

void TestWayland::orderByKeyboard()
{
    QFETCH(bool, withXWayland);
    QFETCH(QString, platform);
    const QString tag =
        QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(':'), 0, 0).replace(u' ', u'-');
    const QString session = m_scratch.filePath(QStringLiteral("session"));
    Weston weston(session);
    QVERIFY(weston.start(withXWayland));

    const QString dataHome = session + QStringLiteral("/data");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("HOME"), session);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), session + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), session + QStringLiteral("/cache"));
    weston.addSession(environment);
    environment.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=" LEAK_SUPPRESSIONS));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(m_launcher, {});
    QVERIFY(program.waitForStarted());

    QVERIFY(weston.waitForWindow(QStringLiteral("Skarvel")));
    QCOMPARE(platformOf(program.processId()), platform);
    QCOMPARE(weston.window(QStringLiteral("Skarvel"))->native, platform == QStringLiteral("wayland"));
    QVERIFY(weston.screenshot(m_scratch.filePath(tag + QStringLiteral("-1-start.png"))));

    // "Agregat skraplający do klimatyzacji" has the focus.
    weston.key(KEY_ENTER);
    const QString configurationWindow = QStringLiteral("Skarvel ");
    QVERIFY(weston.waitForWindow(configurationWindow));
    QVERIFY(weston.waitForWindow(QStringLiteral("Skarvel"), false));
    // "30 kW 58 A" seven items down the compressor list, which has the focus; two compressors.
    for (int item = 0; item < 7; ++item)
        weston.key(KEY_DOWN);
    weston.key(KEY_TAB);
    weston.type(QStringLiteral("2"));
    weston.key(KEY_TAB);
    QVERIFY(weston.screenshot(m_scratch.filePath(tag + QStringLiteral("-2-air-handling-unit.png"))));

    // "Zamów..." from the menu "Plik".
    weston.key(KEY_P, {KEY_LEFTALT});
    weston.key(KEY_ENTER);
    const QString wizard = QString::fromUtf8("Zamówienie");
    QVERIFY(weston.waitForWindow(wizard));
    const QString temp = dataHome + QStringLiteral("/skarvel/temp/");
    QVERIFY(waitUntil([&] { return QFile::exists(temp + QStringLiteral("zamowienie.dat")); }));
    QVERIFY(weston.screenshot(m_scratch.filePath(tag + QStringLiteral("-3-order-summary.png"))));
    const QStringList summary = windows1250Lines(temp + QStringLiteral("zamowienie.dat"));
    QVERIFY(summary.contains(QStringLiteral("Moc elektryczna kompresora:             30 kW 58 A")));
    QVERIFY(summary.contains(QString::fromUtf8("Ilość kompresorów:                      2")));

    // "Dalej" has the focus; on the customer panel the name field has it, the telephone is four
    // fields on and "Dalej" three further.
    weston.key(KEY_ENTER);
    weston.type(QStringLiteral("Jan Testowy"));
    for (int field = 0; field < 4; ++field)
        weston.key(KEY_TAB);
    weston.type(QStringLiteral("22 123 45 67"));
    for (int field = 0; field < 3; ++field)
        weston.key(KEY_TAB);
    weston.key(KEY_ENTER);
    QVERIFY(waitUntil([&] { return QFile::exists(temp + QStringLiteral("dane.dat")); }));
    weston.key(KEY_ENTER);
    QVERIFY(waitUntil([&] { return QFile::exists(temp + QStringLiteral("gotowe_zamowienie.rtf")); }));
    // The account's first order asks for the salesperson's name before it is recorded.
    QVERIFY(weston.waitForWindow(QStringLiteral("Ustawienia")));
    QVERIFY(weston.screenshot(m_scratch.filePath(tag + QStringLiteral("-4-salesperson.png"))));
    weston.key(KEY_A, {KEY_LEFTCTRL});
    weston.type(QStringLiteral("Ewa Testowa"));
    weston.key(KEY_ENTER);
    QVERIFY(weston.waitForWindow(QStringLiteral("Ustawienia"), false));
    QVERIFY(waitUntil([&] {
        return fileBytes(session + QStringLiteral("/config/Skarvel/ustawienia.conf")).contains("Ewa Testowa");
    }));
    QVERIFY(weston.screenshot(m_scratch.filePath(tag + QStringLiteral("-5-order-fax.png"))));
    QCOMPARE(windows1250Lines(temp + QStringLiteral("dane.dat")).first(), QStringLiteral("Jan Testowy"));
    const QByteArray fax = fileBytes(temp + QStringLiteral("gotowe_zamowienie.rtf"));
    QVERIFY(fax.startsWith("{\\rtf1") && fax.contains("Jan Testowy") && fax.contains("30 kW 58 A"));

    // Turning to the configuration window (weston's Super+Tab) hides the wizard.
    weston.key(KEY_TAB, {KEY_LEFTMETA});
    QVERIFY(weston.waitForWindow(wizard, false));
    QVERIFY(weston.window(configurationWindow));

    // "Zamknij" from the menu "Plik" ends the program.
    weston.key(KEY_P, {KEY_LEFTALT});
    weston.key(KEY_UP);
    weston.key(KEY_ENTER);
    QVERIFY(waitUntil([&] { return program.state() == QProcess::NotRunning; }));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestWayland)
#include "test_wayland.moc"
