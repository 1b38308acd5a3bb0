// The order history as the program keeps it: each order recorded when its fax is saved, with
// everything it was made of; the print and the e-mail noted; a configuration opened again from
// the history as it was ordered; past customers offered on the customer page; and a history that
// cannot be written, which never stops an order.
#include "app/program.h"
#include "app/start_window.h"
#include "history/history_location.h"
#include "history/order_history.h"
#include "history_view/history_window.h"
#include "platform/controls/rich_edit.h"
#include "printing/fax_printing.h"
#include "settings/salesperson.h"
#include "support/checked.h"
#include "support/file_bytes.h"
#include "support/history_answers.h"
#include "support/message_capture.h"
#include "support/order_records.h"
#include "support/sample_customer.h"
#include "support/working_files.h"
#include "support/xdg_email.h"
#include "user_actions.h"
#include "window_kind.h"
#include "windows/plant_windows.h"
#include "wizard/customer_completion.h"
#include "wizard/customer_panel.h"
#include "wizard/order_wizard.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <map>
#include <memory>

#include <sys/stat.h>

using app::Program;

namespace {

using Choices = std::vector<orders::Choice>;

// Controls set as the user sets them, in this order.
using UserChoices = QList<QPair<QString, QString>>;

struct Customer {
    const char* name;
    const char* company;
    const char* taxNumber;
    const char* address;
    const char* phone;
    const char* fax;
    const char* email;
};

const Customer polishCustomer{
    "Zofia Żółtowska",  "Chłodnie Łódź sp. z o.o.", "725-100-21-35", "ul. Źródlana 5\n90-001 Łódź", "42 630 00 00", "",
    "zofia@example.com"};

orders::CustomerDetails detailsOf(const Customer& customer)
{
    return {QString::fromUtf8(customer.name),      QString::fromUtf8(customer.company),
            QString::fromUtf8(customer.taxNumber), QString::fromUtf8(customer.address),
            QString::fromUtf8(customer.phone),     QString::fromUtf8(customer.fax),
            QString::fromUtf8(customer.email)};
}

const char* pictureOf(WindowKind kind)
{
    switch (kind) {
    case WindowKind::AirHandlingUnit:
        return "Image7";
    case WindowKind::ColdStore:
        return "Image11";
    case WindowKind::Chiller:
        return "Image10";
    }
    return "";
}

// What a window shows of its prices and which of its controls take input, to be compared
// after the order has been opened again.
struct WindowState {
    std::map<QString, std::pair<QString, bool>> priceLabels; // text, shown
    std::map<QString, bool> enabledControls;

    bool operator==(const WindowState&) const = default;
};

WindowState stateOf(windows::ConfigWindow* window, const Choices& choices)
{
    WindowState state;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->objectName().isEmpty())
            state.priceLabels[label->objectName()] = {label->text(), label->isVisibleTo(window)};
    }
    for (const orders::Choice& choice : choices)
        state.enabledControls[choice.control] = user::find<QWidget>(window, qPrintable(choice.control))->isEnabled();
    return state;
}

QString describe(const WindowState& state)
{
    QStringList parts;
    for (const auto& [name, label] : state.priceLabels)
        parts << QStringLiteral("%1=%2%3").arg(name, label.first, label.second ? QString() : QStringLiteral(" hidden"));
    for (const auto& [name, enabled] : state.enabledControls)
        parts << QStringLiteral("%1 %2").arg(name, enabled ? QStringLiteral("on") : QStringLiteral("off"));
    return parts.join(QStringLiteral(", "));
}

QStringList namesOf(const Choices& choices)
{
    QStringList names;
    for (const orders::Choice& choice : choices)
        names << choice.control;
    return names;
}

QString valueOf(const Choices& choices, const char* control)
{
    const auto found = std::find_if(choices.begin(), choices.end(),
                                    [&](const orders::Choice& choice) { return choice.control == control; });
    return found == choices.end() ? QString() : found->value;
}

// Sets a control as the user does: a list's item picked through its popup, a spin box typed
// into (and left only when the user goes on to another control).
void setControl(QWidget* window, const QString& name, const QString& value)
{
    QWidget* control = user::find<QWidget>(window, qPrintable(name));
    QVERIFY2(control->isEnabled(), qPrintable(name));
    if (auto* list = qobject_cast<platform::DropDown*>(control)) {
        const int position = list->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
        QVERIFY2(position >= 0, qPrintable(name + QStringLiteral(": ") + value));
        user::pick(list, position);
    } else {
        user::typeInto(control, value);
    }
    QCOMPARE(user::controlText(window, qPrintable(name)), value);
}

// Another value than the control holds: the next item of a list, another count of a spin box.
QString otherValue(QWidget* window, const QString& name)
{
    QWidget* control = user::find<QWidget>(window, qPrintable(name));
    if (auto* list = qobject_cast<platform::DropDown*>(control))
        return list->itemText((list->selectedPosition() + 1) % list->count());
    return user::controlText(window, qPrintable(name)) == QLatin1String("1") ? QStringLiteral("2")
                                                                             : QStringLiteral("1");
}

} // namespace

Q_DECLARE_METATYPE(WindowKind)
Q_DECLARE_METATYPE(UserChoices)
Q_DECLARE_METATYPE(Choices)

class OrderHistoryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void historyOpenedAtTheFirstOrderNotAtTheStart();
    void orderRecordedWithAllItsData();
    void salespersonAskedAtTheFirstOrderOnly_data();
    void salespersonAskedAtTheFirstOrderOnly();
    void printAndMailNoted();
    void customerFilesReadableByTheOwnerOnly();
    void configurationOpenedAgainAsOrdered_data();
    void configurationOpenedAgainAsOrdered();
    void whatCannotBeOpenedAsOrderedIsTold_data();
    void whatCannotBeOpenedAsOrderedIsTold();
    void orderOfAnotherPlantOpensItsWindow();
    void pastCustomersOfferedNeverFilledIn();
    void unorderedChangesAreReplacedOnlyWhenTheUserSays_data();
    void unorderedChangesAreReplacedOnlyWhenTheUserSays();
    void historyThatCannotBeWrittenNeverStopsAnOrder_data();
    void historyThatCannotBeWrittenNeverStopsAnOrder();
    void damagedHistoryRebuiltAndTold();

private:
    [[nodiscard]] windows::ConfigWindow* pick(Program& program, WindowKind kind);
    [[nodiscard]] bool turnTo(QWidget* window);
    void orderToFax(Program& program, windows::ConfigWindow* window, const Customer* customer = nullptr);
    void clickInWizard(Program& program, const char* button);
    template <typename Field>
    Field* wizardField(Program& program, const char* name)
    {
        return program.orderWizard()->findChild<Field*>(QString::fromLatin1(name));
    }
    QStringList shownLines(Program& program) { return wizardField<platform::RichEdit>(program, "zamowienie")->lines(); }
    std::optional<orders::OrderRecord> newestOrder(Program& program);
    std::vector<history::OrderListRow> listed(Program& program, int limit);
    std::optional<orders::OrderRecord> loaded(Program& program, std::int64_t id);
    void correctPhone(Program& program, const char* phone);
    QString historyFile() const;

    std::unique_ptr<QTemporaryDir> m_scratch;
    support::MessageCapture m_messages;
    QString m_workingFolder;
    // The lines of the summary and the customer data as the wizard's pages showed them.
    QStringList m_summaryShown;
    QStringList m_customerShown;
};

void OrderHistoryTest::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Skarvel"));
    m_workingFolder = QDir::currentPath();
}

// A history of its own for each test, in the scratch folder, and an empty working folder.
void OrderHistoryTest::init()
{
    m_scratch = std::make_unique<QTemporaryDir>(QDir::current().absoluteFilePath(QStringLiteral("history-XXXXXX")));
    QVERIFY(m_scratch->isValid());
    qputenv("XDG_DATA_HOME", m_scratch->filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", m_scratch->filePath(QStringLiteral("config")).toLocal8Bit());
    // Past the question for the salesperson's name, which one test asks again.
    settings::noteSalespersonAsked();
    QDir(QStringLiteral("temp")).removeRecursively();
    QVERIFY(QDir().mkdir(QStringLiteral("temp")));
    m_messages.clear();
}

void OrderHistoryTest::cleanup()
{
    // A test that moved to a second working folder and failed there comes back.
    QDir::setCurrent(m_workingFolder);
    printing::setPrintDialog({});
    QDir(QStringLiteral("temp")).removeRecursively();
    m_scratch.reset();
}

QString OrderHistoryTest::historyFile() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/historia.sqlite");
}

windows::ConfigWindow* OrderHistoryTest::pick(Program& program, WindowKind kind)
{
    program.startWindow()->show();
    auto* picture = program.startWindow()->findChild<QWidget*>(QString::fromLatin1(pictureOf(kind)));
    if (!picture)
        return nullptr;
    QTest::mouseClick(picture, Qt::LeftButton);
    windows::ConfigWindow* window = nullptr;
    switch (kind) {
    case WindowKind::AirHandlingUnit:
        window = program.airHandlingUnitWindow();
        break;
    case WindowKind::ColdStore:
        window = program.coldStoreWindow();
        break;
    case WindowKind::Chiller:
        window = program.chillerWindow();
        break;
    }
    return window && turnTo(window) ? window : nullptr;
}

// The user turns to the window, which hides the wizard.
bool OrderHistoryTest::turnTo(QWidget* window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// What the click asked of the history has been answered, and told where it failed.
void OrderHistoryTest::clickInWizard(Program& program, const char* button)
{
    QTest::mouseClick(wizardField<QPushButton>(program, button), Qt::LeftButton);
    QVERIFY(support::historyAnswered(*program.orderHistory()));
}

// The order button, then the wizard to its fax page: the customer typed in where given, else
// the samples where the fields are empty. Keeps the summary and customer data as shown.
void OrderHistoryTest::orderToFax(Program& program, windows::ConfigWindow* window, const Customer* customer)
{
    QTest::mouseClick(user::find<QToolButton>(window, "zamow_tb"), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(program.orderWizard()));
    QCOMPARE(int(program.orderWizard()->wizardStep()), 0);
    m_summaryShown = shownLines(program);
    clickInWizard(program, "dalej_bt");
    if (customer) {
        const orders::CustomerDetails details = detailsOf(*customer);
        wizardField<QLineEdit>(program, "nazwisko")->setText(details.name);
        wizardField<QLineEdit>(program, "firma")->setText(details.company);
        wizardField<QLineEdit>(program, "nip")->setText(details.taxNumber);
        wizardField<QPlainTextEdit>(program, "adres")->setPlainText(details.address);
        wizardField<QLineEdit>(program, "telefon")->setText(details.phone);
        wizardField<QLineEdit>(program, "faks")->setText(details.fax);
        wizardField<QLineEdit>(program, "mail")->setText(details.email);
    } else if (wizardField<QLineEdit>(program, "nazwisko")->text().isEmpty()) {
        support::fillInSampleCustomer(*program.orderWizard());
    }
    clickInWizard(program, "dalej_bt");
    m_customerShown = shownLines(program);
    clickInWizard(program, "dalej_bt");
    QCOMPARE(int(program.orderWizard()->wizardStep()), 3);
    QVERIFY(wizardField<QPushButton>(program, "drukuj_bt")->isVisible());
}

// From the fax page back to the customer page, the phone put right, and on to the fax again.
void OrderHistoryTest::correctPhone(Program& program, const char* phone)
{
    clickInWizard(program, "wstecz_bt");
    clickInWizard(program, "wstecz_bt");
    wizardField<QLineEdit>(program, "telefon")->setText(QString::fromUtf8(phone));
    clickInWizard(program, "dalej_bt");
    clickInWizard(program, "dalej_bt");
    QCOMPARE(int(program.orderWizard()->wizardStep()), 3);
}

std::optional<orders::OrderRecord> OrderHistoryTest::newestOrder(Program& program)
{
    const std::vector<history::OrderListRow> rows = listed(program, 1);
    if (rows.empty())
        return std::nullopt;
    return loaded(program, rows.front().id);
}

// The history as the program's calls leave it, once those asked before have run.
std::vector<history::OrderListRow> OrderHistoryTest::listed(Program& program, int limit)
{
    return support::askedOfHistory(*program.orderHistory(),
                                   [limit](history::OrderHistory& history) { return history.listPage({}, {}, limit); })
        .value_or(std::vector<history::OrderListRow>());
}

std::optional<orders::OrderRecord> OrderHistoryTest::loaded(Program& program, std::int64_t id)
{
    return support::askedOfHistory(*program.orderHistory(),
                                   [id](history::OrderHistory& history) { return history.load(id); })
        .value_or(std::nullopt);
}

// The history is a file that the program opens when an order needs it, not while it starts.
void OrderHistoryTest::historyOpenedAtTheFirstOrderNotAtTheStart()
{
    Program program([] {});
    windows::ConfigWindow* window = pick(program, WindowKind::ColdStore);
    QVERIFY(window);
    QVERIFY(program.orderHistory());
    QVERIFY(!QFile::exists(historyFile()));
    CHECKED(orderToFax(program, window));
    QVERIFY(support::historyAnswered(*program.orderHistory()));
    QVERIFY(QFile::exists(historyFile()));
    QCOMPARE(m_messages.texts(), QStringList());
}

void OrderHistoryTest::orderRecordedWithAllItsData()
{
    Program program([] {});
    windows::ConfigWindow* window = pick(program, WindowKind::AirHandlingUnit);
    QVERIFY(window);
    const UserChoices picks{{"MEKcom1", "5,5 kW 12  A"}, {"IKse1", "3"},       {"SWScom", "Falownik FCM"},
                            {"RGT_com", "Elektryczne"},  {"MEG_com", "11 kW"}, {"IG_se", "2"}};
    for (const auto& [name, value] : picks)
        CHECKED(setControl(window, name, value));
    const QString total = user::label(window, "suma_lab");
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    CHECKED(orderToFax(program, window, &polishCustomer));
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    QCOMPARE(m_messages.texts(), QStringList());

    const std::optional<orders::OrderRecord> order = newestOrder(program);
    QVERIFY(order);
    QVERIFY2(order->orderedAt >= before && order->orderedAt <= after, qPrintable(order->orderedAt.toString()));
    QCOMPARE(order->plant, orders::Plant::AirHandlingUnit);
    // Every selection control in the window's tab order, as it showed.
    QCOMPARE(namesOf(order->choices),
             (QStringList{"MEKcom1", "IKse1", "RRKcom1", "RZKcom1", "SKLPcom1", "MEWScom", "IWed", "SWScom", "MEWC_com",
                          "IWCK_se", "IP_se", "centrala_com", "SC_com", "RGT_com", "MEG_com", "IG_se", "RZG_com"}));
    for (const orders::Choice& choice : order->choices)
        QCOMPARE(choice.value, user::controlText(window, qPrintable(choice.control)));
    for (const auto& [name, value] : picks) {
        QVERIFY2(std::find(order->choices.begin(), order->choices.end(), orders::Choice{name, value})
                     != order->choices.end(),
                 qPrintable(name));
    }
    QCOMPARE(order->totalText, total);
    QCOMPARE(order->total, window->priceState().total_price);
    QVERIFY(order->summaryLines.contains(QStringLiteral(" Cena orientacyjna (netto): ") + total));
    QCOMPARE(order->summaryLines, m_summaryShown);
    QCOMPARE(order->customerLines, m_customerShown);
    QCOMPARE(order->customer, detailsOf(polishCustomer));
    // No name set in this test's settings: the login name.
    QVERIFY(settings::salespersonName().isEmpty());
    QCOMPARE(order->salesperson, settings::salespersonOrLogin());
    QVERIFY(!order->salesperson.isEmpty());
    QCOMPARE(order->faxRtf, support::fileBytes(support::faxFile));
    QVERIFY(order->printedAt.isNull());
    QVERIFY(order->mailedAt.isNull());

    // Back to the customer data and on to the fax again: still one order.
    clickInWizard(program, "wstecz_bt");
    clickInWizard(program, "dalej_bt");
    QCOMPARE(int(program.orderWizard()->wizardStep()), 3);
    QCOMPARE(listed(program, 10).size(), std::size_t(1));
    QCOMPARE(newestOrder(program)->id, order->id);

    // Back to the customer page, the phone put right before the fax went out: the corrected fax
    // takes the place of the first, under the same entry.
    CHECKED(correctPhone(program, "42 630 11 11"));
    QCOMPARE(listed(program, 10).size(), std::size_t(1));
    const std::optional<orders::OrderRecord> corrected = newestOrder(program);
    QVERIFY(corrected);
    QCOMPARE(corrected->id, order->id);
    QCOMPARE(corrected->customer.phone, QStringLiteral("42 630 11 11"));
    QVERIFY(corrected->customerLines.contains(QStringLiteral("Tel :42 630 11 11")));
    QCOMPARE(corrected->faxRtf, support::fileBytes(support::faxFile));
    QVERIFY(corrected->faxRtf != order->faxRtf);
    QCOMPARE(m_messages.texts(), QStringList());
}

// A print counts once the printer has taken it; a cancelled print dialog leaves none. The
// e-mail is noted with the PDF that went with it.
void OrderHistoryTest::salespersonAskedAtTheFirstOrderOnly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("name typed, Enter") << QString::fromUtf8("Ewa Nowicka") << true;
    QTest::newRow("Escape: the login name") << QString::fromUtf8("Ewa Nowicka") << false;
}

// The account's first order asks for the salesperson's name, the login name offered, before it is
// recorded; the answer, or the login name where the user cancels, goes with it, and the next order
// asks no more.
void OrderHistoryTest::salespersonAskedAtTheFirstOrderOnly()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QSettings(m_scratch->filePath(QStringLiteral("config/Skarvel/ustawienia.conf")), QSettings::IniFormat).clear();
    QVERIFY(settings::salespersonToBeAsked());
    Program program([] {});
    windows::ConfigWindow* window = pick(program, WindowKind::ColdStore);
    QVERIFY(window);
    QTest::mouseClick(user::find<QToolButton>(window, "zamow_tb"), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(program.orderWizard()));
    clickInWizard(program, "dalej_bt");
    support::fillInSampleCustomer(*program.orderWizard());
    clickInWizard(program, "dalej_bt");
    clickInWizard(program, "dalej_bt");

    auto* dialog = program.orderWizard()->findChild<QDialog*>(QStringLiteral("Ustawienia"));
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("sprzedawca_ed"));
    QTRY_COMPARE(QApplication::focusWidget(), name);
    QCOMPARE(name->text(), settings::salespersonOrLogin());
    QCOMPARE(name->selectedText(), name->text());
    // Nothing is recorded while the question stands.
    QVERIFY(!QFile::exists(historyFile()) || listed(program, 5).empty());
    QTest::keyClicks(name, typed);
    QTest::keyClick(name, accepted ? Qt::Key_Return : Qt::Key_Escape);
    QTRY_VERIFY(!dialog->isVisible());

    const QString expected = accepted ? typed : settings::salespersonOrLogin();
    QTRY_VERIFY(newestOrder(program).has_value());
    QCOMPARE(newestOrder(program)->salesperson, expected);
    QCOMPARE(settings::salespersonName(), accepted ? typed : QString());
    QVERIFY(!settings::salespersonToBeAsked());

    QVERIFY(turnTo(window));
    CHECKED(orderToFax(program, window));
    QVERIFY(!program.orderWizard()->findChild<QDialog*>(QStringLiteral("Ustawienia")));
    QTRY_COMPARE(listed(program, 5).size(), std::size_t(2));
    QCOMPARE(listed(program, 5).front().salesperson, expected);
    QVERIFY(settings::setSalespersonName({}));
}

void OrderHistoryTest::printAndMailNoted()
{
    support::XdgEmailStandIn mailProgram(QStringLiteral("xdg-email-stand-in"));
    mailProgram.exitWith(0);
    Program program([] {});
    windows::ConfigWindow* window = pick(program, WindowKind::Chiller);
    QVERIFY(window);
    CHECKED(orderToFax(program, window));

    printing::setPrintDialog([](QPrinter&, QWidget*) { return false; });
    clickInWizard(program, "drukuj_bt");
    QVERIFY(newestOrder(program)->printedAt.isNull());

    const QString printed = QDir::current().absoluteFilePath(QStringLiteral("temp/printed.pdf"));
    printing::setPrintDialog([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return true;
    });
    const QDateTime beforePrint = QDateTime::currentDateTime().addSecs(-1);
    clickInWizard(program, "drukuj_bt");
    QVERIFY(QFile::exists(printed));
    std::optional<orders::OrderRecord> order = newestOrder(program);
    QVERIFY(order->printedAt >= beforePrint && order->printedAt <= QDateTime::currentDateTime().addSecs(1));
    QVERIFY(order->mailedAt.isNull());

    clickInWizard(program, "wyslij_bt");
    QVERIFY(!mailProgram.arguments().isEmpty());
    order = newestOrder(program);
    QVERIFY(order->mailedAt >= beforePrint && order->mailedAt <= QDateTime::currentDateTime().addSecs(1));
    QCOMPARE(order->mailedPdf, support::fileBytes(support::lastMailedPdf()));
    QVERIFY(order->mailedPdf.startsWith("%PDF"));

    // A correction after the fax went out is an order of its own: what was sent stays as sent.
    CHECKED(correctPhone(program, "42 630 11 11"));
    const std::vector<history::OrderListRow> rows = listed(program, 10);
    QCOMPARE(rows.size(), std::size_t(2));
    const std::optional<orders::OrderRecord> sent = loaded(program, order->id);
    QVERIFY(sent);
    QCOMPARE(sent->faxRtf, order->faxRtf);
    QCOMPARE(sent->printedAt, order->printedAt);
    QCOMPARE(sent->mailedAt, order->mailedAt);
    QCOMPARE(sent->mailedPdf, order->mailedPdf);
    const std::optional<orders::OrderRecord> corrected = newestOrder(program);
    QVERIFY(corrected->id != order->id);
    QCOMPARE(corrected->customer.phone, QStringLiteral("42 630 11 11"));
    QVERIFY(corrected->printedAt.isNull() && corrected->mailedAt.isNull());
    QCOMPARE(corrected->faxRtf, support::fileBytes(support::faxFile));

    // The corrected fax built once more without a change: still two orders.
    clickInWizard(program, "wstecz_bt");
    clickInWizard(program, "dalej_bt");
    QCOMPARE(listed(program, 10).size(), std::size_t(2));
    QCOMPARE(m_messages.texts(), QStringList());
}

// Under the usual umask, whatever holds a customer's data is the user's alone: the working files,
// the fax, the mailed PDF, the history and the folder it makes.
void OrderHistoryTest::customerFilesReadableByTheOwnerOnly()
{
    const mode_t umaskBefore = ::umask(022);
    const auto restoreUmask = qScopeGuard([umaskBefore] { ::umask(umaskBefore); });
    support::XdgEmailStandIn mailProgram(QStringLiteral("xdg-email-stand-in"));
    mailProgram.exitWith(0);
    Program program([] {});
    windows::ConfigWindow* window = pick(program, WindowKind::ColdStore);
    QVERIFY(window);
    CHECKED(orderToFax(program, window));
    clickInWizard(program, "wyslij_bt");
    for (const QString& file :
         {support::summaryFile, support::customerFile, support::faxFile, support::lastMailedPdf(), historyFile()})
        QCOMPARE(support::fileMode(file), 0600);
    QCOMPARE(support::fileMode(QFileInfo(historyFile()).absolutePath()), 0700);
}

// The order opened again from the history window: every control as ordered, the same prices
// shown and hidden, the same controls enabled, and the summary of a new order byte for byte
// that of the recorded one. In between the user has changed every control.
void OrderHistoryTest::configurationOpenedAgainAsOrdered_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<UserChoices>("picks");
    // clang-format off
    QTest::newRow("air-handling unit as created") << WindowKind::AirHandlingUnit << UserChoices{};
    QTest::newRow("air-handling unit, electric heating")
        << WindowKind::AirHandlingUnit
        << UserChoices{{"MEKcom1", "11 kW 22,5 A"}, {"IKse1", "2"}, {"RRKcom1", "Softstart"},
                       {"RZKcom1", "Wyłącznik silnikowy"}, {"SKLPcom1", "Sterownik IRDR"}, {"MEWScom", "7,5 kW"},
                       {"IWed", "3"}, {"SWScom", "Falownik FCM"}, {"MEWC_com", "5,5kW"}, {"IWCK_se", "2"},
                       {"IP_se", "2"}, {"SC_com", "mAC"}, {"RGT_com", "Elektryczne"}, {"MEG_com", "18 kW"},
                       {"IG_se", "4"}, {"RZG_com", "Pulser"}};
    // Switched off, the unit and its heating are out of the price and their controls locked,
    // yet they keep what they were set to.
    QTest::newRow("air-handling unit switched off")
        << WindowKind::AirHandlingUnit
        << UserChoices{{"MEWC_com", "15 kW"}, {"IP_se", "2"}, {"RGT_com", "Elektryczne"}, {"MEG_com", "30kW"},
                       {"centrala_com", "NIE"}};
    // The count is ordered as typed, before the box is left.
    QTest::newRow("air-handling unit, a count of 0 typed")
        << WindowKind::AirHandlingUnit << UserChoices{{"RGT_com", "Gorącym gazem"}, {"IKse1", "0"}};
    QTest::newRow("cold store, electric defrost")
        << WindowKind::ColdStore
        << UserChoices{{"MEKcom1", "5,5 kW 12  A"}, {"IWed", "8"}, {"MEWC_com", "4kW"}, {"IWCK_se", "2"},
                       {"SC_com", "MASTERCEL"}, {"RGT_com", "Elektryczne"}, {"MEG_com", "22kW"}, {"IG_se", "6"},
                       {"RZG_com", "Pulser"}};
    QTest::newRow("cold store, hot gas after electric")
        << WindowKind::ColdStore
        << UserChoices{{"RGT_com", "Elektryczne"}, {"MEG_com", "7,5 kW"}, {"RGT_com", "Gorącym gazem"}};
    QTest::newRow("chiller")
        << WindowKind::Chiller
        << UserChoices{{"MEKcom1", "22 kW 43 A "}, {"SWScom", "Falownik FCM"}, {"IWed", "5"},
                       {"MEPP_com", "15 kW"}, {"IPP_se", "2"}, {"SC_com", "Mchiller"}};
    // clang-format on
}

void OrderHistoryTest::configurationOpenedAgainAsOrdered()
{
    QFETCH(WindowKind, kind);
    QFETCH(UserChoices, picks);
    Program program([] {});
    windows::ConfigWindow* window = pick(program, kind);
    QVERIFY(window);
    for (const auto& [name, value] : picks)
        CHECKED(setControl(window, name, value));
    CHECKED(orderToFax(program, window));
    const std::optional<orders::OrderRecord> order = newestOrder(program);
    QVERIFY(order);
    const WindowState ordered = stateOf(window, order->choices);
    const QByteArray summary = support::fileBytes(support::summaryFile);
    QCOMPARE(order->totalText, user::label(window, "suma_lab"));

    // Every control to another value: the unit switched on and electric heating first, so that
    // none is locked, and last away from what was ordered.
    QVERIFY(turnTo(window));
    const Choices& choices = order->choices;
    const bool hasUnitSwitch = kind == WindowKind::AirHandlingUnit;
    const bool hasHeating = kind != WindowKind::Chiller;
    if (hasUnitSwitch)
        CHECKED(setControl(window, QStringLiteral("centrala_com"), QStringLiteral("TAK")));
    if (hasHeating)
        CHECKED(setControl(window, QStringLiteral("RGT_com"), QStringLiteral("Elektryczne")));
    for (const orders::Choice& choice : choices) {
        if (choice.control != QLatin1String("centrala_com") && choice.control != QLatin1String("RGT_com"))
            CHECKED(setControl(window, choice.control, otherValue(window, choice.control)));
    }
    if (hasHeating && valueOf(choices, "RGT_com") == QLatin1String("Elektryczne"))
        CHECKED(setControl(window, QStringLiteral("RGT_com"), otherValue(window, QStringLiteral("RGT_com"))));
    if (hasUnitSwitch && valueOf(choices, "centrala_com") == QLatin1String("TAK"))
        CHECKED(setControl(window, QStringLiteral("centrala_com"), QStringLiteral("NIE")));
    for (const orders::Choice& choice : choices)
        QVERIFY2(user::controlText(window, qPrintable(choice.control)) != choice.value, qPrintable(choice.control));
    m_messages.clear();

    // "Otwórz konfigurację" on the newest order of the history window, over the changes: "Tak".
    QVERIFY(turnTo(window));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::ControlModifier);
    QTRY_VERIFY(program.historyWindow() && program.historyWindow()->isVisible());
    QVERIFY(support::historyAnswered(*program.orderHistory()));
    m_messages.answerQuestions(true);
    QTest::mouseClick(program.historyWindow()->findChild<QPushButton*>(QStringLiteral("otworz_bt")), Qt::LeftButton);
    QVERIFY(support::historyAnswered(*program.orderHistory()));
    m_messages.answerQuestions(false);
    QVERIFY(window->isVisible());
    QCOMPARE(m_messages.questions().size(), 1);
    QCOMPARE(m_messages.texts(), QStringList());
    for (const orders::Choice& choice : choices)
        QCOMPARE(user::controlText(window, qPrintable(choice.control)), choice.value);
    const WindowState restored = stateOf(window, choices);
    QVERIFY2(restored == ordered, qPrintable(describe(restored) + QStringLiteral("\nordered: ") + describe(ordered)));

    QVERIFY(turnTo(window));
    QTest::mouseClick(user::find<QToolButton>(window, "zamow_tb"), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(program.orderWizard()));
    QCOMPARE(shownLines(program), order->summaryLines);
    QCOMPARE(support::fileBytes(support::summaryFile), summary);
}

// What the window cannot take as ordered stays as the user left it and is told, beside the rest
// restored; a total that differs today, as it then does, is told first, with both amounts. A
// changed total of its own stands for a price table changed since the order: the tables are
// compiled in, so the stored total is edited instead.
void OrderHistoryTest::whatCannotBeOpenedAsOrderedIsTold_data()
{
    QTest::addColumn<QString>("storedTotal");
    QTest::addColumn<Choices>("replaced");
    QTest::addColumn<QString>("notRestored");
    QTest::addColumn<QString>("storedList");
    QTest::newRow("as ordered") << QString() << Choices{} << QString() << QString();
    QTest::newRow("prices changed") << QString::fromUtf8("3500 zł") << Choices{} << QString() << QString();
    QTest::newRow("priced by another list")
        << QString::fromUtf8("3500 zł") << Choices{} << QString() << QString::fromUtf8("Cennik 2026/2");
    QTest::newRow("an item that the list no longer has")
        << QString() << Choices{{"MEKcom1", "4,0 kW 9 A"}}
        << QString::fromUtf8("Moc elektryczna kompresora: „4,0 kW 9 A”") << QString();
    QTest::newRow("a count that cannot be typed, a control that the window no longer has")
        << QString() << Choices{{"IKse1", "2x"}, {"MEKcom9", "4,0 kW 8 A"}}
        << QString::fromUtf8("Ilość kompresorów: „2x”\nMEKcom9 „4,0 kW 8 A”") << QString();
    QTest::newRow("both") << QString::fromUtf8("3500 zł") << Choices{{"RRKcom1", "Gwiazda/trójkąt"}}
                          << QString::fromUtf8("Rodzaj rozruchu: „Gwiazda/trójkąt”") << QString();
}

void OrderHistoryTest::whatCannotBeOpenedAsOrderedIsTold()
{
    QFETCH(QString, storedTotal);
    QFETCH(Choices, replaced);
    QFETCH(QString, notRestored);
    QFETCH(QString, storedList);
    Program program([] {});
    windows::ConfigWindow* window = pick(program, WindowKind::ColdStore);
    QVERIFY(window);
    CHECKED(setControl(window, QStringLiteral("SC_com"), QStringLiteral("MASTERCEL")));
    CHECKED(setControl(window, QStringLiteral("IWed"), QStringLiteral("2")));
    CHECKED(orderToFax(program, window));
    std::optional<orders::OrderRecord> order = newestOrder(program);
    QVERIFY(order);
    const QString orderedTotal = order->totalText;
    QCOMPARE(orderedTotal, user::label(window, "suma_lab"));
    const Choices ordered = order->choices;
    QCOMPARE(order->priceList, (orders::PriceListUsed{QString::fromUtf8("Cennik podstawowy"), QDate(2000, 1, 1)}));
    if (!storedList.isEmpty())
        order->priceList.name = storedList;
    if (!storedTotal.isEmpty()) {
        order->totalText = storedTotal;
        order->total = pricing::Money::fromZloty(3500);
    }
    for (const orders::Choice& replacement : replaced) {
        const auto found =
            std::find_if(order->choices.begin(), order->choices.end(),
                         [&](const orders::Choice& choice) { return choice.control == replacement.control; });
        if (found == order->choices.end())
            order->choices.push_back(replacement);
        else
            found->value = replacement.value;
    }

    QVERIFY(turnTo(window));
    CHECKED(setControl(window, QStringLiteral("SC_com"), QStringLiteral("pCO")));
    CHECKED(setControl(window, QStringLiteral("MEKcom1"), QStringLiteral("7,5 kW 15,5 A ")));
    CHECKED(setControl(window, QStringLiteral("IKse1"), QStringLiteral("3")));
    CHECKED(setControl(window, QStringLiteral("RRKcom1"), QStringLiteral("Rozruch/Praca")));
    std::map<QString, QString> before;
    for (const orders::Choice& choice : ordered)
        before[choice.control] = user::controlText(window, qPrintable(choice.control));
    m_messages.clear();
    m_messages.answerQuestions(true);
    program.openConfiguration(*order);
    m_messages.answerQuestions(false);

    for (const orders::Choice& choice : ordered) {
        const bool kept = std::any_of(replaced.begin(), replaced.end(),
                                      [&](const orders::Choice& gone) { return gone.control == choice.control; });
        QCOMPARE(user::controlText(window, qPrintable(choice.control)), kept ? before[choice.control] : choice.value);
    }
    const QString today = user::label(window, "suma_lab");
    QCOMPARE(today == orderedTotal, replaced.empty());
    QStringList notice;
    if (!storedList.isEmpty())
        notice << QString::fromUtf8("Zamówienie wycenione według cennika „%1”; dziś obowiązuje „Cennik podstawowy”: "
                                    "wtedy %2, dziś %3.")
                      .arg(storedList, QString(order->totalText).replace(u' ', QChar::Nbsp),
                           QString(today).replace(u' ', QChar::Nbsp));
    else if (today != order->totalText)
        notice << QString::fromUtf8("Ceny zmieniły się od złożenia zamówienia: wtedy %1, dziś %2.")
                      .arg(QString(order->totalText).replace(u' ', QChar::Nbsp),
                           QString(today).replace(u' ', QChar::Nbsp));
    if (!notRestored.isEmpty())
        notice << QString::fromUtf8("Nie można było przywrócić wyborów zamówienia, których dziś nie ma w oknie:\n%1\n"
                                    "Te ustawienia okna pozostały bez zmian.")
                      .arg(notRestored);
    QCOMPARE(m_messages.texts(), notice.isEmpty() ? QStringList() : QStringList{notice.join(QStringLiteral("\n\n"))});
    if (!notice.isEmpty())
        QCOMPARE(m_messages.messages().constFirst().parent, static_cast<QWidget*>(window));
}

// An order of another plant than the window open: its window comes as a plant pick brings it.
void OrderHistoryTest::orderOfAnotherPlantOpensItsWindow()
{
    std::optional<orders::OrderRecord> order;
    {
        Program program([] {});
        windows::ConfigWindow* window = pick(program, WindowKind::AirHandlingUnit);
        QVERIFY(window);
        CHECKED(setControl(window, QStringLiteral("SC_com"), QStringLiteral("IR")));
        CHECKED(setControl(window, QStringLiteral("centrala_com"), QStringLiteral("NIE")));
        CHECKED(orderToFax(program, window));
        order = newestOrder(program);
        QVERIFY(order);
    }
    Program program([] {});
    QVERIFY(pick(program, WindowKind::Chiller));
    QVERIFY(!program.airHandlingUnitWindow());
    program.openConfiguration(*order);
    windows::ConfigWindow* window = program.airHandlingUnitWindow();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(program.chillerWindow()->isVisible());
    QCOMPARE(user::controlText(window, "SC_com"), QStringLiteral("IR"));
    QCOMPARE(user::controlText(window, "centrala_com"), QStringLiteral("NIE"));
    QVERIFY(!user::find<QWidget>(window, "SC_com")->isEnabled());
    QCOMPARE(user::label(window, "suma_lab"), order->totalText);
    QCOMPARE(m_messages.texts(), QStringList());
}

namespace {

wizard::CustomerPanel* customerPanel(Program& program)
{
    return program.orderWizard()->findChild<wizard::CustomerPanel*>(QStringLiteral("dane1"));
}

// The customers that the list under the field offers, as it shows them.
QStringList offeredCustomers(Program& program)
{
    // The customers are found on the history's thread.
    if (!support::historyAnswered(*program.orderHistory()))
        return {QStringLiteral("(no answer from the history)")};
    const QAbstractItemView* popup = customerPanel(program)->completion().popup();
    QStringList offered;
    if (!popup->isVisible())
        return offered;
    for (int row = 0; row < popup->model()->rowCount(); ++row)
        offered << popup->model()->index(row, 0).data().toString();
    return offered;
}

void pickOffered(Program& program, int row)
{
    QAbstractItemView* popup = customerPanel(program)->completion().popup();
    const QModelIndex index = popup->model()->index(row, 0);
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualRect(index).center());
    QApplication::processEvents();
}

QString captionOf(const orders::CustomerDetails& customer)
{
    return wizard::customerCaption(customer);
}

orders::CustomerDetails sampleCustomer()
{
    return {QString::fromUtf8("Anna Przykładowa"),
            QStringLiteral("Twoja firma"),
            QStringLiteral("000-00-00-000"),
            QStringLiteral("ul. xxx\nxx-xxx miasto\nwoj. xxx"),
            QStringLiteral("(0-00) 00 00 000"),
            QStringLiteral("(0-00) 00 00 000"),
            QStringLiteral("anna.przykladowa@example.com")};
}

} // namespace

// A new run starts the customer page empty, also in a second working folder, however many
// orders the history holds: another customer's NIP and address must never go out unnoticed.
// Typing a name or a company offers the past customers it begins; a pick fills in all seven
// fields, Escape leaves what was typed. An order opened again offers its own customer.
void OrderHistoryTest::pastCustomersOfferedNeverFilledIn()
{
    {
        Program program([] {});
        windows::ConfigWindow* window = pick(program, WindowKind::ColdStore);
        QVERIFY(window);
        CHECKED(orderToFax(program, window));
        QVERIFY(turnTo(window));
        CHECKED(orderToFax(program, window, &polishCustomer));
    }
    const QString secondFolder = m_scratch->filePath(QStringLiteral("second"));
    QVERIFY(QDir().mkpath(secondFolder + QStringLiteral("/temp")));
    QVERIFY(QDir::setCurrent(secondFolder));
    {
        Program program([] {});
        windows::ConfigWindow* window = pick(program, WindowKind::ColdStore);
        QVERIFY(window);
        QTest::mouseClick(user::find<QToolButton>(window, "zamow_tb"), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(program.orderWizard()));
        clickInWizard(program, "dalej_bt");
        QCOMPARE(support::customerTexts(customerPanel(program)->details()), QStringList(7, QString()));
        QCOMPARE(wizardField<QLineEdit>(program, "nazwisko")->placeholderText(), QString::fromUtf8("Anna Przykładowa"));
        QCOMPARE(offeredCustomers(program), QStringList());

        // The company's beginning, without its accents, offers the newest customer first.
        user::typeInto(program.orderWizard(), "firma", QStringLiteral("chl"));
        QCOMPARE(offeredCustomers(program), QStringList{captionOf(detailsOf(polishCustomer))});
        QTest::keyClick(customerPanel(program)->completion().popup(), Qt::Key_Escape);
        QCOMPARE(offeredCustomers(program), QStringList());
        QCOMPARE(wizardField<QLineEdit>(program, "firma")->text(), QStringLiteral("chl"));
        QCOMPARE(wizardField<QLineEdit>(program, "nip")->text(), QString());

        user::typeInto(program.orderWizard(), "firma", QString());
        user::typeInto(program.orderWizard(), "nazwisko", QStringLiteral("anna p"));
        QCOMPARE(offeredCustomers(program), QStringList{captionOf(sampleCustomer())});
        pickOffered(program, 0);
        QCOMPARE(customerPanel(program)->details(), sampleCustomer());
        QCOMPARE(offeredCustomers(program), QStringList());
    }
    QVERIFY(QDir::setCurrent(m_workingFolder));
    Program program([] {});
    windows::ConfigWindow* window = pick(program, WindowKind::ColdStore);
    QVERIFY(window);
    const std::vector<history::OrderListRow> rows = listed(program, 1);
    QCOMPARE(rows.size(), std::size_t(1));
    const std::optional<orders::OrderRecord> reopened = loaded(program, rows.front().id);
    QVERIFY(reopened);
    program.openConfiguration(*reopened);
    QVERIFY(turnTo(window));
    QTest::mouseClick(user::find<QToolButton>(window, "zamow_tb"), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(program.orderWizard()));
    clickInWizard(program, "dalej_bt");
    QCOMPARE(offeredCustomers(program), QStringList{captionOf(detailsOf(polishCustomer))});
    QCOMPARE(customerPanel(program)->details(), orders::CustomerDetails());
    pickOffered(program, 0);
    QCOMPARE(customerPanel(program)->details(), detailsOf(polishCustomer));
    QCOMPARE(m_messages.texts(), QStringList());
}

// Reopening an order over changes that were not ordered asks first; "Nie" keeps every choice.
// A window as it was created, restored or last ordered is replaced without a question.
void OrderHistoryTest::unorderedChangesAreReplacedOnlyWhenTheUserSays_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("answer");
    QTest::newRow("as last ordered") << false << false;
    QTest::newRow("changed, Tak") << true << true;
    QTest::newRow("changed, Nie") << true << false;
}

void OrderHistoryTest::unorderedChangesAreReplacedOnlyWhenTheUserSays()
{
    QFETCH(bool, changed);
    QFETCH(bool, answer);
    Program program([] {});
    windows::ConfigWindow* window = pick(program, WindowKind::ColdStore);
    QVERIFY(window);
    CHECKED(setControl(window, QStringLiteral("IWed"), QStringLiteral("3")));
    CHECKED(orderToFax(program, window));
    const std::optional<orders::OrderRecord> order = newestOrder(program);
    QVERIFY(order);
    QVERIFY(turnTo(window));
    CHECKED(setControl(window, QStringLiteral("IWed"), QStringLiteral("5")));
    CHECKED(orderToFax(program, window));
    QVERIFY(turnTo(window));
    if (changed)
        CHECKED(setControl(window, QStringLiteral("MEKcom1"), QStringLiteral("7,5 kW 15,5 A ")));
    const std::vector<orders::Choice> before = window->choices();
    m_messages.clear();
    m_messages.answerQuestions(answer);

    program.openConfiguration(*order);
    m_messages.answerQuestions(false);

    const bool replaced = !changed || answer;
    QCOMPARE(m_messages.questions().size(), changed ? 1 : 0);
    if (changed) {
        const QString date = QLocale(QLocale::Polish).toString(order->orderedAt, QStringLiteral("d MMMM yyyy, HH:mm"));
        QCOMPARE(m_messages.questions().constFirst().text,
                 QString::fromUtf8("Zastąpić bieżącą konfigurację okna konfiguracją zamówienia z dnia %1?").arg(date));
    }
    QCOMPARE(support::choiceTexts(window->choices()), support::choiceTexts(replaced ? order->choices : before));
    QCOMPARE(user::controlText(window, "IWed"), replaced ? QStringLiteral("3") : QStringLiteral("5"));
    QCOMPARE(m_messages.texts(), QStringList());
}

// However the history fails, the order goes on to its fax, which is saved and can be printed;
// the user is told once per order, in Polish, why it is not in the history.
void OrderHistoryTest::historyThatCannotBeWrittenNeverStopsAnOrder_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("data folder that cannot be made") << QStringLiteral("folder");
    QTest::newRow("setting that cannot be used") << QStringLiteral("setting");
}

void OrderHistoryTest::historyThatCannotBeWrittenNeverStopsAnOrder()
{
    QFETCH(QString, failure);
    QString reason;
    if (failure == QLatin1String("folder")) {
        // The data folder would have to be made inside a plain file.
        const QString blocker = m_scratch->filePath(QStringLiteral("plik"));
        QVERIFY(support::writeBytes(blocker, "nie folder"));
        qputenv("XDG_DATA_HOME", (blocker + QStringLiteral("/data")).toLocal8Bit());
    } else {
        const QString folder = m_scratch->filePath(QStringLiteral("config/Skarvel"));
        QVERIFY(QDir().mkpath(folder));
        const QString setting = folder + QStringLiteral("/historia.conf");
        QVERIFY(support::writeBytes(setting, "database = skarvel\npassword = tajne\n"));
        const history::HistoryLocation location = history::serverFromSetting(setting);
        QVERIFY(std::holds_alternative<history::UnusableSetting>(location));
        reason = std::get<history::UnusableSetting>(location).reason;
    }
    // Where the history cannot be reached, the order is kept to be recorded later; where not even
    // the data folder can be made, it cannot be kept either.
    const QString prefix = failure == QLatin1String("setting")
                               ? QString::fromUtf8("Nie można teraz zapisać zamówienia w historii zamówień: ")
                               : QString::fromUtf8("Zamówienie nie zostało dodane do historii zamówień: ");
    const QString suffix = failure == QLatin1String("setting")
                               ? QString::fromUtf8(". Program zachował je i zapisze, gdy historia będzie dostępna.")
                               : QStringLiteral(".");

    Program program([] {});
    windows::ConfigWindow* window = pick(program, WindowKind::AirHandlingUnit);
    QVERIFY(window);
    CHECKED(orderToFax(program, window));
    QVERIFY(support::fileBytes(support::faxFile).startsWith("{\\rtf"));
    QCOMPARE(m_messages.messages().size(), 1);
    const support::Message told = m_messages.messages().constFirst();
    QVERIFY2(told.text.startsWith(prefix) && told.text.endsWith(suffix)
                 && told.text.size() > prefix.size() + suffix.size(),
             qPrintable(told.text));
    if (!reason.isEmpty())
        QCOMPARE(told.text, prefix + reason + suffix);
    QCOMPARE(told.parent, static_cast<QWidget*>(program.orderWizard()));

    // The same order: back, on to the fax again, printed; nothing more is told.
    clickInWizard(program, "wstecz_bt");
    clickInWizard(program, "dalej_bt");
    const QString printed = QDir::current().absoluteFilePath(QStringLiteral("temp/printed.pdf"));
    printing::setPrintDialog([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return true;
    });
    clickInWizard(program, "drukuj_bt");
    QVERIFY(QFile::exists(printed));
    QCOMPARE(int(program.orderWizard()->wizardStep()), 3);
    QCOMPARE(m_messages.messages().size(), 1);

    // The next order is told again.
    QVERIFY(turnTo(window));
    CHECKED(orderToFax(program, window));
    QCOMPARE(m_messages.texts(), QStringList(2, told.text));
}

// A history file that is no database is kept where the user can find it, and a new one takes
// the order.
void OrderHistoryTest::damagedHistoryRebuiltAndTold()
{
    QVERIFY(QDir().mkpath(QFileInfo(historyFile()).path()));
    QVERIFY(support::writeBytes(historyFile(), QByteArray(4096, 'x')));
    Program program([] {});
    windows::ConfigWindow* window = pick(program, WindowKind::Chiller);
    QVERIFY(window);
    CHECKED(orderToFax(program, window));
    QCOMPARE(m_messages.messages().size(), 1);
    const QString text = m_messages.texts().constFirst();
    const QString start = QString::fromUtf8("Plik historii zamówień był uszkodzony. Program zbudował nową historię ze "
                                            "wszystkiego, co dało się odczytać: zachowano 0 zamówień. Uszkodzony plik "
                                            "zachowano jako ");
    const QString end = QStringLiteral(".");
    QVERIFY2(text.startsWith(start) && text.endsWith(end), qPrintable(text));
    const QString movedTo = text.mid(start.size(), text.size() - start.size() - end.size());
    QCOMPARE(support::fileBytes(movedTo), QByteArray(4096, 'x'));
    const std::optional<orders::OrderRecord> order = newestOrder(program);
    QVERIFY(order);
    QCOMPARE(order->plant, orders::Plant::Chiller);
}

QTEST_MAIN(OrderHistoryTest)
#include "test_order_history.moc"
