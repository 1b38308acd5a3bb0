// The order history window over a history of its own in the scratch folder: the list newest
// first and read a page at a time, the search as the user types, sorting by a column's header,
// and what the buttons and keys do with the selected order: its configuration, its fax shown,
// printed and mailed as the wizard's, its removal after a question.
#include "fax/fax_pdf.h"
#include "history/history_thread.h"
#include "history/order_history.h"
#include "history_view/customer_erasure.h"
#include "history_view/history_list_model.h"
#include "history_view/history_window.h"
#include "history_view/stored_fax.h"
#include "pdf_reader.h"
#include "platform/controls/rich_edit.h"
#include "platform/desktop/file_dialogs.h"
#include "platform/desktop/messages.h"
#include "printing/fax_printing.h"
#include "settings/salesperson.h"
#include "settings/user_settings.h"
#include "support/checked.h"
#include "support/desktop_session.h"
#include "support/file_bytes.h"
#include "support/history_answers.h"
#include "support/message_capture.h"
#include "support/order_records.h"
#include "support/typing.h"
#include "support/wizard_driver.h"
#include "support/working_files.h"
#include "support/xdg_email.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <memory>

namespace {

// Object names of the buttons that act on the selected order. The tests loop over them to check
// that they are all enabled while the list has an order to select and all disabled while it is
// empty. zamknij_bt is left out because it has to stay enabled over an empty list too.
const char* const actionButtons[] = {"otworz_bt", "pokaz_faks_bt", "drukuj_bt", "wyslij_bt", "usun_bt", "usun_dane_bt"};

// One order as plain constants, from which record() builds a full OrderRecord while a test runs.
// The expected lists in the tests repeat these values by hand, so a change here has to be carried
// into them; an empty company or tax number makes an order without one.
struct SampleOrder {
    // Local time; a QDateTime made before the test sets its time zone would keep the other one.
    QDate date;
    QTime time;
    orders::Plant plant;
    const char* name;
    const char* company;
    const char* taxNumber;
    const char* total;
    // The amount in hundredths beside the text shown for it: "3673,35 zł" goes with 367335. The
    // two are separate fields of the record and must be changed together, because the sorting
    // tests order by the amount while the column tests compare the text.
    std::int64_t totalUnits;
    const char* purpose;
    const char* heating;
    // When the fax was printed and mailed, local time "yyyy-MM-dd HH:mm"; none when never.
    const char* printed;
    // Where both times are set, the Sent column is expected to show the later one: the order of
    // 2024-05-20 was printed at 08:20 and mailed at 08:30, and its row reads "e-mail 2024-05-20
    // 08:30".
    const char* mailed;
};

// Recorded in this order; the list shows them newest first: Anna, Łucja, Jan, Piotr.
const SampleOrder sampleOrders[] = {
    {QDate(2024, 3, 1), QTime(9, 15), orders::Plant::ColdStore, "Jan Nowak", "Chłodnie Nowak sp. z o.o.",
     "123-456-78-90", "3673,35 zł", 367335, "Mroźnia lub chłodnia", "Grzałki elektryczne", "2024-03-01 10:00", nullptr},
    {QDate(2024, 4, 12), QTime(14, 30), orders::Plant::AirHandlingUnit, "Łucja Żak", "Klimat Żak", "987-654-32-10",
     "12 480,00 zł", 1248000, "Centrala klimatyzacyjna", "Brak", nullptr, nullptr},
    {QDate(2024, 5, 20), QTime(8, 5), orders::Plant::Chiller, "Anna Przykładowa", "", "", "5210,50 zł", 521050,
     "Chiller", "Brak", "2024-05-20 08:20", "2024-05-20 08:30"},
    {QDate(2023, 12, 24), QTime(18, 0), orders::Plant::ColdStore, "Piotr Zieliński", "Zieliński Chłód", "555-111-22-33",
     "980,00 zł", 98000, "Mroźnia lub chłodnia", "Gorącym gazem", "2024-06-01 09:00", nullptr},
};

// Turns a sample's time into a local QDateTime. A null text gives an invalid QDateTime, which is
// how a record says that the fax has not been printed or mailed. It has to be called while a test
// runs, after initTestCase() has set the zone.
QDateTime localTime(const char* text)
{
    return text ? QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm")) : QDateTime();
}

// Lays a summary line out in two columns by padding the caption to 40 characters. The padding is
// done after decoding from UTF-8, so a Polish letter counts as one character and not as two bytes:
// "Przeznaczenie agregatu:" has 23 and gets 17 spaces. A caption longer than 40 would be kept
// whole.
QString summaryLine(const char* caption, const char* value)
{
    return QString::fromUtf8(caption).leftJustified(40) + QString::fromUtf8(value);
}

// Builds the same order from the same sample at each call, so tests also use it for the expected
// values after recording. The id and the key keep their defaults; a test that needs an order with
// a key of its own sets one with newOrderKey().
orders::OrderRecord record(const SampleOrder& sample)
{
    orders::OrderRecord order;
    order.orderedAt = QDateTime(sample.date, sample.time);
    order.plant = sample.plant;
    order.choices = {{QStringLiteral("MEKcom1"), QStringLiteral("4,0 kW 8 A")}, {QStringLiteral("IKse1"), "2"}};
    order.totalText = QString::fromUtf8(sample.total);
    order.total = pricing::Money::fromUnits(sample.totalUnits);
    // The empty first line and the line of a single space belong to the layout. showsTheFax()
    // compares the fax line by line with this list, so dropping or trimming either one would shift
    // the lines after it.
    order.summaryLines = {QString(), summaryLine("Przeznaczenie agregatu:", sample.purpose),
                          summaryLine("Rodzaj grzania/tajenia:", sample.heating), QStringLiteral(" "),
                          QString::fromUtf8(" Cena orientacyjna (netto): ") + order.totalText};
    // Positional values, so their order must follow the fields of CustomerDetails. The address
    // holds a line break and becomes two entries in customerLines below; the fax number is left
    // empty on purpose of the "Fax :" line, which then ends after its colon.
    order.customer = {QString::fromUtf8(sample.name),      QString::fromUtf8(sample.company),
                      QString::fromUtf8(sample.taxNumber), QStringLiteral("ul. Polna 1\n00-001 Warszawa"),
                      QStringLiteral("22 123 45 67"),      QString(),
                      QStringLiteral("biuro@example.com")};
    // The customer as the fax prints it, one entry per line. erasingACustomerLeavesNoTrace()
    // overwrites entries 0, 1 and 2 as name, company and NIP, so these three must stay at the
    // front. A sample without a company keeps an empty line here, and so eight entries.
    order.customerLines = {order.customer.name,
                           order.customer.company,
                           QStringLiteral("NIP: ") + order.customer.taxNumber,
                           QStringLiteral("ul. Polna 1"),
                           QStringLiteral("00-001 Warszawa"),
                           QStringLiteral("Tel :") + order.customer.phone,
                           QStringLiteral("Fax :"),
                           QStringLiteral("e-mail: ") + order.customer.email};
    // An RTF document without any text. The customer and summary lines that showsTheFax() finds in
    // the fax window can therefore come only from customerLines and summaryLines, not from these
    // bytes.
    order.faxRtf = "{\\rtf1 }";
    order.printedAt = localTime(sample.printed);
    order.mailedAt = localTime(sample.mailed);
    return order;
}

} // namespace

// Qt Test calls init() before and cleanup() after each test function, and for a function with a
// _data() partner once per data row, so that no row sees another's orders. A test usually puts
// orders in through m_history, lets the window work on the same file through m_thread, waits in
// settle(), and then compares the list with what m_history loads.
class TestHistoryWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listsNewestFirst();
    void searchAsTheUserTypes_data();
    void searchAsTheUserTypes();
    void newerSearchVoidsTheOlder();
    void headerClickSorts_data();
    void headerClickSorts();
    void enterOpensTheConfiguration_data();
    void enterOpensTheConfiguration();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void binRestoresTheOrder();
    void exportWritesWhatTheListShows();
    void erasingACustomerLeavesNoTrace();
    void anotherHistoryMovedIn();
    void questionBoxAnswersNieByDefault();
    void showsTheFax();
    void printsThroughThePrintDialog_data();
    void printsThroughThePrintDialog();
    void mailsThePdf_data();
    void mailsThePdf();
    void nothingToActOn();
    void unreadableHistoryIsTold();
    void damagedHistoryRebuiltIsTold();
    void damagedOrderShownAndRebuildTold();
    void keyboardAndScreenReaders();
    void readsPageByPage();
    void listStaysCurrent();
    void listReadAgainWhileRemovalIsAsked();
    void readFailureIsSaidAndRowsKept();
    void rebuiltFaxIsTheFaxSaved_data();
    void rebuiltFaxIsTheFaxSaved();

private:
    // Given to each history that the tests open, the separate copies included, so that all of them
    // share one folder inside the scratch folder and nothing is left behind after the test.
    QString pendingFolder() const { return m_scratch->filePath(QStringLiteral("oczekujace")); }
    void openHistory(const QString& file, const QString& localHistoryToMove = {});
    void recordSamples();
    void showWindow();
    // Waits until the search that typing started, and everything the window asked of the
    // history, has been answered.
    void settle();
    // Records the order as the program's own calls do, so that the window hears of it.
    void recordAsTheProgram(const orders::OrderRecord& order);
    template <typename Control>
    Control* control(const char* name) const
    {
        // The search goes through all descendants, so controls inside layouts and nested widgets
        // are found. A missing one ends the run through qFatal, because QVERIFY returns without a
        // value and cannot be used in a function that returns a pointer.
        auto* found = m_window->findChild<Control*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QTableView* list() const { return control<QTableView>("lista_zamowien"); }
    // The cast gives null if the view shows some other model. The tests use one row number both
    // for the view and for this model, so a sorting proxy placed between them would break
    // selectRow() and the row lookups.
    history_view::HistoryListModel* model() const
    {
        return qobject_cast<history_view::HistoryListModel*>(list()->model());
    }
    // A column of the rows read so far, top to bottom.
    QStringList column(int column) const;
    QString selectedName() const;
    void selectRow(int row);
    void keyOnList(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false);
    void snapshot(QWidget* window, const QString& name);
    // On a desktop session, each question as the real box shows it, over the window that asks.
    void snapshotQuestions(const QString& name);
    void snapshotMoveProgress();

    // Declared first and so destroyed last if the members are ever released without cleanup(): the
    // folder is deleted after the objects that hold files open in it.
    std::unique_ptr<QTemporaryDir> m_scratch;
    // The test's own connection, to put orders in and see what the window did.
    std::unique_ptr<history::OrderHistory> m_history;
    // The program's: the window's calls run there.
    std::unique_ptr<history::HistoryThread> m_thread;
    std::unique_ptr<history_view::HistoryWindow> m_window;
    std::unique_ptr<support::MessageCapture> m_messages;
    std::unique_ptr<support::XdgEmailStandIn> m_xdgEmail;
    // Orders that the window handed to its host to be opened, in the order of the calls. Tests
    // check the size as well as the content, so that opening twice counts as a failure.
    QList<orders::OrderRecord> m_opened;
    // Ids in the order of sampleOrders, not of the list. With the four samples alone, list rows 0,
    // 1, 2 and 3 show samples 2, 1, 0 and 3, so row 2 belongs to m_sampleIds[0].
    QList<std::int64_t> m_sampleIds;
};

// Runs once before all tests and sets what belongs to the whole process: the application name,
// which deleteAsksFirst() expects as the caption of the question, the time zone, and the mail
// command's replacement that init() resets for each test.
void TestHistoryWindow::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("Skarvel"));
    // A zone away from UTC, so that a time shown in UTC instead of local time shows.
    qputenv("TZ", "Europe/Warsaw");
    // Makes the C library read the changed TZ now. Without it, conversions could go on using the
    // zone that the process started with.
    tzset();
    m_xdgEmail = std::make_unique<support::XdgEmailStandIn>(QStringLiteral("xdg-email-stand-in"));
    // mkpath() also succeeds when the folder is already there, so a second run in the same working
    // folder passes.
    QVERIFY(QDir().mkpath(QStringLiteral("temp")));
}

void TestHistoryWindow::init()
{
    // QTemporaryDir replaces the six X's with characters of its own, which gives each test a new
    // empty folder; it deletes the folder when it is destroyed in cleanup().
    m_scratch = std::make_unique<QTemporaryDir>(QDir::current().absoluteFilePath(QStringLiteral("historia-XXXXXX")));
    QVERIFY(m_scratch->isValid());
    // Must be in place before a window exists, so that whatever the window says or asks is
    // recorded and answered here instead of waiting in a modal box.
    m_messages = std::make_unique<support::MessageCapture>();
    m_opened.clear();
    m_sampleIds.clear();
    // mailsThePdf() can leave the exit code at 3, and the arguments of the last call stay
    // recorded; both are put back so that the order of the tests does not matter.
    m_xdgEmail->exitWith(0);
    m_xdgEmail->forget();
    openHistory(m_scratch->filePath(QStringLiteral("historia.sqlite")));
}

void TestHistoryWindow::cleanup()
{
    // The dialog function set by printsThroughThePrintDialog() refers to local variables of that
    // test. It is removed here and not at the end of the test, because cleanup() also runs when
    // the test has failed halfway.
    printing::setPrintDialog({});
    // The window works through the thread, so it goes first, then the two connections to the file,
    // and the folder last, when no object of the test still has a file open in it.
    m_window.reset();
    m_thread.reset();
    m_history.reset();
    m_messages.reset();
    m_scratch.reset();
}

// Replaces both connections and the window with new ones on the given file, as a new run of the
// program would. init() calls it for each test; tests call it again for another file or after
// closing everything. An empty localHistoryToMove means that there is nothing to offer for moving.
void TestHistoryWindow::openHistory(const QString& file, const QString& localHistoryToMove)
{
    // The old window is destroyed before the thread it was given, and both before their successors
    // are made, so two windows are not alive at once.
    m_window.reset();
    m_thread.reset();
    m_history = std::make_unique<history::OrderHistory>(history::SqliteFile{file}, pendingFolder());
    m_thread = std::make_unique<history::HistoryThread>(history::SqliteFile{file}, pendingFolder());
    // The window does not open a configuration itself but passes the order to this function; the
    // test just collects it in m_opened.
    m_window = std::make_unique<history_view::HistoryWindow>(
        *m_thread, history_view::HistoryWindowHost{[this](const orders::OrderRecord& order) { m_opened << order; },
                                                   localHistoryToMove});
}

// Writes through the test's own connection, of which the window is not told. It is therefore
// called before the window is shown, or followed by something that makes the window read again.
void TestHistoryWindow::recordSamples()
{
    for (const SampleOrder& sample : sampleOrders) {
        const std::optional<std::int64_t> id = m_history->record(record(sample));
        QVERIFY2(id, qPrintable(m_history->problem().reason));
        m_sampleIds << *id;
    }
}

// Waits until the window is active and not just visible, because the tests go on to send keys and
// look at the focus, then until the first page of the list has been read.
void TestHistoryWindow::showWindow()
{
    m_window->showAndRefresh();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    CHECKED(settle());
}

void TestHistoryWindow::settle()
{
    // A typed search waits in a single-shot timer. The repeating timer that refreshes the shown
    // list must not count here: it stays active as long as the window is shown, and the wait would
    // run into its timeout.
    const auto searchWaits = [this] {
        const QList<QTimer*> timers = m_window->findChildren<QTimer*>();
        return std::any_of(timers.cbegin(), timers.cend(),
                           [](const QTimer* timer) { return timer->isSingleShot() && timer->isActive(); });
    };
    // The order matters. The end of the typing pause is what sends the search to the history, so
    // asking the history first would find it idle and return before the search had started.
    QTRY_VERIFY(!searchWaits());
    QVERIFY(support::historyAnswered(*m_thread));
    QVERIFY(!model()->isReading());
}

// Goes through the window's own thread object, unlike recordSamples(). The order is copied into
// the function that runs there, while the answer is written to a local variable by reference, so
// settle() has to see the answer delivered before this method ends.
void TestHistoryWindow::recordAsTheProgram(const orders::OrderRecord& order)
{
    bool recorded = false;
    m_thread->ask(
        this, [order](history::OrderHistory& history) { return history.record(order).has_value(); },
        [&recorded](bool answer, const history::HistoryProblem&) { recorded = answer; });
    CHECKED(settle());
    QVERIFY(recorded);
}

QStringList TestHistoryWindow::column(int column) const
{
    QStringList texts;
    // Counts the rows that the model has read, so for a long history this is less than the whole
    // until the later pages have been fetched.
    for (int row = 0; row < model()->rowCount(); ++row)
        texts << model()->index(row, column).data().toString();
    return texts;
}

// Gives an empty string when no row or more than one row is selected, so comparing with a name
// also checks that exactly one order is selected.
QString TestHistoryWindow::selectedName() const
{
    const QModelIndexList rows = list()->selectionModel()->selectedRows(history_view::HistoryListModel::CustomerName);
    return rows.size() == 1 ? rows.first().data().toString() : QString();
}

// Moves the current index and the selection together. The Rows flag is needed because
// selectedRows(), used by selectedName(), counts a row only when all of it is selected.
void TestHistoryWindow::selectRow(int row)
{
    list()->setFocus(Qt::OtherFocusReason);
    list()->selectionModel()->setCurrentIndex(model()->index(row, 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Sends the key events straight to the list, whichever widget has the focus, and can mark them as
// auto-repeat, which enterOpensTheConfiguration() needs for a held key. A question that the press
// brings up is asked and answered inside the first sendEvent(), before the release is sent.
void TestHistoryWindow::keyOnList(Qt::Key key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(list(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(list(), &release);
}

// The window as drawn; on a desktop session (tests/desktop/with-window-manager.sh) the screen
// with its frame too.
void TestHistoryWindow::snapshot(QWidget* window, const QString& name)
{
    // The pictures are for looking at and are not compared with anything; a test fails here only
    // when the file cannot be written.
    QVERIFY(window->grab().save(name + QStringLiteral(".png")));
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        support::saveScreenshot(name);
}

void TestHistoryWindow::snapshotQuestions(const QString& name)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // The function runs in the middle of the question, when it is already the last one in
    // questions(). The box is opened with show() and not exec(), so that the function returns
    // after the picture and the prepared answer can be given.
    m_messages->whileAsking([this, name] {
        const support::Message& asked = m_messages->questions().last();
        QMessageBox box(QMessageBox::Question, QGuiApplication::applicationDisplayName(), asked.text,
                        QMessageBox::Yes | QMessageBox::No, asked.parent);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("Tak"));
        box.button(QMessageBox::No)->setText(QStringLiteral("Nie"));
        box.setDefaultButton(QMessageBox::No);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        support::saveScreenshot(name);
    });
}

// A move long enough to be seen under way: a history of 1500 orders read in.
void TestHistoryWindow::snapshotMoveProgress()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const QString large = m_scratch->filePath(QStringLiteral("duza.sqlite"));
    {
        history::OrderHistory other(history::SqliteFile{large}, pendingFolder());
        // Goes round the four samples, so order 1499 is built from sample 3. A new key for each
        // sets apart orders that otherwise have the same content.
        for (int number = 0; number < 1500; ++number) {
            orders::OrderRecord order = record(sampleOrders[number % 4]);
            order.key = orders::newOrderKey();
            QVERIFY(other.record(order));
        }
    }
    m_messages->clear();
    platform::setOpenFileChooser([&large](QWidget*, const QString&, const QString&, const QString&) { return large; });
    // The chooser is asked during click(), which is why it can be taken away again on the next
    // line.
    control<QPushButton>("wczytaj_bt")->click();
    platform::setOpenFileChooser({});
    // A child dialog alone is not enough: its value must have passed 0, so that the picture shows
    // a bar that has moved.
    QVERIFY(QTest::qWaitFor(
        [this] {
            auto* progress = m_window->findChild<QProgressDialog*>();
            return progress && progress->value() > 0;
        },
        10000));
    support::saveScreenshot(QStringLiteral("przenoszenie"));
    // The message comes when the move has ended. Waiting for it, for up to a minute, keeps the
    // test from closing the window and deleting the scratch folder while orders are still being
    // read in.
    QVERIFY(QTest::qWaitFor([this] { return !m_messages->texts().isEmpty(); }, 60000));
}

// Checks the window as it first appears: its headers, the content of its columns, the selection
// and the buttons, and that no caption is cut off.
void TestHistoryWindow::listsNewestFirst()
{
    CHECKED(recordSamples());
    CHECKED(showWindow());
    QCOMPARE(m_window->objectName(), QStringLiteral("HistoriaZamowien"));
    QCOMPARE(m_window->windowTitle(), QString::fromUtf8("Historia zamówień"));
    QCOMPARE(m_window->size(), QSize(1000, 420));
    QVERIFY(!m_window->isModal());

    QStringList headers;
    for (int section = 0; section < model()->columnCount(); ++section)
        headers << model()->headerData(section, Qt::Horizontal).toString();
    QCOMPARE(headers, QStringList({"Data", "Instalacja", "Zamawiający", "Firma", "Cena netto", "Wysłano", "Sprzedawca",
                                   "Usunięto"}));
    // The last column holds when and by whom an order was removed. It belongs to the bin, so the
    // same model has it here but the main list hides it.
    QVERIFY(list()->isColumnHidden(history_view::HistoryListModel::Removed));
    // None of the samples has a salesperson, and such a cell shows a dash instead of staying
    // empty, so four dashes are expected.
    QCOMPARE(column(history_view::HistoryListModel::Salesperson), QStringList(4, QString::fromUtf8("—")));
    // These are the local times of the samples. Warsaw is one or two hours ahead of UTC, so an
    // order shown in UTC would read 06:05 instead of 08:05 in the first row.
    QCOMPARE(column(0), QStringList({"2024-05-20 08:05", "2024-04-12 14:30", "2024-03-01 09:15", "2023-12-24 18:00"}));
    QCOMPARE(column(1),
             QStringList({"Chiller", "Centrala klimatyzacyjna", "Mroźnia lub chłodnia", "Mroźnia lub chłodnia"}));
    QCOMPARE(column(2), QStringList({"Anna Przykładowa", "Łucja Żak", "Jan Nowak", "Piotr Zieliński"}));
    QCOMPARE(column(3), QStringList({"", "Klimat Żak", "Chłodnie Nowak sp. z o.o.", "Zieliński Chłód"}));
    QCOMPARE(column(4), QStringList({"5210,50 zł", "12 480,00 zł", "3673,35 zł", "980,00 zł"}));
    // How the fax last went out, and when.
    QCOMPARE(column(5),
             QStringList({"e-mail 2024-05-20 08:30", "—", "wydruk 2024-03-01 10:00", "wydruk 2024-06-01 09:00"}));
    const int totalAlignment = model()->index(0, 4).data(Qt::TextAlignmentRole).toInt();
    QVERIFY(totalAlignment & Qt::AlignRight);

    // The newest order is selected, so that every button has an order to act on.
    QCOMPARE(selectedName(), QStringLiteral("Anna Przykładowa"));
    for (const char* name : actionButtons)
        QVERIFY2(control<QPushButton>(name)->isEnabled(), name);
    QVERIFY(control<QPushButton>("zamknij_bt")->isEnabled());
    // Every caption shows whole.
    for (QPushButton* button : m_window->findChildren<QPushButton*>())
        QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
    // A visible section must be wider than its caption, not just as wide, since the header needs
    // some room around the text. Hidden sections are passed over.
    for (int section = 0; section < model()->columnCount(); ++section) {
        const QString caption = model()->headerData(section, Qt::Horizontal).toString();
        QVERIFY2(list()->isColumnHidden(section)
                     || list()->horizontalHeader()->sectionSize(section)
                            > list()->fontMetrics().horizontalAdvance(caption),
                 qPrintable(caption));
    }
    CHECKED(snapshot(m_window.get(), QStringLiteral("history")));
    QVERIFY(m_messages->messages().isEmpty());
}

// The rows together describe the matching: a typed word must be the beginning of a word of the
// order, capitals and Polish diacritics make no difference, a tax number is found with or without
// its hyphens, and where several words are typed all must match.
void TestHistoryWindow::searchAsTheUserTypes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");

    const QStringList all{"Anna Przykładowa", "Łucja Żak", "Jan Nowak", "Piotr Zieliński"};
    QTest::newRow("nothing") << "" << all;
    QTest::newRow("company") << "chłodnie" << QStringList{"Jan Nowak"};
    QTest::newRow("company without Polish letters, capitals") << "CHLODNIE" << QStringList{"Jan Nowak"};
    QTest::newRow("beginning of a name") << "zie" << QStringList{"Piotr Zieliński"};
    QTest::newRow("name without Polish letters") << "lucja zak" << QStringList{"Łucja Żak"};
    QTest::newRow("tax number as written") << "123-456-78-90" << QStringList{"Jan Nowak"};
    QTest::newRow("tax number in digits") << "1234567890" << QStringList{"Jan Nowak"};
    QTest::newRow("summary word") << "mroźnia" << QStringList{"Jan Nowak", "Piotr Zieliński"};
    QTest::newRow("summary word without Polish letters") << "grzalki" << QStringList{"Jan Nowak"};
    QTest::newRow("every word must match") << "mroźnia piotr" << QStringList{"Piotr Zieliński"};
    // "owak" stands inside a surname but at the beginning of no word, so nothing is listed.
    QTest::newRow("middle of a word") << "owak" << QStringList{};
    QTest::newRow("nothing matches") << "xyz" << QStringList{};
    // Three samples show "wydruk" in the Sent column, but the column's text is made for display
    // and is not searched. The next row says the same of "mail", which also stands in the
    // "e-mail:" line of each order's customer lines.
    QTest::newRow("what the sent column says") << "wydruk" << QStringList{};
    QTest::newRow("nor its other word") << "mail" << QStringList{};
}

// Each key changes the list at once; the buttons follow what the list shows.
void TestHistoryWindow::searchAsTheUserTypes()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    CHECKED(recordSamples());
    CHECKED(showWindow());
    auto* field = control<QLineEdit>("szukaj_ed");
    field->setFocus(Qt::TabFocusReason);
    // Typed key by key, so the search sees the intermediate texts as well; settle() waits until
    // the last of them has been answered.
    support::typeKeys(field, typed);
    CHECKED(settle());
    QCOMPARE(column(2), listed);
    // With no match there is no selected order, and all the action buttons must be off; with at
    // least one match, the first row is selected and they are on.
    for (const char* name : actionButtons)
        QCOMPARE(control<QPushButton>(name)->isEnabled(), !listed.isEmpty());
    if (!listed.isEmpty())
        QCOMPARE(selectedName(), listed.first());
    if (QTest::currentDataTag() == QByteArrayView("summary word"))
        CHECKED(snapshot(m_window.get(), QStringLiteral("history-search")));

    // Clearing the field lists every order again.
    field->clear();
    // clear() starts the typing pause again, so the full list comes back a little later and the
    // size is polled.
    QTRY_COMPARE(column(2).size(), 4);
}

// The history is busy while the user types one search and then another: the list never shows
// the first one's orders, however late either is answered.
void TestHistoryWindow::newerSearchVoidsTheOlder()
{
    CHECKED(recordSamples());
    CHECKED(showWindow());
    QList<QStringList> shown;
    // Connected after the window has read its first list, so shown collects only what the searches
    // below put on the screen, intermediate states included.
    connect(model(), &QAbstractItemModel::modelReset, this, [&] { shown << column(2); });
    QSemaphore busy;
    // Holds the history on this one call until the semaphore is released, so both searches wait
    // behind it. The call refers to a local semaphore: nothing may leave the test between here and
    // release(), or the history would stay blocked on an object that is gone.
    m_thread->ask(
        this, [&busy](history::OrderHistory&) { return (busy.acquire(), true); },
        [](bool, const history::HistoryProblem&) {});

    auto* field = control<QLineEdit>("szukaj_ed");
    support::typeKeys(field, QStringLiteral("jan"));
    // Long enough for the pause to end: the first search is asked.
    QTest::qWait(400);
    field->clear();
    support::typeKeys(field, QStringLiteral("piotr"));
    QTest::qWait(400);
    // Now both searches are answered one after the other. The answer for "jan" arrives first, when
    // "piotr" has long been typed, and has to be thrown away without being shown.
    busy.release();
    CHECKED(settle());
    QCOMPARE(column(2), QStringList{"Piotr Zieliński"});
    // Without this check the loop below would pass on an empty list, that is, when the model had
    // not been reset at all.
    QVERIFY(!shown.isEmpty());
    for (const QStringList& list : std::as_const(shown))
        QVERIFY2(list == QStringList{"Piotr Zieliński"}, qPrintable(list.join(QStringLiteral(", "))));
}

// The first click on a column does not always mean ascending. The list starts newest first, so one
// click on the date turns it round; the name columns start from A, and the total and sent columns
// start from the largest or latest value. A second click reverses it.
void TestHistoryWindow::headerClickSorts_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QStringList>("names");

    // clang-format off
    QTest::newRow("date: oldest first") << 0 << 1 << QStringList{"Piotr Zieliński", "Jan Nowak", "Łucja Żak", "Anna Przykładowa"};
    QTest::newRow("date: newest first again") << 0 << 2 << QStringList{"Anna Przykładowa", "Łucja Żak", "Jan Nowak", "Piotr Zieliński"};
    // Plain character codes would put Ł after P, since it lies outside the basic Latin letters.
    // The expected order has it between J and P, as Polish sorting does.
    QTest::newRow("customer: Ł among the L") << 2 << 1 << QStringList{"Anna Przykładowa", "Jan Nowak", "Łucja Żak", "Piotr Zieliński"};
    // The order without a company has an empty text in this column and comes first from A to Z,
    // and last the other way round.
    QTest::newRow("company: A to Z") << 3 << 1 << QStringList{"Anna Przykładowa", "Jan Nowak", "Łucja Żak", "Piotr Zieliński"};
    QTest::newRow("company: Z to A") << 3 << 2 << QStringList{"Piotr Zieliński", "Łucja Żak", "Jan Nowak", "Anna Przykładowa"};
    // By amount the order is 1248000, 521050, 367335, 98000. Sorted as text, "980,00 zł" would
    // come first instead of last.
    QTest::newRow("total: dearest first, by amount") << 4 << 1 << QStringList{"Łucja Żak", "Anna Przykładowa", "Jan Nowak", "Piotr Zieliński"};
    QTest::newRow("total: cheapest first") << 4 << 2 << QStringList{"Piotr Zieliński", "Jan Nowak", "Anna Przykładowa", "Łucja Żak"};
    // The times compared are those shown in the column: 2024-06-01 09:00, 2024-05-20 08:30,
    // 2024-03-01 10:00, and none for the last row.
    QTest::newRow("sent: last sent first, unsent last") << 5 << 1 << QStringList{"Piotr Zieliński", "Anna Przykładowa", "Jan Nowak", "Łucja Żak"};
    QTest::newRow("sent: unsent first") << 5 << 2 << QStringList{"Łucja Żak", "Jan Nowak", "Anna Przykładowa", "Piotr Zieliński"};
    // clang-format on
}

void TestHistoryWindow::headerClickSorts()
{
    QFETCH(int, section);
    QFETCH(int, clicks);
    QFETCH(QStringList, names);
    CHECKED(recordSamples());
    CHECKED(showWindow());
    selectRow(2);
    const QString selected = selectedName();
    QHeaderView* header = list()->horizontalHeader();
    // The click goes to the middle of the section, away from its edges, where a header takes the
    // mouse for resizing. The position is relative to the viewport, so it stays right when the
    // list is scrolled sideways.
    const QPoint middle(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                        header->height() / 2);
    for (int click = 0; click < clicks; ++click)
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, middle);
    CHECKED(settle());
    QCOMPARE(column(2), names);
    // The order selected stays selected wherever it now stands.
    QCOMPARE(selectedName(), selected);
}

// A held key must not open anything, because its repeats would open the order again and again;
// Return with Ctrl is not the window's key either.
void TestHistoryWindow::enterOpensTheConfiguration_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("opens");
    QTest::newRow("Return") << "Return" << true;
    QTest::newRow("keypad Enter") << "Enter" << true;
    QTest::newRow("button") << "button" << true;
    QTest::newRow("double click") << "double click" << true;
    QTest::newRow("held Return") << "held Return" << false;
    QTest::newRow("Ctrl+Return") << "Ctrl+Return" << false;
}

void TestHistoryWindow::enterOpensTheConfiguration()
{
    QFETCH(QString, how);
    QFETCH(bool, opens);
    CHECKED(recordSamples());
    CHECKED(showWindow());
    list()->setFocus(Qt::TabFocusReason);
    // The list starts with row 0 selected, so one step down selects row 1, which is
    // sampleOrders[1].
    QTest::keyClick(list(), Qt::Key_Down);
    QCOMPARE(selectedName(), QStringLiteral("Łucja Żak"));

    if (how == QLatin1String("Return"))
        keyOnList(Qt::Key_Return);
    else if (how == QLatin1String("Enter"))
        keyOnList(Qt::Key_Enter, Qt::KeypadModifier);
    else if (how == QLatin1String("button"))
        QTest::mouseClick(control<QPushButton>("otworz_bt"), Qt::LeftButton);
    else if (how == QLatin1String("double click")) {
        // A double click's first click comes as a click of its own.
        const QPoint cell = list()->visualRect(model()->index(1, 2)).center();
        // Sent along because a real double click delivers it. The check for exactly one opened
        // order below then also shows that the single click does not open anything by itself.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    } else if (how == QLatin1String("held Return"))
        keyOnList(Qt::Key_Return, Qt::NoModifier, true);
    else
        keyOnList(Qt::Key_Return, Qt::ControlModifier);
    CHECKED(settle());

    if (!opens) {
        QVERIFY(m_opened.isEmpty());
        return;
    }
    // One action opens one order. Its id and details are compared with the sample, which shows
    // that the window passed on the whole stored order and not just what the list shows.
    QCOMPARE(m_opened.size(), 1);
    const orders::OrderRecord expected = record(sampleOrders[1]);
    const orders::OrderRecord& opened = m_opened.first();
    QCOMPARE(opened.id, m_sampleIds.at(1));
    QCOMPARE(int(opened.plant), int(expected.plant));
    QVERIFY(opened.choices == expected.choices);
    QCOMPARE(opened.totalText, expected.totalText);
    QCOMPARE(opened.customer.company, expected.customer.company);
    QVERIFY(m_messages->messages().isEmpty());
}

// Covers both answers and the two places for the selection afterwards: the next order moves up
// into the removed one's row, and when the last row is removed the selection goes to the row
// before it.
void TestHistoryWindow::deleteAsksFirst_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("selectedAfter");

    const QStringList all{"Anna Przykładowa", "Łucja Żak", "Jan Nowak", "Piotr Zieliński"};
    QTest::newRow("Nie keeps it") << 1 << false
                                  << QString::fromUtf8(
                                         "Usunąć zamówienie z dnia 2024-04-12 14:30 (Klimat Żak) z historii?")
                                  << all << "Łucja Żak";
    QTest::newRow("Tak removes it, the next takes its place")
        << 1 << true << QString::fromUtf8("Usunąć zamówienie z dnia 2024-04-12 14:30 (Klimat Żak) z historii?")
        << QStringList{"Anna Przykładowa", "Jan Nowak", "Piotr Zieliński"} << "Jan Nowak";
    QTest::newRow("the last one, the one before it selected")
        << 3 << true << QString::fromUtf8("Usunąć zamówienie z dnia 2023-12-24 18:00 (Zieliński Chłód) z historii?")
        << QStringList{"Anna Przykładowa", "Łucja Żak", "Jan Nowak"} << "Jan Nowak";
    // sampleOrders[2] has no company, so the question names the customer in the brackets instead.
    QTest::newRow("named by the customer where there is no company")
        << 0 << true << QString::fromUtf8("Usunąć zamówienie z dnia 2024-05-20 08:05 (Anna Przykładowa) z historii?")
        << QStringList{"Łucja Żak", "Jan Nowak", "Piotr Zieliński"} << "Łucja Żak";
}

void TestHistoryWindow::deleteAsksFirst()
{
    QFETCH(int, row);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    QFETCH(QStringList, left);
    QFETCH(QString, selectedAfter);
    CHECKED(recordSamples());
    CHECKED(showWindow());
    selectRow(row);
    // Read before the removal, since afterwards another order may stand in this row.
    const std::int64_t id = model()->order(row).id;
    m_messages->answerQuestions(yes);

    keyOnList(Qt::Key_Delete);
    CHECKED(settle());
    QCOMPARE(m_messages->questions().size(), 1);
    const support::Message& asked = m_messages->questions().first();
    // The second line is the same in each case and is therefore added here and not repeated in the
    // data rows.
    QCOMPARE(asked.text, question + QString::fromUtf8("\nPrzez 90 dni można je przywrócić z kosza."));
    QCOMPARE(asked.caption, QStringLiteral("Skarvel"));
    QCOMPARE(asked.parent, m_window.get());
    QCOMPARE(column(2), left);
    QCOMPARE(selectedName(), selectedAfter);
    // The order can still be loaded after "Tak": removal sets removedAt and leaves the record in
    // the history. After "Nie" the time stays invalid.
    QCOMPARE(m_history->load(id)->removedAt.isValid(), yes);
    QVERIFY(m_messages->messages().isEmpty());
}

// "Usuń" puts the order in the bin, noting the salesperson set; "Kosz..." lists it with when and
// by whom, and "Przywróć" puts it back in the list, whole.
void TestHistoryWindow::binRestoresTheOrder()
{
    // Given with blanks around it on purpose. The bin is expected to end its text with the name
    // alone, so the blanks must have been dropped.
    QVERIFY(settings::setSalespersonName(QString::fromUtf8("  Ewa Handlowa ")));
    CHECKED(recordSamples());
    orders::OrderRecord own = record(sampleOrders[0]);
    own.key = orders::newOrderKey();
    // Later than all the samples, so this order takes row 0 and moves the others down by one: row
    // 2, selected below, is now sampleOrders[1].
    own.orderedAt = support::utcTime("2025-01-02T09:00:00.000Z");
    own.salesperson = QString::fromUtf8("Ewa Handlowa");
    QVERIFY(m_history->record(own));
    CHECKED(showWindow());
    QCOMPARE(column(history_view::HistoryListModel::Salesperson).first(), own.salesperson);
    selectRow(2);
    const orders::OrderRecord before = *m_history->load(model()->order(2).id);
    m_messages->answerQuestions(true);
    keyOnList(Qt::Key_Delete);
    CHECKED(settle());
    QCOMPARE(model()->rowCount(), 4);

    control<QPushButton>("kosz_bt")->click();
    // The bin is a child of the history window, with a list and a model of its own. settle() looks
    // at the main list's model, so the bin's rows are waited for separately.
    auto* bin = m_window->findChild<QWidget*>(QStringLiteral("Kosz"));
    QVERIFY(bin && bin->isVisible());
    auto* binList = bin->findChild<QTableView*>(QStringLiteral("lista_kosza"));
    QVERIFY(QTest::qWaitFor([binList] { return binList->model()->rowCount() == 1; }, 5000));
    const QString removed = binList->model()->index(0, history_view::HistoryListModel::Removed).data().toString();
    QVERIFY2(removed.endsWith(QString::fromUtf8(", Ewa Handlowa")), qPrintable(removed));
    QVERIFY(binList->isColumnHidden(history_view::HistoryListModel::Sent));
    QVERIFY(list()->isColumnHidden(history_view::HistoryListModel::Removed));
    snapshot(bin, QStringLiteral("kosz"));

    // No row is selected in the bin first: the one order there must already be selected for the
    // button to have something to restore.
    QTest::keyClick(bin->findChild<QPushButton*>(QStringLiteral("przywroc_bt")), Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([binList] { return binList->model()->rowCount() == 0; }, 5000));
    QVERIFY(QTest::qWaitFor([this] { return model()->rowCount() == 5; }, 5000));
    // Compared with the order as loaded before its removal, so a field lost or changed on the way
    // through the bin and back would show.
    CHECKED(support::verifySameOrder(*m_history->load(before.id), before));
    CHECKED(snapshot(m_window.get(), QStringLiteral("historia-sprzedawca")));
    // The name lies in the user settings, which outlive this test's scratch folder. It is cleared
    // so that later tests find no salesperson.
    QVERIFY(settings::setSalespersonName({}));
}

// "Eksportuj..." writes the orders that the search lists, to the file chosen, and says how many;
// "Utwórz kopię historii..." copies the whole history; cancelling the dialog writes nothing.
void TestHistoryWindow::exportWritesWhatTheListShows()
{
    CHECKED(recordSamples());
    CHECKED(showWindow());
    support::typeKeys(control<QLineEdit>("szukaj_ed"), QStringLiteral("nowak"));
    CHECKED(settle());
    const QString file = m_scratch->filePath(QStringLiteral("wybrane.csv"));
    QString suggested;
    // Takes the place of the save dialog: it notes the file name that the window proposes and
    // answers with a path in the scratch folder.
    platform::setSaveFileChooser([&](QWidget*, const QString&, const QString& offered, const QString&) {
        suggested = offered;
        return file;
    });
    control<QPushButton>("eksportuj_bt")->click();
    // The file is written after click() has returned, and the message says that it is done.
    // Reading the file before that could find it missing or half written.
    QVERIFY(QTest::qWaitFor([this] { return !m_messages->texts().isEmpty(); }, 5000));
    QCOMPARE(m_messages->texts(),
             QStringList(QString::fromUtf8("Zapisano 1 zamówienie w pliku „%1”.").arg(QDir::toNativeSeparators(file))));
    QVERIFY2(suggested.endsWith(QStringLiteral(".csv")) && suggested.contains(QStringLiteral("zamowienia-")),
             qPrintable(suggested));
    const QByteArray csv = support::fileBytes(file);
    // One line for the order found by the search and one line besides; four orders would give more
    // line ends.
    QCOMPARE(csv.count("\r\n"), 2);
    QVERIFY(csv.contains("Jan Nowak"));

    // A copy of the history, said where it went.
    const QString copy = m_scratch->filePath(QStringLiteral("kopia.sqlite"));
    m_messages->clear();
    platform::setSaveFileChooser([&copy](QWidget*, const QString&, const QString&, const QString&) { return copy; });
    control<QPushButton>("kopia_bt")->click();
    QVERIFY(QTest::qWaitFor([this] { return !m_messages->texts().isEmpty(); }, 5000));
    QCOMPARE(
        m_messages->texts(),
        QStringList(
            QString::fromUtf8("Kopię historii zamówień zapisano w pliku „%1”.").arg(QDir::toNativeSeparators(copy))));
    // The search still lists one order, yet the copy must hold all four. Opening it as a history
    // also shows that it is a complete file of its own.
    QCOMPARE(history::OrderHistory(history::SqliteFile{copy}, pendingFolder()).listPage({}, {}, 10).size(),
             std::size_t(4));

    // The first export left this file. With it removed, its absence after the cancelled dialog
    // proves that nothing was written.
    QVERIFY(QFile::remove(file));
    m_messages->clear();
    // An empty path is how the chooser reports that the user cancelled.
    platform::setSaveFileChooser([](QWidget*, const QString&, const QString&, const QString&) { return QString(); });
    control<QPushButton>("eksportuj_bt")->click();
    CHECKED(settle());
    QVERIFY(!QFile::exists(file));
    QVERIFY(m_messages->texts().isEmpty());
    platform::setSaveFileChooser({});
}

// Every order of the customer (the same NIP however written, or the same name and company where
// there is no NIP) keeps its configuration and totals and loses the customer: in its record, its
// search words, its fax and its mailed PDF, and nothing of them stays in the file. The bin loses
// the customer's orders; a namesake with another NIP keeps everything.
void TestHistoryWindow::erasingACustomerLeavesNoTrace()
{
    CHECKED(recordSamples());
    // Written with a prefix and without hyphens, this number still has to match 123-456-78-90,
    // although the name differs from the one in the sample.
    orders::OrderRecord sameTaxNumber = record(sampleOrders[0]);
    sameTaxNumber.customer.name = QStringLiteral("J. Nowak");
    sameTaxNumber.customer.taxNumber = QStringLiteral("PL 1234567890");
    sameTaxNumber.customerLines[0] = sameTaxNumber.customer.name;
    // Prints the customer's lines into a real PDF, so the check further down can read the text of
    // the page before and after and not just compare bytes.
    QTextDocument mailedFax(sameTaxNumber.customerLines.join(QLatin1Char('\n')));
    mailedFax.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    sameTaxNumber.mailedAt = localTime("2024-03-02 10:00");
    sameTaxNumber.mailedPdf = fax::writeFaxPdf(mailedFax, m_scratch->filePath(QStringLiteral("wyslany.pdf")));
    // Has no NIP, so it can be matched only by name and company, here with the name in capitals.
    // It is put in the bin before the window is shown.
    orders::OrderRecord noTaxNumberInBin = record(sampleOrders[0]);
    noTaxNumberInBin.customer.name = QStringLiteral("JAN NOWAK");
    noTaxNumberInBin.customer.taxNumber.clear();
    // Has the same customer name but another company and NIP, and so belongs to somebody else. It
    // has to come through unchanged.
    orders::OrderRecord namesake = record(sampleOrders[0]);
    namesake.customer.company = QStringLiteral("Serwis Jana");
    namesake.customer.taxNumber = QStringLiteral("111-222-33-44");
    namesake.customerLines[1] = namesake.customer.company;
    namesake.customerLines[2] = QStringLiteral("NIP: ") + namesake.customer.taxNumber;
    std::vector<std::int64_t> ids;
    for (const orders::OrderRecord& order : {sameTaxNumber, noTaxNumberInBin, namesake}) {
        const std::optional<std::int64_t> id = m_history->record(order);
        QVERIFY(id);
        ids.push_back(*id);
    }
    QVERIFY(m_history->remove(ids[1], QStringLiteral("Ewa")));
    const orders::OrderRecord before = *m_history->load(m_sampleIds[0]);
    const orders::OrderRecord namesakeBefore = *m_history->load(ids[2]);

    CHECKED(showWindow());
    // Four samples and three more orders, less the one in the bin, make six rows.
    QCOMPARE(model()->rowCount(), 6);
    // Looked up by id, because three of the listed orders carry the same date and time and their
    // order among themselves is not something to build on.
    for (int row = 0; row < model()->rowCount(); ++row) {
        if (model()->order(row).id == m_sampleIds[0])
            selectRow(row);
    }
    m_messages->answerQuestions(true);
    snapshotQuestions(QStringLiteral("usuwanie-danych-klienta"));
    control<QPushButton>("usun_dane_bt")->click();
    QVERIFY(QTest::qWaitFor([this] { return !m_messages->texts().isEmpty(); }, 10000));
    QCOMPARE(m_messages->questions().size(), 1);
    const QString question = m_messages->questions().first().text;
    // The three are the sample itself, the one with the same number written differently and the
    // one in the bin. The question lists them, marks the binned one, and leaves the namesake out.
    QVERIFY2(question.startsWith(QString::fromUtf8("Zamówienia tego klienta (3 zamówienia):")), qPrintable(question));
    QVERIFY2(question.contains(QString::fromUtf8("JAN NOWAK, Chłodnie Nowak sp. z o.o.   3673,35 zł (w koszu)\n")),
             qPrintable(question));
    QVERIFY(!question.contains(QStringLiteral("Serwis Jana")));
    QCOMPARE(m_messages->texts().last(), QString::fromUtf8("Usunięto dane klienta z 3 zamówień."));
    CHECKED(settle());

    for (const std::int64_t id : {m_sampleIds[0], ids[0]}) {
        const std::optional<orders::OrderRecord> erased = m_history->load(id);
        QVERIFY(erased);
        QCOMPARE(erased->customer, orders::CustomerDetails());
        QCOMPARE(erased->customerLines, QStringList(QString::fromUtf8(history_view::erasedCustomerText)));
        QCOMPARE(erased->total, before.total);
        QCOMPARE(erased->totalText, before.totalText);
        QCOMPARE(erased->choices, before.choices);
        QCOMPARE(erased->summaryLines, before.summaryLines);
        QCOMPARE(erased->orderedAt, before.orderedAt);
        // Built from the erased record as the window would show it, since a name could survive in
        // the saved fax even when the customer fields are empty.
        platform::RichEdit fax;
        history_view::buildStoredFax(fax, *erased);
        const QString faxText = fax.lines().join(QLatin1Char('\n'));
        QVERIFY2(faxText.contains(QString::fromUtf8("dane usunięte")) && !faxText.contains(QStringLiteral("Nowak")),
                 qPrintable(faxText));
    }
    const std::optional<orders::OrderRecord> mailed = m_history->load(ids[0]);
    // The mailed PDF is kept but must have been made anew: it is still a PDF, and the text of its
    // first page holds the replacement words instead of the name.
    QVERIFY(mailed->mailedPdf.startsWith("%PDF"));
    const QString pdfFile = m_scratch->filePath(QStringLiteral("z-historii.pdf"));
    QVERIFY(support::writeBytes(pdfFile, mailed->mailedPdf));
    const QString pdfText = pdf::pageText(pdfFile, 1);
    QVERIFY2(pdfText.contains(QString::fromUtf8("dane usunięte")) && !pdfText.contains(QStringLiteral("Nowak")),
             qPrintable(pdfText));
    // The binned order is not blanked but gone altogether, so load() finds nothing for its id.
    QVERIFY(!m_history->load(ids[1]));
    CHECKED(support::verifySameOrder(*m_history->load(ids[2]), namesakeBefore));

    // Shows that the search words went too. Before the erasure "nowak" would also have found the
    // sample and the order with the same number; now the namesake alone is left.
    const std::vector<history::OrderListRow> found = m_history->listPage({QStringLiteral("nowak")}, {}, 10);
    QCOMPARE(found.size(), std::size_t(1));
    QCOMPARE(found.front().id, ids[2]);
    QCOMPARE(column(history_view::HistoryListModel::CustomerName).filter(QStringLiteral("Nowak")),
             QStringList(QStringLiteral("Jan Nowak")));
    // Nothing of the customer left in the file or its journal: not in free pages either.
    for (const QString& file : {QStringLiteral("historia.sqlite"), QStringLiteral("historia.sqlite-wal")}) {
        const QByteArray bytes = support::fileBytes(m_scratch->filePath(file));
        // Searches the raw bytes, where deleted content could remain. "hlodnie" is the company's
        // word without its diacritic and its first letter, so it matches in either case. The plain
        // "Jan Nowak" is not looked for, as the namesake still carries it.
        for (const char* trace : {"Chłodnie Nowak", "hlodnie", "1234567890", "123-456-78-90", "J. Nowak", "JAN NOWAK"})
            QVERIFY2(!bytes.contains(trace), qPrintable(file + QStringLiteral(": ") + QString::fromUtf8(trace)));
    }
}

// This computer's own history is offered to be moved once: "Tak" moves the orders that the history
// lacks, with a dialog of how far it is, and keeps the file under its moved-aside name; the next
// showing asks nothing. "Wczytaj historię z pliku..." moves in the file chosen.
void TestHistoryWindow::anotherHistoryMovedIn()
{
    CHECKED(recordSamples());
    const QString local = m_scratch->filePath(QStringLiteral("komputer/historia.sqlite"));
    {
        // The block closes this history before the window opens the same file.
        history::OrderHistory other(history::SqliteFile{local}, pendingFolder());
        // Copied over as the main history holds it, so the move must recognise it as already
        // there. The two orders after it are new, which gives the message its counts of two moved
        // and one present.
        QVERIFY(other.record(*m_history->load(m_sampleIds[0])));
        for (const char* name : {"Adam Przeniesiony", "Beata Przeniesiona"}) {
            orders::OrderRecord order = record(sampleOrders[1]);
            order.customer.name = QString::fromUtf8(name);
            QVERIFY(other.record(order));
        }
    }
    // The settings remember that the offer was made. They are emptied so that an earlier run or
    // test cannot suppress the question here.
    settings::userSettings().clear();
    openHistory(m_scratch->filePath(QStringLiteral("historia.sqlite")), local);
    m_messages->answerQuestions(true);
    snapshotQuestions(QStringLiteral("przeniesienie-historii"));
    CHECKED(showWindow());
    QVERIFY(QTest::qWaitFor([this] { return !m_messages->texts().isEmpty(); }, 10000));
    QCOMPARE(m_messages->questions().size(), 1);
    QVERIFY(m_messages->questions().first().text.endsWith(
        QString::fromUtf8("Przenieść zamówienia z tego komputera na serwer?")));
    const QString aside = m_scratch->filePath(QStringLiteral("komputer/historia-przeniesiona-%1.sqlite"))
                              .arg(QDate::currentDate().toString(Qt::ISODate));
    QCOMPARE(m_messages->texts().last(),
             QString::fromUtf8("Przeniesiono na serwer 2 zamówienia. Już wcześniej w historii: 1 zamówienie. Plik "
                               "historii tego komputera zachowano jako „%1”.")
                 .arg(QDir::toNativeSeparators(aside)));
    // The file was renamed, not copied: nothing is left under the old name that could be offered
    // again.
    QVERIFY(!QFile::exists(local) && QFile::exists(aside));
    CHECKED(settle());
    QTRY_COMPARE(model()->rowCount(), 6);
    QVERIFY(!m_window->findChild<QProgressDialog*>());
    QVERIFY(settings::historyMoveOffered());

    // Offered once: another run asks nothing.
    openHistory(m_scratch->filePath(QStringLiteral("historia.sqlite")), aside);
    m_messages->clear();
    CHECKED(showWindow());
    // Gives a question that would come shortly after the window is shown the time to appear,
    // before its absence is checked.
    QTest::qWait(50);
    QVERIFY(m_messages->questions().isEmpty());

    const QString chosen = m_scratch->filePath(QStringLiteral("inna.sqlite"));
    {
        history::OrderHistory other(history::SqliteFile{chosen}, pendingFolder());
        orders::OrderRecord order = record(sampleOrders[2]);
        order.customer.name = QStringLiteral("Cezary Wczytany");
        QVERIFY(other.record(order));
    }
    QString offeredFolder;
    platform::setOpenFileChooser([&](QWidget*, const QString&, const QString& folder, const QString&) {
        offeredFolder = folder;
        return chosen;
    });
    control<QPushButton>("wczytaj_bt")->click();
    QVERIFY(QTest::qWaitFor([this] { return !m_messages->texts().isEmpty(); }, 10000));
    platform::setOpenFileChooser({});
    QCOMPARE(
        m_messages->texts().last(),
        QString::fromUtf8("Wczytano do historii 1 zamówienie z pliku „%1”.").arg(QDir::toNativeSeparators(chosen)));
    // A file chosen by the user stays where it was, unlike this computer's own history, which is
    // renamed after the move.
    QVERIFY(QFile::exists(chosen));
    CHECKED(settle());
    QTRY_COMPARE(model()->rowCount(), 7);
    CHECKED(snapshot(m_window.get(), QStringLiteral("historia-wczytana")));
    CHECKED(snapshotMoveProgress());
}

// The real question: "Tak" and "Nie", with "Nie" the default and Escape's answer.
void TestHistoryWindow::questionBoxAnswersNieByDefault()
{
    CHECKED(recordSamples());
    CHECKED(showWindow());
    // Taking the capture away makes the program show its real message box.
    m_messages.reset();
    selectRow(0);
    QStringList captions;
    QString defaultCaption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer answerer;
    // The box runs its own event loop inside keyOnList(), so the test cannot go on until something
    // answers it. The timer fires within that loop, finds the box, notes its buttons and presses
    // Escape.
    connect(&answerer, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Passes over ticks before the box is there, and those after it has been read once.
        if (!box || !captions.isEmpty())
            return;
        for (QAbstractButton* button : box->buttons())
            captions << button->text();
        defaultCaption = box->defaultButton() ? box->defaultButton()->text() : QString();
        icon = box->icon();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    answerer.start(10);
    keyOnList(Qt::Key_Delete);
    // The order of the buttons in a box depends on the desktop's style, so the captions are sorted
    // before they are compared.
    captions.sort();
    QCOMPARE(captions, QStringList({"Nie", "Tak"}));
    QCOMPARE(defaultCaption, QStringLiteral("Nie"));
    QCOMPARE(icon, QMessageBox::Question);
    // Escape must have counted as "Nie": all four orders are still listed.
    QCOMPARE(column(2).size(), 4);
}

void TestHistoryWindow::showsTheFax()
{
    CHECKED(recordSamples());
    CHECKED(showWindow());
    selectRow(2);
    QTest::mouseClick(control<QPushButton>("pokaz_faks_bt"), Qt::LeftButton);
    CHECKED(settle());
    auto* faxWindow = m_window->findChild<QWidget*>(QStringLiteral("faks_zamowienia"));
    QVERIFY(faxWindow && faxWindow->isVisible());
    QCOMPARE(faxWindow->windowTitle(), QString::fromUtf8("Faks zamówienia z dnia 2024-03-01 09:15"));
    auto* fax = faxWindow->findChild<platform::RichEdit*>(QStringLiteral("faks"));
    QVERIFY(fax->isReadOnly());
    const QStringList lines = fax->lines();
    // value() gives an empty string when the fax has too few lines, so a short fax fails the
    // comparison instead of stopping the program.
    QCOMPARE(lines.value(1), QStringLiteral("Fax"));
    const orders::OrderRecord expected = record(sampleOrders[0]);
    // After "OD:" and an empty line the customer data; right after "Zamówienie:" the summary.
    const qsizetype from = lines.indexOf(QStringLiteral("OD:"));
    // The two skips the "OD:" line itself and the empty line after it; the eight customer lines
    // follow. The summary below starts directly after its heading and so is taken from one line
    // on.
    QCOMPARE(lines.mid(from + 2, expected.customerLines.size()), expected.customerLines);
    const qsizetype summaryFrom = lines.indexOf(QString::fromUtf8("Zamówienie:"));
    QCOMPARE(lines.mid(summaryFrom + 1, expected.summaryLines.size()), expected.summaryLines);
    CHECKED(snapshot(faxWindow, QStringLiteral("history-fax")));

    // Escape closes the fax, and the history stays.
    QApplication::setActiveWindow(faxWindow);
    QTRY_COMPARE(QApplication::activeWindow(), faxWindow);
    QTest::keyClick(fax, Qt::Key_Escape);
    QVERIFY(!faxWindow->isVisible());
    QVERIFY(m_window->isVisible());
}

void TestHistoryWindow::printsThroughThePrintDialog_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("printed") << true;
    QTest::newRow("cancelled") << false;
}

void TestHistoryWindow::printsThroughThePrintDialog()
{
    QFETCH(bool, accepted);
    CHECKED(recordSamples());
    CHECKED(showWindow());
    selectRow(1);
    const QString printed = QDir::current().absoluteFilePath(QStringLiteral("printed.pdf"));
    // The first data row leaves a PDF here. If it stayed, the cancelled row would find it and take
    // it for its own.
    QFile::remove(printed);
    QList<QWidget*> dialogParents;
    // Takes the place of the print dialog. It turns the printer to a PDF file, so that the printed
    // fax can be read back, and returns whether the user accepted.
    printing::setPrintDialog([&](QPrinter& printer, QWidget* parent) {
        dialogParents << parent;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        return accepted;
    });
    // One second of margin, so that the comparison with printedAt does not depend on fractions of
    // a second.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    QTest::mouseClick(control<QPushButton>("drukuj_bt"), Qt::LeftButton);
    CHECKED(settle());

    QCOMPARE(dialogParents, QList<QWidget*>{m_window.get()});
    // One comparison serves both rows: a PDF must be there after accepting and none after
    // cancelling. The order's printedAt follows the same rule.
    QCOMPARE(support::fileBytes(printed).startsWith("%PDF"), accepted);
    const std::optional<orders::OrderRecord> order = m_history->load(m_sampleIds.at(1));
    QVERIFY(order);
    QCOMPARE(order->printedAt.isValid(), accepted);
    if (accepted)
        QVERIFY(order->printedAt >= before && order->printedAt <= QDateTime::currentDateTimeUtc());
    QVERIFY(m_messages->messages().isEmpty());
}

void TestHistoryWindow::mailsThePdf_data()
{
    QTest::addColumn<int>("mailProgramExit");
    QTest::newRow("mail program takes it") << 0;
    QTest::newRow("no mail program found") << 3;
}

// The fax goes as the wizard sends it: the same PDF file, subject and address, and where no mail
// program takes it, the same message; the history keeps the PDF.
void TestHistoryWindow::mailsThePdf()
{
    QFETCH(int, mailProgramExit);
    // Set before the button is pressed, because the mail command is started by that press.
    m_xdgEmail->exitWith(mailProgramExit);
    CHECKED(recordSamples());
    CHECKED(showWindow());
    selectRow(2);
    QTest::mouseClick(control<QPushButton>("wyslij_bt"), Qt::LeftButton);
    CHECKED(settle());

    const QString attachment = QFileInfo(support::lastMailedPdf()).absoluteFilePath();
    // The whole command line is compared, order included. The attachment must be an absolute path,
    // since another program opens the file and need not share the working folder.
    QCOMPARE(m_xdgEmail->arguments(), QStringList({"--utf8", "--subject", QString::fromUtf8("Zamówienie"), "--attach",
                                                   attachment, "zamowienia@example.com"}));
    const QByteArray pdf = support::fileBytes(support::lastMailedPdf());
    QVERIFY(pdf.startsWith("%PDF"));
    const std::optional<orders::OrderRecord> order = m_history->load(m_sampleIds.at(0));
    QVERIFY(order);
    // Holds for both rows: the time and the PDF are expected in the history even when the mail
    // command reports that it found no program.
    QVERIFY(order->mailedAt.isValid());
    QCOMPARE(order->mailedPdf, pdf);
    if (mailProgramExit == 0) {
        // The mail command ends some time after the click, so a wrong message could come late; the
        // pause gives it the chance to show.
        QTest::qWait(100);
        QVERIFY(m_messages->messages().isEmpty());
    } else {
        QTRY_COMPARE(m_messages->texts(), QStringList{support::noMailProgramMessage(attachment)});
    }
}

void TestHistoryWindow::nothingToActOn()
{
    CHECKED(showWindow());
    QCOMPARE(model()->rowCount(), 0);
    for (const char* name : actionButtons)
        QVERIFY2(!control<QPushButton>(name)->isEnabled(), name);
    QVERIFY(control<QPushButton>("zamknij_bt")->isEnabled());
    list()->setFocus(Qt::TabFocusReason);
    // With nothing selected, neither key may open an order, ask a question or show a message.
    keyOnList(Qt::Key_Return);
    keyOnList(Qt::Key_Delete);
    QVERIFY(m_opened.isEmpty());
    QVERIFY(m_messages->questions().isEmpty());
    QVERIFY(m_messages->messages().isEmpty());

    // The first order shows when the window is shown again.
    CHECKED(recordSamples());
    // The orders were recorded past the window, which learns of them by reading the history again
    // when it is shown.
    m_window->showAndRefresh();
    CHECKED(settle());
    QCOMPARE(model()->rowCount(), 4);
    QVERIFY(control<QPushButton>("otworz_bt")->isEnabled());
}

// A history that cannot be opened shows an empty list and says why, once, and nothing else fails.
void TestHistoryWindow::unreadableHistoryIsTold()
{
    const QString folder = m_scratch->filePath(QStringLiteral("folder.sqlite"));
    // A folder stands where the history file should be, so the file cannot be opened, and this
    // works without changing any permissions.
    QVERIFY(QDir().mkpath(folder));
    openHistory(folder);
    CHECKED(showWindow());
    QCOMPARE(model()->rowCount(), 0);
    QCOMPARE(m_messages->texts().size(), 1);
    QVERIFY2(m_messages->texts().first().startsWith(QString::fromUtf8("Nie można odczytać historii zamówień: ")),
             qPrintable(m_messages->texts().first()));
    support::typeKeys(control<QLineEdit>("szukaj_ed"), QStringLiteral("nowak"));
    CHECKED(settle());
    // The search fails for the same reason as the first read, but the user has already been told,
    // so the number of messages stays at one.
    QCOMPARE(m_messages->texts().size(), 1);
}

// The window's first read meets a file that is no database: a new history is built in its place,
// and the user learns where the old file lies.
void TestHistoryWindow::damagedHistoryRebuiltIsTold()
{
    const QString file = m_scratch->filePath(QStringLiteral("uszkodzona.sqlite"));
    QVERIFY(support::writeBytes(file, QByteArray(4096, 'x')));
    openHistory(file);
    CHECKED(showWindow());
    QCOMPARE(model()->rowCount(), 0);
    QCOMPARE(m_messages->texts().size(), 1);
    const QString text = m_messages->texts().constFirst();
    const QString start = QString::fromUtf8("Plik historii zamówień był uszkodzony. Program zbudował nową historię ze "
                                            "wszystkiego, co dało się odczytać: zachowano 0 zamówień. Uszkodzony plik "
                                            "zachowano jako ");
    QVERIFY2(text.startsWith(start) && text.endsWith(QLatin1Char('.')), qPrintable(text));
    // The text consists of the fixed beginning, the path and a full stop; cutting off the first
    // and the last leaves the path.
    const QString movedTo = text.mid(start.size()).chopped(1);
    // The damaged file must have been kept byte for byte under its new name and not replaced by
    // the new history.
    QCOMPARE(support::fileBytes(movedTo), QByteArray(4096, 'x'));
}

// One page of one order's fax is overwritten: that order's row says it cannot be read, the
// others are shown as before; removing it rebuilds the history, and the user is told what was
// saved and what was not.
void TestHistoryWindow::damagedOrderShownAndRebuildTold()
{
    const QString file = m_scratch->filePath(QStringLiteral("historia.sqlite"));
    // recordSamples() is not used because the faxes have to be long. The ids are still collected
    // in the order of the samples, so m_sampleIds[1] is the order with mark 1.
    for (std::size_t number = 0; number < std::size(sampleOrders); ++number) {
        orders::OrderRecord order = record(sampleOrders[number]);
        // Long enough to run over pages of its own, with a mark in the middle of them; bytes that
        // do not compress are stored as they are, the mark too.
        order.faxRtf += support::noise(6000, int(number)) + "FAX-MARK-" + QByteArray::number(qulonglong(number)) + 'y'
                        + support::noise(6000, int(number) + 100);
        const std::optional<std::int64_t> id = m_history->record(order);
        QVERIFY(id);
        m_sampleIds << *id;
    }
    // Everything that has the file open is closed first, so that the orders are in the main file
    // and no connection holds an older state of it when the bytes are changed.
    m_window.reset();
    m_thread.reset();
    m_history.reset();
    QByteArray bytes = support::fileBytes(file);
    const qsizetype mark = bytes.indexOf("FAX-MARK-1y");
    QVERIFY(mark > 0);
    const int page = 4096;
    // Covers the whole page around the mark: a mark at byte 10000 gives page 2, bytes 8192 to
    // 12287. With 6000 bytes of noise on either side of the mark, more than a page, the damage
    // stays within this one fax.
    for (qsizetype at = mark / page * page; at < (mark / page + 1) * page; ++at)
        bytes[at] = char(at % 2 == 0 ? 0xA5 : 0x5A);
    QVERIFY(support::writeBytes(file, bytes));

    openHistory(file);
    CHECKED(showWindow());
    // The list can be read in full, because the damaged page holds fax content that the list does
    // not need. The damage comes to light when the order itself is loaded by the next button.
    QCOMPARE(model()->rowCount(), 4);
    const std::optional<int> damagedRow = model()->rowOf(m_sampleIds[1]);
    QVERIFY(damagedRow);
    selectRow(*damagedRow);
    control<QPushButton>("pokaz_faks_bt")->click();
    CHECKED(settle());
    QCOMPARE(m_messages->texts(), QStringList(QString::fromUtf8("Nie można odczytać zamówienia z historii zamówień: "
                                                                "plik historii jest uszkodzony.")));
    // The row is found by its index again after the failed load, which is what turned its Sent
    // cell into the note that it cannot be read.
    const QModelIndex sent = model()->index(*damagedRow, history_view::HistoryListModel::Sent);
    QCOMPARE(sent.data().toString(), QStringLiteral("nieczytelne"));
    QCOMPARE(sent.data(Qt::ToolTipRole).toString(),
             QString::fromUtf8("Tego zamówienia nie można odczytać: plik historii jest uszkodzony."));
    QCOMPARE(column(2), QStringList({"Anna Przykładowa", "Łucja Żak", "Jan Nowak", "Piotr Zieliński"}));
    QCOMPARE(column(5), QStringList({"e-mail 2024-05-20 08:30", "nieczytelne", "wydruk 2024-03-01 10:00",
                                     "wydruk 2024-06-01 09:00"}));
    CHECKED(snapshot(m_window.get(), QStringLiteral("history-damaged-row")));

    // The rebuild's message in the real box, looked at and answered.
    m_messages->clear();
    m_messages->answerQuestions(true);
    // Messages now go to the real box, while questions are still answered by the capture, as the
    // count of one question below shows.
    platform::setMessagePresenter({});
    QString told;
    // The message box blocks inside its own event loop, so this function has to be waiting before
    // the button is clicked. It reads the text, takes the picture and closes the box.
    QTimer::singleShot(300, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        told = box->text();
        snapshot(box, QStringLiteral("history-rebuilt"));
        box->accept();
    });
    control<QPushButton>("usun_bt")->click();
    CHECKED(settle());
    QCOMPARE(m_messages->questions().size(), 1);
    QVERIFY2(told.startsWith(QString::fromUtf8("Plik historii zamówień był uszkodzony. Program zbudował nową historię "
                                               "ze wszystkiego, co dało się odczytać: zachowano 3 zamówienia. Nie dało "
                                               "się odczytać: 1 zamówienie (nr %1). Uszkodzony plik zachowano jako ")
                                 .arg(m_sampleIds[1])),
             qPrintable(told));
    QCOMPARE(column(2), QStringList({"Anna Przykładowa", "Jan Nowak", "Piotr Zieliński"}));
    // The order that took the removed one's place.
    QCOMPARE(selectedName(), QString::fromUtf8("Jan Nowak"));
}

void TestHistoryWindow::keyboardAndScreenReaders()
{
    CHECKED(recordSamples());
    CHECKED(showWindow());
    auto* field = control<QLineEdit>("szukaj_ed");
    QCOMPARE(QApplication::focusWidget(), field);
    const QList<QLabel*> labels = m_window->findChildren<QLabel*>();
    // The label has to be the field's buddy: that ties the two together for screen readers, which
    // then read "Szukaj:" as the field's name.
    QVERIFY(std::any_of(labels.begin(), labels.end(), [&](const QLabel* label) {
        return label->text() == QLatin1String("Szukaj:") && label->buddy() == field;
    }));

    QStringList order;
    // Thirteen steps go once round the window: twelve other controls, then the search field again.
    // The orders are recorded first because Tab passes over disabled buttons.
    for (int i = 0; i < 13; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order, QStringList({"lista_zamowien", "otworz_bt", "pokaz_faks_bt", "drukuj_bt", "wyslij_bt", "usun_bt",
                                 "usun_dane_bt", "eksportuj_bt", "kopia_bt", "wczytaj_bt", "kosz_bt", "zamknij_bt",
                                 "szukaj_ed"}));

    // The names a screen reader would say. For the buttons they equal the captions; the list has
    // no caption of its own and needs a name given to it.
    const struct {
        const char* control;
        const char* name;
    } named[] = {{"szukaj_ed", "Szukaj:"},
                 {"lista_zamowien", "Zamówienia"},
                 {"otworz_bt", "Otwórz konfigurację"},
                 {"pokaz_faks_bt", "Pokaż faks"},
                 {"drukuj_bt", "Drukuj..."},
                 {"wyslij_bt", "Wyślij e-mailem..."},
                 {"usun_bt", "Usuń"},
                 {"usun_dane_bt", "Usuń dane klienta..."},
                 {"zamknij_bt", "Zamknij"}};
    for (const auto& expected : named) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(control<QWidget>(expected.control));
        QVERIFY2(node, expected.control);
        QCOMPARE(node->text(QAccessible::Name), QString::fromUtf8(expected.name));
    }

    // Enter on a focused button presses it, as everywhere in the program.
    control<QPushButton>("zamknij_bt")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!m_window->isVisible());
    // Escape closes the window too.
    CHECKED(showWindow());
    QTest::keyClick(list(), Qt::Key_Escape);
    QVERIFY(!m_window->isVisible());
}

// A long history is read a page at a time as the list scrolls, every order once, in order.
void TestHistoryWindow::readsPageByPage()
{
    constexpr int orders = 350;
    // The orders lie one hour apart, the highest number newest, so before any removal row r shows
    // "Klient" with the number 349 - r.
    const QDateTime first(QDate(2020, 1, 1), QTime(8, 0));
    for (int i = 0; i < orders; ++i) {
        orders::OrderRecord order = record(sampleOrders[i % 4]);
        order.orderedAt = first.addSecs(qint64(i) * 3600);
        order.customer.name = QStringLiteral("Klient %1").arg(i);
        QVERIFY(m_history->record(order));
    }
    CHECKED(showWindow());
    QVERIFY(model()->rowCount() < orders);
    QVERIFY(model()->canFetchMore(QModelIndex()));
    const int firstPage = model()->rowCount();

    // Scrolling to the end makes the view ask the model for its next page by itself; the loop
    // after it then fetches the remaining pages directly.
    list()->scrollToBottom();
    QTRY_VERIFY(model()->rowCount() > firstPage);
    CHECKED(settle());
    while (model()->canFetchMore(QModelIndex())) {
        model()->fetchMore(QModelIndex());
        // A page arrives some time after fetchMore(), so each one is waited for before the model
        // is asked whether there is more.
        CHECKED(settle());
    }
    QCOMPARE(model()->rowCount(), orders);
    QStringList expected;
    for (int i = orders - 1; i >= 0; --i)
        expected << QStringLiteral("Klient %1").arg(i);
    QCOMPARE(column(2), expected);

    // Removing an order deep in the list keeps the selection at its place and the rest listed:
    // the list is read again from where it shows, not from its top.
    selectRow(250);
    m_messages->answerQuestions(true);
    keyOnList(Qt::Key_Delete);
    CHECKED(settle());
    QCOMPARE(selectedName(), QStringLiteral("Klient 98"));
    QCOMPARE(model()->rowCount(), orders - 1);
    QVERIFY(!column(2).contains(QStringLiteral("Klient 99")));
    // The topmost visible row must still lie deep in the list; a list read again from its
    // beginning would show row 0 there.
    QVERIFY(list()->rowAt(0) > 100);

    // An order selected, then scrolled out of sight above, goes from the list too.
    selectRow(5);
    list()->scrollToBottom();
    keyOnList(Qt::Key_Delete);
    CHECKED(settle());
    QCOMPARE(model()->rowCount(), orders - 2);
    QVERIFY(!column(2).contains(QStringLiteral("Klient 344")));
    QCOMPARE(selectedName(), QStringLiteral("Klient 343"));
}

// What this copy records shows at once; what another copy records, when the window is activated
// and every half minute while it is shown; the search and the selection stay.
void TestHistoryWindow::listStaysCurrent()
{
    CHECKED(recordSamples());
    CHECKED(showWindow());
    auto* field = control<QLineEdit>("szukaj_ed");
    support::typeKeys(field, QStringLiteral("mroźnia"));
    CHECKED(settle());
    QCOMPARE(column(2), QStringList({"Jan Nowak", "Piotr Zieliński"}));
    selectRow(1);

    // Built from a cold-store sample, whose summary contains the typed word, so the new order
    // belongs in the filtered list and appears at its top.
    orders::OrderRecord ours = record(sampleOrders[0]);
    ours.orderedAt = QDateTime(QDate(2024, 7, 1), QTime(10, 0));
    ours.customer.name = QStringLiteral("Ewa Nowa");
    CHECKED(recordAsTheProgram(ours));
    QCOMPARE(column(2), QStringList({"Ewa Nowa", "Jan Nowak", "Piotr Zieliński"}));
    QCOMPARE(selectedName(), QStringLiteral("Piotr Zieliński"));
    QCOMPARE(field->text(), QString::fromUtf8("mroźnia"));

    orders::OrderRecord theirs = ours;
    theirs.orderedAt = QDateTime(QDate(2024, 7, 2), QTime(10, 0));
    theirs.customer.name = QStringLiteral("Olga Inna");
    {
        history::OrderHistory otherCopy(history::SqliteFile{m_scratch->filePath(QStringLiteral("historia.sqlite"))},
                                        pendingFolder());
        QVERIFY(otherCopy.record(theirs));
    }
    // The other connection has not told this window anything, and no events have been handled
    // since, so the list still has three rows.
    QCOMPARE(column(2).size(), 3);
    // Sent by hand, as switching to another window and back cannot be relied on in a test.
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(m_window.get(), &activation);
    CHECKED(settle());
    QCOMPARE(column(2), QStringList({"Olga Inna", "Ewa Nowa", "Jan Nowak", "Piotr Zieliński"}));
    QCOMPARE(selectedName(), QStringLiteral("Piotr Zieliński"));

    // Looks for the refresh timer instead of waiting half a minute for it. The search pause has
    // ended in settle() by now, so its timer does not count; after hide() none may be left
    // running.
    const auto refreshing = [this] {
        const QList<QTimer*> timers = m_window->findChildren<QTimer*>();
        return std::any_of(timers.cbegin(), timers.cend(),
                           [](const QTimer* timer) { return timer->isActive() && timer->interval() <= 30000; });
    };
    QVERIFY(refreshing());
    m_window->hide();
    QVERIFY(!refreshing());
}

// The list is read again while "Usunąć…?" is asked (its timer, or the window activated), and
// another copy has meanwhile removed every order: the answer removes the order asked about and
// nothing else, and nothing breaks.
void TestHistoryWindow::listReadAgainWhileRemovalIsAsked()
{
    CHECKED(recordSamples());
    CHECKED(showWindow());
    selectRow(1);
    m_messages->answerQuestions(true);
    // Runs while the question is open. By the time the answer is given, the row that was selected
    // no longer exists, so the window must have kept the order itself and not its row number.
    m_messages->whileAsking([this] {
        history::OrderHistory otherCopy(history::SqliteFile{m_scratch->filePath(QStringLiteral("historia.sqlite"))},
                                        pendingFolder());
        for (const std::int64_t id : std::as_const(m_sampleIds))
            QVERIFY(otherCopy.remove(id, {}));
        QEvent activation(QEvent::WindowActivate);
        QApplication::sendEvent(m_window.get(), &activation);
        CHECKED(settle());
        QCOMPARE(model()->rowCount(), 0);
    });
    QTest::mouseClick(control<QPushButton>("usun_bt"), Qt::LeftButton);
    CHECKED(settle());
    QCOMPARE(m_messages->questions().size(), 1);
    QVERIFY2(m_messages->questions().first().text.contains(QString::fromUtf8("Łucja Żak"))
                 || m_messages->questions().first().text.contains(QString::fromUtf8("Klimat Żak")),
             qPrintable(m_messages->questions().first().text));
    QCOMPARE(model()->rowCount(), 0);
    // The order was already in the bin when the answer came, and removing it again must not be
    // reported as a problem.
    QVERIFY(m_messages->messages().isEmpty());
}

// A search or a page that cannot be read says why above the list and keeps the rows shown; the
// next read that succeeds takes the line away.
void TestHistoryWindow::readFailureIsSaidAndRowsKept()
{
    CHECKED(recordSamples());
    CHECKED(showWindow());
    auto* line = control<QLabel>("blad_lab");
    QVERIFY(line->isHidden());
    const QStringList shown = column(2);
    {
        // Opens the file past the history classes and renames the two tables that the search
        // reads. The plain list does not need them, so a search fails while listing everything
        // still works.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(m_scratch->filePath(QStringLiteral("historia.sqlite")));
        QVERIFY(other.open());
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("ALTER TABLE search_words RENAME TO words_away")));
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("ALTER TABLE word_postings RENAME TO postings_away")));
    }
    // Comes after the block on purpose: Qt wants all objects that use a connection to be gone
    // before it is removed by name.
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    auto* field = control<QLineEdit>("szukaj_ed");
    support::typeKeys(field, QStringLiteral("nowak"));
    QTRY_VERIFY(!line->isHidden());
    QVERIFY2(line->text().startsWith(QString::fromUtf8("Nie można odczytać historii zamówień: ")),
             qPrintable(line->text()));
    // The failed search must not have emptied or changed the list, and the selection stays, so the
    // buttons still have their order.
    QCOMPARE(column(2), shown);
    QVERIFY(list()->selectionModel()->hasSelection());
    CHECKED(snapshot(m_window.get(), QStringLiteral("history-read-problem")));

    field->clear();
    // An empty field asks for the plain list, which can still be read, and that success has to
    // hide the line again.
    QTRY_VERIFY(line->isHidden());
    QCOMPARE(column(2), shown);
}

void TestHistoryWindow::rebuiltFaxIsTheFaxSaved_data()
{
    QTest::addColumn<bool>("polishCustomer");
    QTest::newRow("sample customer") << false;
    QTest::newRow("Polish letters, long address") << true;
}

// The fax of an order that the wizard recorded, rebuilt from what the history keeps, saves as
// the very bytes that the wizard saved, and shows as the wizard showed it.
void TestHistoryWindow::rebuiltFaxIsTheFaxSaved()
{
    QFETCH(bool, polishCustomer);
    support::WizardDriver driver;
    QVERIFY(driver.start());
    // Gives the wizard this test's history, so that the order it records lands in the file that
    // the window and m_history read.
    QVERIFY(driver.reset(m_thread.get()));
    const QStringList summary{"", summaryLine("Przeznaczenie agregatu:", "Mroźnia lub chłodnia"),
                              summaryLine("Moc elektryczna kompresora:", "4,0 kW 8 A"), " ",
                              QString::fromUtf8(" Cena orientacyjna (netto): 3673,35 zł")};
    QVERIFY(driver.order(summary));
    driver.click("dalej_bt");
    driver.fillInCustomer();
    if (polishCustomer) {
        driver.field<QLineEdit>("nazwisko")->setText(QString::fromUtf8("Łucja Żółkiewska-Ćwik"));
        // The empty line in the middle and the line break at the end are there to show that the
        // address is kept exactly; the emptied fax number tests a line without a value.
        driver.field<QPlainTextEdit>("adres")->setPlainText(QString::fromUtf8("ul. Źródlana 5\n\n90-001 Łódź\n"));
        driver.field<QLineEdit>("faks")->clear();
    }
    driver.click("dalej_bt");
    driver.click("dalej_bt");
    QCOMPARE(int(driver.wizard()->wizardStep()), 3);
    // Taken before finish(), while the wizard still shows its fax, to be compared with the
    // window's fax at the end.
    const QStringList wizardFax = driver.field<platform::RichEdit>("zamowienie")->lines();
    QVERIFY(driver.finish());
    QVERIFY(support::historyAnswered(*m_thread));

    const std::vector<history::OrderListRow> recorded = m_history->listPage({}, {}, 10);
    QCOMPARE(recorded.size(), std::size_t(1));
    const std::optional<orders::OrderRecord> stored = m_history->load(recorded.front().id);
    QVERIFY(stored);
    // The history must hold the same bytes that the wizard saved to its file. The next check saves
    // the rebuilt fax and compares it with them too, so a lost font, tab or escape would show.
    QCOMPARE(stored->faxRtf, support::fileBytes(support::faxFile));
    platform::RichEdit rebuilt;
    history_view::buildStoredFax(rebuilt, *stored);
    rebuilt.saveToFile(QStringLiteral("rebuilt.rtf"));
    QCOMPARE(support::fileBytes(QStringLiteral("rebuilt.rtf")), stored->faxRtf);

    CHECKED(showWindow());
    QTest::mouseClick(control<QPushButton>("pokaz_faks_bt"), Qt::LeftButton);
    CHECKED(settle());
    QCOMPARE(m_window->findChild<platform::RichEdit*>(QStringLiteral("faks"))->lines(), wizardFax);

    // A fax saved when the maker's address was another shows that address, as it went out, and
    // saves as its own bytes: it is read back, not built again with today's recipient.
    orders::OrderRecord earlier = *stored;
    // Makes sure that the street is in the RTF in just this form, \'9f being the escape for ź in
    // the Windows-1250 code page. If it were not, the replacement below would change nothing.
    QVERIFY(earlier.faxRtf.contains("ul. Mro\\'9fna 7"));
    earlier.faxRtf.replace("ul. Mro\\'9fna 7", "ul. Lodowa 3");
    platform::RichEdit readBack;
    history_view::buildStoredFax(readBack, earlier);
    QVERIFY(readBack.lines().contains(QStringLiteral("ul. Lodowa 3")));
    QVERIFY(!readBack.lines().contains(QString::fromUtf8("ul. Mroźna 7")));
    readBack.saveToFile(QStringLiteral("read-back.rtf"));
    // Saving must return the changed bytes exactly; a fax built anew from the order's lines would
    // contain the present street again.
    QCOMPARE(support::fileBytes(QStringLiteral("read-back.rtf")), earlier.faxRtf);
}

// Supplies main() with an application object for the widgets. The .moc file after it is needed
// because a class with Q_OBJECT is defined in a source file, not in a header.
QTEST_MAIN(TestHistoryWindow)
#include "test_history_window.moc"
