// The whole program under a few thousand random user actions: the start window, the plant
// windows, the order wizard with its pages and customer fields, the about box; picks, any typed
// or pasted text, focus changes, runs ended and started again. After every action the prices,
// the wizard's page, the customer fields and the working files must still be right.
// Reproducible: the seed is printed; SKARVEL_MONKEY_SEED repeats a run, SKARVEL_MONKEY_STEPS
// sets its length, SKARVEL_MONKEY_TRACE=1 prints every action (with -maxwarnings 0, as Qt Test
// stops printing after 2000 messages).
#include "app/about_box.h"
#include "app/program.h"
#include "app/start_window.h"
#include "history/order_history.h"
#include "platform/controls/rich_edit.h"
#include "printing/fax_printing.h"
#include "support/link_catcher.h"
#include "support/message_capture.h"
#include "support/typing.h"
#include "support/working_files.h"
#include "support/xdg_email.h"
#include "user_actions.h"
#include "window_fixture.h"
#include "wizard/customer_panel.h"
#include "wizard/order_wizard.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>

using app::AboutBox;
using app::Program;

namespace {

constexpr int defaultSteps = 4000;
constexpr int tracedActions = 25;

using support::customerFile;
using support::faxFile;
using support::summaryFile;

// The headless platform warns at every raise and keyboard grab; thousands of such warnings
// would crowd out the test's own messages.
QtMessageHandler testMessageHandler = nullptr;

void withoutPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QStringLiteral("This plugin does not support")))
        return;
    testMessageHandler(type, context, message);
}

// ---- what a user types ----

// clang-format off
const QStringList plainCharacters = {
    "a", "b", "k", "W", "X", "z", "0", "1", "2", "4", "5", "9", " ", "+", "-", ",", ".", ";", ":", "/",
    "\\", "{", "}", "(", ")", "[", "]", "*", "&", "%", "$", "#", "@", "!", "?", "'", "\"", "_", "=", "<",
    ">", "|", "~", "`", "^"};
const QStringList polishCharacters = {"ą", "ć", "ę", "ł", "ń", "ó", "ś", "ź", "ż",
                                      "Ą", "Ć", "Ę", "Ł", "Ń", "Ó", "Ś", "Ź", "Ż"};
const QStringList otherCodePageCharacters = {"€", "§", "©", "«", "»", "ä", "ö", "ü", "ß", "Ä", "č", "š",
                                             "ž", "ř", "ů", "ý", "á", "é", "°", "±", "µ", "·",
                                             QString(QChar(0x00A0)), QString(QChar(0x00AD))};
const QStringList outsideCodePage = {
    "Ж", "щ", "λ", "中", "ñ", "å", "ø", "æ", "🙂", "𝄞", QString(QChar(0x0301)), QString(QChar(0x200D)),
    QString(QChar(0xFEFF)), QString(QChar(0x202E)), QString(QChar(0x2028)), QString(QChar(0xFFFD)),
    QString(QChar(0xD800))};
const QStringList lineBreaks = {"\n", "\r\n", "\r"};
const QStringList numberTexts = {"", "0", "1", "2", "3", "4", "6", "9", "-", "+", ",", "-1", "+5", "1,5",
                                 "99", "2147483647", "2147483648", "-2147483648", "99999999999", "007"};
// clang-format on

class TextSource {
public:
    explicit TextSource(QRandomGenerator& random)
        : m_random(random)
    {
    }

    // Anything from nothing to a very long text, of every kind of character.
    QString any(bool withLineBreaks)
    {
        const int kind = m_random.bounded(20);
        const int length = kind < 3 ? 0 : kind < 18 ? 1 + m_random.bounded(14) : 200 + m_random.bounded(1800);
        QString text;
        for (int i = 0; i < length; ++i)
            text += character(withLineBreaks);
        return text;
    }

    // Shorter texts, to type key by key; a line break is the Enter key.
    QString typed(bool withLineBreaks)
    {
        QString text = any(withLineBreaks);
        if (text.size() > 300)
            text.truncate(300 + (text.at(299).isHighSurrogate() ? 1 : 0));
        return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }

    QString forSpinBox() { return m_random.bounded(3) ? pick(numberTexts) : typed(false); }

    QString pick(const QStringList& texts) { return texts.at(m_random.bounded(texts.size())); }

private:
    QString character(bool withLineBreaks)
    {
        const int kind = m_random.bounded(100);
        if (kind < 45)
            return pick(plainCharacters);
        if (kind < 65)
            return pick(polishCharacters);
        if (kind < 77)
            return pick(otherCodePageCharacters);
        if (kind < 94 || !withLineBreaks)
            return pick(outsideCodePage);
        return pick(lineBreaks);
    }

    QRandomGenerator& m_random;
};

// The text as a trace shows it: control characters, marks and surrogates by their codes,
// long texts shortened.
QString traced(const QString& text)
{
    QString shown;
    for (const QChar character : text.left(80)) {
        if (character.isPrint() && !character.isMark() && (character == u' ' || !character.isSpace()))
            shown += character;
        else
            shown += QStringLiteral("\\u%1").arg(character.unicode(), 4, 16, QLatin1Char('0'));
    }
    return QStringLiteral("\"%1\"%2")
        .arg(shown, text.size() > 80 ? QStringLiteral("... (%1)").arg(text.size()) : QString());
}

// ---- what a customer field keeps of it ----

bool fitsCodePage(const QString& character)
{
    // Stateless: a lone surrogate at the end is an error, not a character held back for more.
    QStringEncoder encoder("windows-1250", QStringConverter::Flag::Stateless);
    [[maybe_unused]] const QByteArray bytes = encoder.encode(character);
    return encoder.isValid() && !encoder.hasError();
}

// The characters of the text, a surrogate pair counting as one.
QStringList charactersOf(const QString& text)
{
    QStringList characters;
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        characters << text.mid(i, pair ? 2 : 1);
        i += characters.last().size();
    }
    return characters;
}

// What the working files can hold of a text: composed, each character that the code page
// lacks cut down to its letter and those accents that still make a letter of the code page.
QString codePageCharacters(const QString& text)
{
    QString kept;
    for (const QString& character : charactersOf(text.normalized(QString::NormalizationForm_C))) {
        if (fitsCodePage(character)) {
            kept += character;
            continue;
        }
        QString nearest;
        for (const QString& part : charactersOf(character.normalized(QString::NormalizationForm_D))) {
            const QString joined = (nearest + part).normalized(QString::NormalizationForm_C);
            if (fitsCodePage(joined))
                nearest = joined;
        }
        kept += nearest;
    }
    return kept;
}

// How "Dalej" begins its message when the customer data do not say who orders and how to answer.
QString refusalPrefix()
{
    return QString::fromUtf8("Brakuje danych zamawiającego:");
}

// Typed key by key: each key joins what the field holds, as an accent joins its letter.
QString typedCodePageCharacters(const QString& text)
{
    QString kept;
    for (const QString& key : charactersOf(text))
        kept = codePageCharacters(kept + key);
    return kept;
}

// The address keeps no more lines than the fax has room for: a pasted text loses its lines past
// the last, typing loses the line breaks that would start one.
QString withinAddressLines(const QString& address, bool pasted)
{
    constexpr int maxLines = wizard::CustomerPanel::maxAddressLines;
    const QStringList lines = address.split(QLatin1Char('\n'));
    if (lines.size() <= maxLines)
        return address;
    if (pasted)
        return lines.mid(0, maxLines).join(QLatin1Char('\n'));
    return lines.mid(0, maxLines - 1).join(QLatin1Char('\n')) + QLatin1Char('\n')
           + lines.mid(maxLines - 1).join(QString());
}

// Without its blanks and line breaks at the end, as the address takes a paste.
QString withoutTrailingSpace(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// Every line break, CR LF, CR or LF, as the replacement. Without a regular expression, which
// would take no text with a lone surrogate.
QString withLineBreaksAs(QString text, const QString& replacement)
{
    return text.replace(QStringLiteral("\r\n"), replacement)
        .replace(QLatin1Char('\r'), replacement)
        .replace(QLatin1Char('\n'), replacement);
}

// ---- checks ----

bool isWellFormedPrice(const QString& text)
{
    static const QRegularExpression amount(QStringLiteral("^(0|[1-9][0-9]*)(,[0-9]{0,3}[1-9])? zł$"));
    return amount.match(text).hasMatch();
}

// The lines of a working file, or why they are not well-formed: Windows-1250, each line ended
// by CR LF, no other CR or LF.
QString readWorkingFile(const QString& path, QStringList& lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return path + QStringLiteral(" cannot be read");
    const QByteArray bytes = file.readAll();
    if (!bytes.isEmpty() && !bytes.endsWith("\r\n"))
        return path + QStringLiteral(" does not end in CR LF");
    QByteArrayList rawLines = bytes.split('\n');
    rawLines.removeLast();
    lines.clear();
    for (const QByteArray& raw : std::as_const(rawLines)) {
        if (!raw.endsWith('\r') || raw.count('\r') != 1)
            return path + QStringLiteral(" has a line end other than CR LF");
        QStringDecoder decoder("windows-1250");
        lines << decoder.decode(raw.chopped(1));
        if (decoder.hasError())
            return path + QStringLiteral(" is not Windows-1250");
    }
    return {};
}

// The fax document: one group of printable ASCII, as the RTF writer must leave any text.
QString faxFileViolation(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return path + QStringLiteral(" cannot be read");
    const QByteArray bytes = file.readAll();
    const bool printable =
        std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return (c >= 0x20 && c < 0x7F) || c == '\n'; });
    if (!bytes.startsWith("{\\rtf1") || !bytes.endsWith("}\n") || !printable)
        return path + QStringLiteral(" is not a well-formed document");
    return {};
}

// The lines hold the part as one block, in its order.
bool holdsBlock(const QStringList& lines, const QStringList& part)
{
    for (qsizetype start = 0; start + part.size() <= lines.size(); ++start)
        if (lines.mid(start, part.size()) == part)
            return true;
    return false;
}

struct PageRow {
    bool textShown;
    bool panelShown;
    bool backEnabled;
    bool nextEnabled;
};

constexpr PageRow pageTable[] = {
    {true, false, false, true},
    {false, true, true, true},
    {true, false, true, true},
    {true, false, true, false},
};

const char* const customerLineFields[] = {"nazwisko", "firma", "nip", "telefon", "faks", "mail"};

struct EditingKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};

// Keys that edit, undo, move, select or press whatever has the focus.
const EditingKey editingKeys[] = {
    {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
    {Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y"},
    {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
    {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
    {Qt::Key_Delete, Qt::NoModifier, "Delete"},
    {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
    {Qt::Key_Home, Qt::ShiftModifier, "Shift+Home"},
    {Qt::Key_End, Qt::NoModifier, "End"},
    {Qt::Key_Up, Qt::NoModifier, "Up"},
    {Qt::Key_PageDown, Qt::NoModifier, "PageDown"},
    {Qt::Key_Return, Qt::NoModifier, "Enter"},
    {Qt::Key_Escape, Qt::NoModifier, "Escape"},
    {Qt::Key_Space, Qt::NoModifier, "Space"},
};

} // namespace

class MonkeyTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomUserActionsAcrossTheProgram();

private:
    struct Weighted {
        int weight;
        std::function<void()> action;
    };

    // Program runs
    void startProgram();
    void endProgramIfItEnded();
    QList<windows::ConfigWindow*> configWindows() const;
    windows::ConfigWindow* shownConfigWindow() const;

    // One random action
    void act();
    void choose(const std::vector<Weighted>& actions);
    void note(const QString& action);
    bool bringToFront(QWidget* window);
    void actOnStartWindow();
    void actOnConfigWindow(windows::ConfigWindow* window);
    void actOnWizard();
    void actOnAboutBox();
    void pickIn(windows::ConfigWindow* window);
    void typeIntoConfigControl(windows::ConfigWindow* window, bool paste);
    void moveFocus(QWidget* window);
    void stepSpinBox(windows::ConfigWindow* window);
    void order(windows::ConfigWindow* window);
    void typeIntoCustomerField(bool paste);
    void takeLinesCutToLength(const QString& name, QWidget* field);
    void clickPicture(QWidget* window, const QStringList& pictures);
    void typeText(QWidget* editor, const QString& text);
    void pasteText(QWidget* editor, const QString& text);
    void pressEditingKey(QWidget* window);
    void takeEditedCustomerFields();
    void fillInWhoAndHowToAnswer();
    bool customerDataComplete() const;
    void checkDalejOnThePanel(bool incompleteBefore, qsizetype messagesBefore);

    // Checks after every action; empty when all is well.
    QStringList unexpectedMessages() const;
    QString violations() const;
    QString priceViolations(windows::ConfigWindow* window) const;
    QString wizardViolations() const;
    QString workingFileViolations() const;
    QString customerFieldViolations() const;
    template <typename Widget>
    Widget* wizardChild(const char* name) const
    {
        return user::find<Widget>(m_program->orderWizard(), name);
    }

    quint32 m_seed = 0;
    QRandomGenerator m_random;
    std::unique_ptr<TextSource> m_texts;
    std::unique_ptr<support::LinkCatcher> m_links;
    std::unique_ptr<support::MessageCapture> m_messages;
    std::unique_ptr<support::XdgEmailStandIn> m_mailProgram;
    std::unique_ptr<Program> m_program;
    bool m_programEnded = false;
    bool m_orderedInThisRun = false;
    bool m_trace = false;
    QMap<QString, QString> m_expectedFields;
    std::deque<QString> m_lastActions;
    QString m_malformedField;
    QString m_wrongDalej;
    int m_runs = 0;
    int m_printed = 0;
    int m_mailed = 0;
    int m_refusals = 0;
};

void MonkeyTest::initTestCase()
{
    testMessageHandler = qInstallMessageHandler(withoutPlatformNoise);
    QCoreApplication::setApplicationName(QStringLiteral("Skarvel"));
    QApplication::setQuitOnLastWindowClosed(false);
    QDir(QStringLiteral("temp")).removeRecursively();
    QVERIFY(QDir().mkdir(QStringLiteral("temp")));
    m_links = std::make_unique<support::LinkCatcher>();
    m_messages = std::make_unique<support::MessageCapture>();
    m_mailProgram = std::make_unique<support::XdgEmailStandIn>(QStringLiteral("xdg-email-stand-in"));
    // The print dialog is cancelled or confirmed at random; a confirmed job goes to a PDF file.
    printing::setPrintDialog([this](QPrinter& printer, QWidget*) {
        if (m_random.bounded(2) == 0)
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QStringLiteral("printed.pdf"));
        ++m_printed;
        return true;
    });
}

void MonkeyTest::cleanupTestCase()
{
    m_program.reset();
    m_messages.reset();
    printing::setPrintDialog({});
    m_links.reset();
    m_mailProgram.reset();
    qInstallMessageHandler(testMessageHandler);
}

void MonkeyTest::randomUserActionsAcrossTheProgram()
{
    bool seedGiven = false;
    m_seed = qEnvironmentVariable("SKARVEL_MONKEY_SEED").toUInt(&seedGiven);
    if (!seedGiven)
        m_seed = QRandomGenerator::global()->generate();
    const int stepsGiven = qEnvironmentVariableIntValue("SKARVEL_MONKEY_STEPS");
    const int steps = stepsGiven > 0 ? stepsGiven : defaultSteps;
    m_trace = qEnvironmentVariableIntValue("SKARVEL_MONKEY_TRACE") != 0;
    // Printed first, so that even a crash leaves the seed in the log.
    qInfo("monkey seed %u, %d steps (repeat with SKARVEL_MONKEY_SEED=%u)", m_seed, steps, m_seed);
    m_random.seed(m_seed);
    m_texts = std::make_unique<TextSource>(m_random);

    startProgram();
    for (int step = 0; step < steps && !QTest::currentTestFailed(); ++step) {
        const bool incompleteOnThePanel = m_program->orderWizard()->wizardStep() == 1 && !customerDataComplete();
        const qsizetype messagesBefore = m_messages->texts().size();
        act();
        QApplication::processEvents();
        checkDalejOnThePanel(incompleteOnThePanel, messagesBefore);
        // However it was ordered: by button, menu or a key on the focused tool button.
        m_orderedInThisRun = m_orderedInThisRun || m_program->orderWizard()->isVisible();
        const QString found = violations();
        if (!found.isEmpty()) {
            QStringList recent(m_lastActions.begin(), m_lastActions.end());
            QFAIL(qPrintable(QStringLiteral("seed %1, step %2: %3\nlast actions:\n  %4")
                                 .arg(m_seed)
                                 .arg(step)
                                 .arg(found, recent.join(QStringLiteral("\n  ")))));
        }
        endProgramIfItEnded();
    }
    const qsizetype notices = m_messages->texts().size() - unexpectedMessages().size() - m_refusals;
    qInfo("%d runs, %d soft-starter notices, %d customer data refused, %d links opened, %d faxes printed, %d sent by "
          "e-mail",
          m_runs, int(notices), m_refusals, int(m_links->opened.size()), m_printed, m_mailed);
}

// ---- program runs ----

void MonkeyTest::startProgram()
{
    m_program.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_programEnded = false;
    m_orderedInThisRun = false;
    m_program = std::make_unique<Program>([this] { m_programEnded = true; });
    m_program->startWindow()->show();
    bringToFront(m_program->startWindow());
    // The order window and the others of the start follow the start window's first frame.
    QVERIFY(QTest::qWaitFor([this] { return m_program->orderWizard() != nullptr; }));
    m_expectedFields.clear();
    for (const char* name : customerLineFields)
        m_expectedFields[QString::fromLatin1(name)] = wizardChild<QLineEdit>(name)->text();
    m_expectedFields[QStringLiteral("adres")] = wizardChild<QPlainTextEdit>("adres")->toPlainText();
    ++m_runs;
    note(QStringLiteral("program started (run %1)").arg(m_runs));
}

void MonkeyTest::endProgramIfItEnded()
{
    if (m_programEnded)
        startProgram();
}

QList<windows::ConfigWindow*> MonkeyTest::configWindows() const
{
    QList<windows::ConfigWindow*> existing;
    for (windows::ConfigWindow* window : {static_cast<windows::ConfigWindow*>(m_program->airHandlingUnitWindow()),
                                          static_cast<windows::ConfigWindow*>(m_program->coldStoreWindow()),
                                          static_cast<windows::ConfigWindow*>(m_program->chillerWindow())})
        if (window)
            existing << window;
    return existing;
}

windows::ConfigWindow* MonkeyTest::shownConfigWindow() const
{
    for (windows::ConfigWindow* window : configWindows())
        if (window->isVisible())
            return window;
    return nullptr;
}

// ---- actions ----

void MonkeyTest::note(const QString& action)
{
    if (m_trace)
        qInfo("%s", qPrintable(action));
    m_lastActions.push_back(action);
    if (m_lastActions.size() > tracedActions)
        m_lastActions.pop_front();
}

void MonkeyTest::choose(const std::vector<Weighted>& actions)
{
    int total = 0;
    for (const Weighted& candidate : actions)
        total += candidate.weight;
    int drawn = m_random.bounded(total);
    for (const Weighted& candidate : actions) {
        if (drawn < candidate.weight) {
            candidate.action();
            return;
        }
        drawn -= candidate.weight;
    }
}

// A user clicks into a window before acting on it, which makes it the active window.
bool MonkeyTest::bringToFront(QWidget* window)
{
    if (QApplication::activeWindow() == window)
        return true;
    // The click on another window closes an open list first, as it does on a desktop.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window, 1000);
}

void MonkeyTest::act()
{
    QWidget* wizard = m_program->orderWizard();
    AboutBox* about = m_program->aboutBox();
    windows::ConfigWindow* config = shownConfigWindow();
    std::vector<Weighted> targets;
    if (m_program->startWindow()->isVisible())
        targets.push_back({10, [this] { actOnStartWindow(); }});
    // While the wizard is open the user mostly works in it; turning to the configuration
    // window hides it.
    if (config)
        targets.push_back({10, [this, config] { actOnConfigWindow(config); }});
    if (wizard->isVisible())
        targets.push_back({60, [this] { actOnWizard(); }});
    if (about && about->isVisible())
        targets.push_back({4, [this] { actOnAboutBox(); }});
    if (targets.empty()) {
        // Nothing shown that a user could reach: the run is over.
        note(QStringLiteral("no window left"));
        m_programEnded = true;
        return;
    }
    choose(targets);
}

void MonkeyTest::actOnStartWindow()
{
    QWidget* start = m_program->startWindow();
    if (!bringToFront(start))
        return note(QStringLiteral("start window could not be activated"));
    // clang-format off
    choose({
        {30, [this, start] { clickPicture(start, {"Image7", "Image11", "Image10"}); }},
        {2, [this, start] { clickPicture(start, {"Image5", "Image12", "Image14"}); }},
        {1, [this, start] {
             note(QStringLiteral("start: web address"));
             QTest::mouseClick(user::find<QLabel>(start, "Label1"), Qt::LeftButton);
         }},
        {2, [this, start] { clickPicture(start, {"Image1", "Image3", "Image4", "Image6", "Image8", "Image13"}); }},
        {1, [this, start] { clickPicture(start, {"Image2"}); }},
    });
    // clang-format on
}

void MonkeyTest::actOnConfigWindow(windows::ConfigWindow* window)
{
    if (!bringToFront(window))
        return note(QStringLiteral("%1 could not be activated").arg(window->objectName()));
    auto toolButton = [this, window](const char* name) {
        note(QStringLiteral("%1: tool button %2").arg(window->objectName(), QLatin1String(name)));
        QTest::mouseClick(user::find<QToolButton>(window, name), Qt::LeftButton);
    };
    auto menuItem = [this, window](const char* name) {
        note(QStringLiteral("%1: menu %2").arg(window->objectName(), QLatin1String(name)));
        user::find<QAction>(window, name)->trigger();
    };
    // clang-format off
    std::vector<Weighted> actions{
        {30, [this, window] { pickIn(window); }},
        {14, [this, window] { typeIntoConfigControl(window, false); }},
        {4, [this, window] { typeIntoConfigControl(window, true); }},
        {10, [this, window] { moveFocus(window); }},
        {8, [this, window] { stepSpinBox(window); }},
        {6, [this, window] { pressEditingKey(window); }},
        {4, [toolButton] { toolButton("pokaz_ceny_tb"); }},
        {8, [this, window] { order(window); }},
        {1, [toolButton] { toolButton("mail_tb"); }},
        {1, [toolButton, menuItem, this] { m_random.bounded(2) ? toolButton("help_tb") : menuItem("Help1"); }},
        {2, [menuItem] { menuItem("Ofirmie1"); }},
        {1, [this, window, menuItem] {
             if (m_random.bounded(2) == 0) {
                 if (m_random.bounded(2)) {
                     note(QStringLiteral("%1: close box").arg(window->objectName()));
                     window->close();
                 } else {
                     menuItem("Zamknij1");
                 }
             }
         }},
    };
    // clang-format on
    if (window == m_program->airHandlingUnitWindow()) {
        actions.push_back({6, [this, window] {
                               const int position = m_random.bounded(2);
                               note(QStringLiteral("Form1: AHU switch %1").arg(position));
                               auto* list = user::find<platform::DropDown>(window, "centrala_com");
                               if (list->isEnabled())
                                   user::pick(list, position);
                           }});
    }
    choose(actions);
}

void MonkeyTest::pickIn(windows::ConfigWindow* window)
{
    const QList<platform::DropDown*> lists = window->findChildren<platform::DropDown*>();
    platform::DropDown* list = lists.at(m_random.bounded(lists.size()));
    const int position = m_random.bounded(list->count());
    note(QStringLiteral("%1: pick %2 in %3").arg(window->objectName()).arg(position).arg(list->objectName()));
    if (list->isEnabled())
        user::pick(list, position);
}

void MonkeyTest::typeIntoConfigControl(windows::ConfigWindow* window, bool paste)
{
    QList<QWidget*> fields;
    for (platform::DropDown* list : window->findChildren<platform::DropDown*>())
        if (list->isEditable())
            fields << list;
    for (platform::SpinEdit* box : window->findChildren<platform::SpinEdit*>())
        fields << box;
    QWidget* field = fields.at(m_random.bounded(fields.size()));
    const bool spinBox = qobject_cast<platform::SpinEdit*>(field) != nullptr;
    const QString text = spinBox ? m_texts->forSpinBox() : paste ? m_texts->any(true) : m_texts->typed(false);
    note(QStringLiteral("%1: %2 into %3: %4")
             .arg(window->objectName(), paste ? QStringLiteral("paste") : QStringLiteral("type"), field->objectName(),
                  traced(text)));
    if (!field->isEnabled())
        return;
    user::focus(field);
    QLineEdit* editor = user::editorOf(field);
    paste ? pasteText(editor, text) : typeText(editor, text);
}

void MonkeyTest::moveFocus(QWidget* window)
{
    if (m_random.bounded(3) == 0) {
        note(QStringLiteral("%1: Tab").arg(window->objectName()));
        if (QWidget* focused = window->focusWidget())
            QTest::keyClick(focused, Qt::Key_Tab, m_random.bounded(2) ? Qt::NoModifier : Qt::ShiftModifier);
        return;
    }
    QList<QWidget*> candidates;
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)
            && widget->focusProxy() == nullptr)
            candidates << widget;
    if (candidates.isEmpty())
        return;
    QWidget* target = candidates.at(m_random.bounded(candidates.size()));
    note(QStringLiteral("%1: focus %2").arg(window->objectName(), target->objectName()));
    user::focus(target);
}

void MonkeyTest::stepSpinBox(windows::ConfigWindow* window)
{
    const QList<platform::SpinEdit*> boxes = window->findChildren<platform::SpinEdit*>();
    platform::SpinEdit* box = boxes.at(m_random.bounded(boxes.size()));
    const bool up = m_random.bounded(2);
    note(QStringLiteral("%1: %2 in %3").arg(window->objectName(), up ? "Up" : "Down", box->objectName()));
    if (!box->isEnabled())
        return;
    user::focus(box);
    QTest::keyClick(box, up ? Qt::Key_Up : Qt::Key_Down);
}

void MonkeyTest::order(windows::ConfigWindow* window)
{
    const bool byMenu = m_random.bounded(2);
    note(QStringLiteral("%1: order by %2").arg(window->objectName(), byMenu ? "menu" : "tool button"));
    if (byMenu)
        user::find<QAction>(window, "Zamw1")->trigger();
    else
        QTest::mouseClick(user::find<QToolButton>(window, "zamow_tb"), Qt::LeftButton);
    if (!QTest::qWaitForWindowActive(m_program->orderWizard(), 1000))
        note(QStringLiteral("the order window did not become active"));
}

void MonkeyTest::actOnWizard()
{
    QWidget* wizard = m_program->orderWizard();
    if (!bringToFront(wizard))
        return note(QStringLiteral("order window could not be activated"));
    auto button = [this](const char* name) {
        auto* target = wizardChild<QPushButton>(name);
        note(QStringLiteral("wizard page %1: %2%3")
                 .arg(m_program->orderWizard()->wizardStep())
                 .arg(target->text(), target->isEnabled() ? "" : " (disabled)"));
        QTest::mouseClick(target, Qt::LeftButton);
    };
    // The customer fields are typed into on the panel's page; elsewhere they are hidden.
    const bool panelShown = m_program->orderWizard()->wizardStep() == 1;
    // clang-format off
    choose({
        {30, [button] { button("dalej_bt"); }},
        {15, [button] { button("wstecz_bt"); }},
        {3, [button] { button("zamknij_bt"); }},
        {6, [this, button] {
             if (!wizardChild<QPushButton>("drukuj_bt")->isHidden())
                 button("drukuj_bt");
         }},
        {4, [this, button] {
             if (!wizardChild<QPushButton>("wyslij_bt")->isHidden()) {
                 button("wyslij_bt");
                 ++m_mailed;
             }
         }},
        {panelShown ? 30 : 1, [this] { typeIntoCustomerField(false); }},
        {panelShown ? 5 : 0, [this] { fillInWhoAndHowToAnswer(); }},
        {panelShown ? 10 : 1, [this] { typeIntoCustomerField(true); }},
        {8, [this, wizard] { moveFocus(wizard); }},
        {6, [this, wizard] {
             pressEditingKey(wizard);
             takeEditedCustomerFields();
         }},
        {3, [this] {
             if (windows::ConfigWindow* config = shownConfigWindow()) {
                 note(QStringLiteral("turn to %1").arg(config->objectName()));
                 bringToFront(config);
             }
         }},
    });
    // clang-format on
}

void MonkeyTest::typeIntoCustomerField(bool paste)
{
    const QStringList names = m_expectedFields.keys();
    const QString name = names.at(m_random.bounded(names.size()));
    const bool address = name == QStringLiteral("adres");
    const QString text = paste ? m_texts->any(true) : m_texts->typed(address);
    note(QStringLiteral("wizard page %1: %2 into %3: %4")
             .arg(m_program->orderWizard()->wizardStep())
             .arg(paste ? "paste" : "type", name, traced(text)));
    QWidget* field = wizardChild<QWidget>(name.toLatin1().constData());
    if (!field->isVisible())
        return;
    user::focus(field);
    paste ? pasteText(field, text) : typeText(field, text);
    // Pasting nothing that it keeps leaves the address as it was, where a one-line field loses
    // its selection. The address reads back as plain text, in which a no-break space is a blank.
    // A paste comes without its outer blanks into a one-line field, without those at its end
    // into the address.
    const QString pasted = address ? withoutTrailingSpace(text) : text.trimmed();
    const QString kept = paste ? codePageCharacters(pasted) : typedCodePageCharacters(text);
    if (address && !(paste && kept.isEmpty())) {
        const QString lines = withLineBreaksAs(kept, QStringLiteral("\n")).replace(QChar::Nbsp, QLatin1Char(' '));
        m_expectedFields[name] = withinAddressLines(lines, paste);
    } else if (!address) {
        m_expectedFields[name] = withLineBreaksAs(kept, QStringLiteral(" "));
    }
    takeLinesCutToLength(name, field);
}

// A line longer than a line of the fax is cut where it reaches the limit; where that falls,
// within a letter and its accent or a pair of code units, is the filter's, so the field is
// taken as it shows when each of its lines begins the expected one and fits the limit.
void MonkeyTest::takeLinesCutToLength(const QString& name, QWidget* field)
{
    constexpr int limit = wizard::CustomerPanel::maxLineLength;
    const QStringList expected = m_expectedFields[name].split(QLatin1Char('\n'));
    if (std::none_of(expected.begin(), expected.end(), [](const QString& line) { return line.size() > limit; }))
        return;
    const auto* line = qobject_cast<QLineEdit*>(field);
    const QString shown = line ? line->text() : static_cast<QPlainTextEdit*>(field)->toPlainText();
    const QStringList shownLines = shown.split(QLatin1Char('\n'));
    bool consistent = shownLines.size() <= expected.size();
    for (qsizetype i = 0; consistent && i < shownLines.size(); ++i) {
        const QString& cut = shownLines.at(i);
        consistent = cut.size() <= limit && expected.at(i).startsWith(cut.chopped(std::min<qsizetype>(cut.size(), 1)));
    }
    if (!consistent)
        m_malformedField = QStringLiteral("customer field %1 holds %2").arg(name, traced(shown));
    m_expectedFields[name] = shown;
}

// As a user who fills in the form: who orders and one way to answer, typed over what was there.
void MonkeyTest::fillInWhoAndHowToAnswer()
{
    const QString who = m_texts->pick({QStringLiteral("nazwisko"), QStringLiteral("firma")});
    const QString answer = m_texts->pick({QStringLiteral("telefon"), QStringLiteral("faks"), QStringLiteral("mail")});
    note(QStringLiteral("wizard page %1: fill in %2 and %3")
             .arg(m_program->orderWizard()->wizardStep())
             .arg(who, answer));
    for (const auto& [name, text] :
         {std::pair{who, QString::fromUtf8("Łucja Żak")}, std::pair{answer, QStringLiteral("22 123 45 67")}}) {
        QWidget* field = wizardChild<QWidget>(name.toLatin1().constData());
        if (!field->isVisible())
            return;
        user::focus(field);
        typeText(field, text);
        m_expectedFields[name] = text;
    }
}

// The maker must learn who orders and how to answer.
bool MonkeyTest::customerDataComplete() const
{
    auto filledIn = [this](const char* name) {
        return !m_expectedFields.value(QLatin1String(name)).trimmed().isEmpty();
    };
    return (filledIn("nazwisko") || filledIn("firma")) && (filledIn("telefon") || filledIn("faks") || filledIn("mail"));
}

// "Dalej" on the customer panel refuses incomplete data with its message and stays; it never
// refuses complete data.
void MonkeyTest::checkDalejOnThePanel(bool incompleteBefore, qsizetype messagesBefore)
{
    const QStringList shown = m_messages->texts().mid(messagesBefore);
    const auto refusals = std::count_if(shown.cbegin(), shown.cend(),
                                        [](const QString& text) { return text.startsWith(refusalPrefix()); });
    m_refusals += int(refusals);
    if (refusals > (incompleteBefore ? 1 : 0))
        m_wrongDalej = QStringLiteral("\"Dalej\" refused complete customer data");
    else if (incompleteBefore && m_program->orderWizard()->wizardStep() == 2)
        m_wrongDalej = QStringLiteral("\"Dalej\" went on from incomplete customer data");
}

void MonkeyTest::pressEditingKey(QWidget* window)
{
    const EditingKey& key = editingKeys[m_random.bounded(int(std::size(editingKeys)))];
    QWidget* focused = window->focusWidget();
    note(QStringLiteral("%1: %2 on %3")
             .arg(window->objectName(), QLatin1String(key.name),
                  focused ? focused->objectName() : QStringLiteral("nothing")));
    if (focused)
        QTest::keyClick(focused, key.key, key.modifiers);
}

// What an editing key left in the customer fields cannot be foretold, but it must still be text
// the working files can hold, and a one-line field must still be one line.
void MonkeyTest::takeEditedCustomerFields()
{
    for (auto field = m_expectedFields.begin(); field != m_expectedFields.end(); ++field) {
        QWidget* widget = wizardChild<QWidget>(field.key().toLatin1().constData());
        const bool address = field.key() == QStringLiteral("adres");
        const QString shown =
            address ? static_cast<QPlainTextEdit*>(widget)->toPlainText() : static_cast<QLineEdit*>(widget)->text();
        const bool oneLine = !shown.contains(QLatin1Char('\n')) && !shown.contains(QLatin1Char('\r'));
        if (codePageCharacters(shown) != shown || (!address && !oneLine))
            m_malformedField = QStringLiteral("customer field %1 holds %2").arg(field.key(), traced(shown));
        field.value() = shown;
    }
}

void MonkeyTest::actOnAboutBox()
{
    AboutBox* about = m_program->aboutBox();
    if (!bringToFront(about))
        return note(QStringLiteral("about box could not be activated"));
    // clang-format off
    choose({
        {5, [this, about] { clickPicture(about, {"Image16"}); }},
        {3, [this, about] { clickPicture(about, {"Image8", "Image4", "Image2"}); }},
        {2, [this, about] { clickPicture(about, {"Image17", "Image13", "Image9", "Image5", "Image3"}); }},
    });
    // clang-format on
}

void MonkeyTest::clickPicture(QWidget* window, const QStringList& pictures)
{
    const QString name = m_texts->pick(pictures);
    note(QStringLiteral("%1: picture %2").arg(window->objectName(), name));
    QTest::mouseClick(user::find<QWidget>(window, name.toLatin1().constData()), Qt::LeftButton);
}

// Clears the field and types the text key by key.
void MonkeyTest::typeText(QWidget* editor, const QString& text)
{
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Backspace);
    support::typeKeys(editor, text);
}

// Replaces the field's text by the clipboard's, as Ctrl+A, Ctrl+V do.
void MonkeyTest::pasteText(QWidget* editor, const QString& text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
}

// ---- checks ----

// Every message but the soft-starter notice, which the program shows of its own accord.
QStringList MonkeyTest::unexpectedMessages() const
{
    QStringList unexpected = m_messages->texts();
    unexpected.removeIf([](const QString& text) {
        return text.startsWith(QStringLiteral("W przypadku rozruchu kompresora typu SOFTSTART"))
               || text.startsWith(refusalPrefix());
    });
    return unexpected;
}

QString MonkeyTest::violations() const
{
    if (const QStringList unexpected = unexpectedMessages(); !unexpected.isEmpty())
        return QStringLiteral("message shown: ") + unexpected.join(QStringLiteral(" | "));
    if (!m_malformedField.isEmpty())
        return m_malformedField;
    if (!m_wrongDalej.isEmpty())
        return m_wrongDalej;
    for (windows::ConfigWindow* window : configWindows()) {
        const QString found = priceViolations(window);
        if (!found.isEmpty())
            return window->objectName() + QStringLiteral(": ") + found;
    }
    for (const QString& found : {wizardViolations(), customerFieldViolations(), workingFileViolations()})
        if (!found.isEmpty())
            return found;
    return {};
}

QString MonkeyTest::priceViolations(windows::ConfigWindow* window) const
{
    const pricing::PriceState& state = window->priceState();
    if (state.total_price != sumOfSubtotals(state))
        return QStringLiteral("the total is not the sum of the subtotals");
    auto* total = user::find<QLabel>(window, "suma_lab");
    if (total->isHidden() || total->text() != QString::fromStdString(pricing::priceLabelText(state.total_price)))
        return QStringLiteral("the total shown is \"%1\"").arg(total->text());
    auto* priceListName = user::find<QLabel>(window, "cennik_lab");
    if (priceListName->toolTip() != QStringLiteral("Cennik: ") + QString::fromStdString(window->priceList().name))
        return QStringLiteral("the price list named is \"%1\"").arg(priceListName->toolTip());
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label != priceListName && label->objectName().contains(QStringLiteral("_lab"))
            && !isWellFormedPrice(label->text()))
            return QStringLiteral("%1 shows \"%2\"").arg(label->objectName(), label->text());
    return {};
}

QString MonkeyTest::wizardViolations() const
{
    const int step = m_program->orderWizard()->wizardStep();
    if (step < 0 || step > 3)
        return QStringLiteral("wizard page %1").arg(step);
    const PageRow& row = pageTable[step];
    const bool printHidden = wizardChild<QPushButton>("drukuj_bt")->isHidden();
    if (wizardChild<QPushButton>("wyslij_bt")->isHidden() != printHidden)
        return QStringLiteral("wizard page %1 offers printing and sending apart").arg(step);
    QWidget* wizard = m_program->orderWizard();
    if (wizardChild<QWidget>("zamowienie")->isVisibleTo(wizard) != row.textShown
        || wizardChild<QWidget>("dane1")->isVisibleTo(wizard) != row.panelShown
        || wizardChild<QPushButton>("wstecz_bt")->isEnabled() != row.backEnabled
        || wizardChild<QPushButton>("dalej_bt")->isEnabled() != row.nextEnabled || printHidden != (step < 3))
        return QStringLiteral("wizard page %1 does not show as its page should").arg(step);
    return {};
}

QString MonkeyTest::customerFieldViolations() const
{
    for (auto field = m_expectedFields.cbegin(); field != m_expectedFields.cend(); ++field) {
        QWidget* widget = wizardChild<QWidget>(field.key().toLatin1().constData());
        const QString shown = field.key() == QStringLiteral("adres")
                                  ? static_cast<QPlainTextEdit*>(widget)->toPlainText()
                                  : static_cast<QLineEdit*>(widget)->text();
        if (shown != field.value())
            return QStringLiteral("customer field %1 holds %2 instead of %3")
                .arg(field.key(), traced(shown), traced(field.value()));
    }
    return {};
}

QString MonkeyTest::workingFileViolations() const
{
    QStringList summaryLines;
    QStringList customerLines;
    for (const auto& [path, lines] : {std::pair{summaryFile, &summaryLines}, std::pair{customerFile, &customerLines}}) {
        if (!QFile::exists(path))
            continue;
        const QString found = readWorkingFile(path, *lines);
        if (!found.isEmpty())
            return found;
    }
    if (QFile::exists(faxFile)) {
        const QString found = faxFileViolation(faxFile);
        if (!found.isEmpty())
            return found;
    }
    if (!m_orderedInThisRun)
        return {};
    const int step = m_program->orderWizard()->wizardStep();
    const QStringList shown = wizardChild<platform::RichEdit>("zamowienie")->lines();
    if (step == 0 && shown != summaryLines)
        return QStringLiteral("page 0 shows other lines than %1 holds").arg(summaryFile);
    if (step == 2) {
        if (shown != customerLines)
            return QStringLiteral("page 2 shows other lines than %1 holds").arg(customerFile);
        const QStringList fromFields = QStringList{m_expectedFields["nazwisko"], m_expectedFields["firma"],
                                                   QStringLiteral("NIP: ") + m_expectedFields["nip"]}
                                       + withoutTrailingSpace(m_expectedFields["adres"]).split(QLatin1Char('\n'))
                                       + QStringList{QStringLiteral("Tel :") + m_expectedFields["telefon"],
                                                     QStringLiteral("Fax :") + m_expectedFields["faks"],
                                                     QStringLiteral("e-mail: ") + m_expectedFields["mail"]};
        if (customerLines != fromFields)
            return QStringLiteral("%1 does not hold what was typed").arg(customerFile);
    }
    if (step == 3 && (!holdsBlock(shown, customerLines) || !holdsBlock(shown, summaryLines)))
        return QStringLiteral("the fax does not carry both working files");
    return {};
}

QTEST_MAIN(MonkeyTest)
#include "test_monkey.moc"
