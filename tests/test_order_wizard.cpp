// The order wizard: its window and pages, the working files byte for byte, activation within
// the program, the customer fields' input and the failures of the working files.
#include "order/zamow_form.h"
#include "platform/rich_edit.h"
#include "support/checked.h"
#include "support/file_bytes.h"
#include "support/message_capture.h"
#include "support/typing.h"
#include "support/wizard_driver.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>
#include <unistd.h>

using order::Tzamow_form;

namespace {

const QString summaryFile = QStringLiteral("temp/zamowienie.dat");
const QString customerFile = QStringLiteral("temp/dane.dat");

// Expected state of a page; printShown -1 where the fax decides it.
struct Page {
    int step;
    bool textShown;
    bool panelShown;
    bool backEnabled;
    bool nextEnabled;
    int printShown;
};

constexpr Page page0{0, true, false, false, true, 0};
constexpr Page page1{1, false, true, true, true, 0};
constexpr Page page2{2, true, false, true, true, 0};
constexpr Page page3{3, true, false, true, false, -1};

} // namespace

class TestOrderWizard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowAndControls();
    void pagesForward();
    void pagesBackFromTheFax();
    void workingFileBytes_data();
    void workingFileBytes();
    void fieldsKeptAndOneSummaryPerOrder();
    void activationWithinTheProgram();
    void customerFieldsKeepOnlyWindows1250();
    void summaryFileCannotBeWritten();
    void customerFileCannotBeReplaced_data();
    void customerFileCannotBeReplaced();
    void missingFileOnWstecz_data();
    void missingFileOnWstecz();
    void keyboardThroughThePages();
    void faxFailureOffersNeitherPrintNorMail_data();
    void faxFailureOffersNeitherPrintNorMail();

private:
    [[nodiscard]] bool turnToConfigurationWindow();
    void click(const char* button) { m_driver.click(button); }
    void verifyPage(const Page& page);
    void verifyStillWorks();
    QStringList shownLines() const;
    QList<int> indents() const;
    QString focused() const;
    void press(Qt::Key key);
    void tabTo(const char* control);
    void toFaxByKeyboard();
    template <typename Field>
    Field* field(const char* name) const
    {
        return m_driver.field<Field>(name);
    }

    support::WizardDriver m_driver;
    support::MessageCapture m_messages;
};

void TestOrderWizard::initTestCase()
{
    QVERIFY(m_driver.start());
}

void TestOrderWizard::init()
{
    m_messages.clear();
    QVERIFY(m_driver.reset());
}

void TestOrderWizard::cleanup()
{
    QVERIFY(m_driver.finish());
}

bool TestOrderWizard::turnToConfigurationWindow()
{
    return m_driver.turnToOtherWindow() && !m_driver.wizard()->isVisible();
}

void TestOrderWizard::verifyPage(const Page& page)
{
    QCOMPARE(int(m_driver.wizard()->wizardStep()), page.step);
    QCOMPARE(field<QWidget>("zamowienie")->isVisible(), page.textShown);
    QCOMPARE(field<QWidget>("dane1")->isVisible(), page.panelShown);
    QCOMPARE(field<QPushButton>("wstecz_bt")->isEnabled(), page.backEnabled);
    QCOMPARE(field<QPushButton>("dalej_bt")->isEnabled(), page.nextEnabled);
    if (page.printShown >= 0)
        QCOMPARE(field<QPushButton>("drukuj_bt")->isVisible(), bool(page.printShown));
    QCOMPARE(field<QPushButton>("wyslij_bt")->isVisible(), field<QPushButton>("drukuj_bt")->isVisible());
}

QStringList TestOrderWizard::shownLines() const
{
    return field<platform::RichEdit>("zamowienie")->lines();
}

// The indent of every paragraph, the empty one at the end included.
QList<int> TestOrderWizard::indents() const
{
    QList<int> result;
    const QTextDocument* document = field<platform::RichEdit>("zamowienie")->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        result << platform::RichEdit::paragraphIndent(block.blockFormat());
    return result;
}

// After a failure the next order starts cleanly at page 0 and writes its summary.
void TestOrderWizard::verifyStillWorks()
{
    const qsizetype messagesBefore = m_messages.messages().size();
    QVERIFY(turnToConfigurationWindow());
    QVERIFY(m_driver.order({QStringLiteral("ponownie")}));
    CHECKED(verifyPage(page0));
    QCOMPARE(support::fileBytes(summaryFile), QByteArray("ponownie\r\n\r\n"));
    click("dalej_bt");
    CHECKED(verifyPage(page1));
    QCOMPARE(m_messages.messages().size(), messagesBefore);
}

void TestOrderWizard::windowAndControls()
{
    Tzamow_form& w = *m_driver.wizard();
    QCOMPARE(w.objectName(), QStringLiteral("zamow_form"));
    QCOMPARE(w.windowTitle(), QString::fromUtf8("Zamówienie"));
    QCOMPARE(w.size(), QSize(555, 295));
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!w.windowIcon().pixmap(32).isNull());
    QVERIFY(!w.isVisible());

    const auto* text = field<platform::RichEdit>("zamowienie");
    QCOMPARE(text->geometry(), QRect(0, 0, 555, 257));
    QVERIFY(text->isReadOnly());
    QVERIFY(text->font().fixedPitch());
    QCOMPARE(text->font().pointSize(), 8);
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(text->palette().color(QPalette::Base), text->palette().color(QPalette::ToolTipBase));
    QCOMPARE(text->lines(), QStringList{QString()});
    QCOMPARE(field<QWidget>("temp")->isHidden(), true);

    QCOMPARE(field<QWidget>("dane1")->geometry(), QRect(64, 0, 329, 249));
    QVERIFY(field<QWidget>("dane1")->isHidden());
    const struct {
        const char* name;
        QRect geometry;
        bool enabled;
        bool hidden;
        const char* caption;
    } buttons[] = {
        {"dalej_bt", {392, 264, 75, 25}, true, false, "Dalej"},
        {"zamknij_bt", {232, 264, 75, 25}, true, false, "Zamknij"},
        {"wstecz_bt", {312, 264, 75, 25}, false, false, "Wstecz"},
        {"drukuj_bt", {472, 264, 75, 25}, true, true, "Drukuj..."},
        {"wyslij_bt", {127, 264, 100, 25}, true, true, "Wyślij e-mailem..."},
    };
    for (const auto& b : buttons) {
        const QPushButton* button = field<QPushButton>(b.name);
        QVERIFY2(button, b.name);
        QCOMPARE(button->geometry(), b.geometry);
        QCOMPARE(button->isEnabled(), b.enabled);
        QCOMPARE(button->isHidden(), b.hidden);
        QCOMPARE(button->text(), QString::fromUtf8(b.caption));
        // The whole caption shows in the window font.
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect captionRoom = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= captionRoom.width(), b.name);
    }

    const struct {
        const char* name;
        int row;
        const char* text;
    } lineFields[] = {
        {"nazwisko", 8, "Anna Przykładowa"}, {"firma", 32, "Twoja firma"},
        {"nip", 56, "000-00-00-000"},        {"telefon", 152, "(0-00) 00 00 000"},
        {"faks", 176, "(0-00) 00 00 000"},   {"mail", 200, "anna.przykladowa@example.com"},
    };
    for (const auto& f : lineFields) {
        const QLineEdit* edit = field<QLineEdit>(f.name);
        QVERIFY2(edit, f.name);
        QCOMPARE(edit->geometry(), QRect(136, f.row, 177, 21));
        QCOMPARE(edit->text(), QString::fromUtf8(f.text));
    }
    const auto* address = field<QPlainTextEdit>("adres");
    QCOMPARE(address->geometry(), QRect(136, 80, 177, 65));
    QCOMPARE(address->toPlainText(), QStringLiteral("ul. xxx\nxx-xxx miasto\nwoj. xxx"));

    QVERIFY(m_driver.order({QStringLiteral("x")}));
    click("dalej_bt");
    field<QLineEdit>("nazwisko")->setFocus();
    QStringList focusOrder;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        focusOrder << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(focusOrder, (QStringList{"firma", "adres", "telefon", "faks", "mail", "nip"}));
}

void TestOrderWizard::pagesForward()
{
    // Longer than the text area, which shows it from its first line.
    QStringList summary{"", QString::fromUtf8("Przeznaczenie agregatu:                 Chiller")};
    for (int i = 0; i < 20; ++i)
        summary << QStringLiteral("Wiersz %1").arg(i);
    summary << " " << QString::fromUtf8(" Cena orientacyjna (netto): 3623,35 zł");
    QVERIFY(m_driver.order(summary));
    CHECKED(verifyPage(page0));
    QCOMPARE(shownLines(), summary + QStringList{""});
    QCOMPARE(field<QTextEdit>("zamowienie")->verticalScrollBar()->value(), 0);
    // The summary at 25 points; activation's empty line and the end at 5 points.
    QCOMPARE(indents(), QList<int>(summary.size(), 25) + QList<int>({5, 5}));
    const QFont defaultFont = field<platform::RichEdit>("zamowienie")->document()->defaultFont();
    QCOMPARE(defaultFont.pointSize(), 8);
    QVERIFY(!defaultFont.bold());
    QVERIFY(m_driver.wizard()->grab().save("page0.png"));

    click("dalej_bt");
    CHECKED(verifyPage(page1));
    QVERIFY(m_driver.wizard()->grab().save("page1.png"));

    click("dalej_bt");
    CHECKED(verifyPage(page2));
    const QStringList customerData{QString::fromUtf8("Anna Przykładowa"),
                                   "Twoja firma",
                                   "NIP: 000-00-00-000",
                                   "ul. xxx",
                                   "xx-xxx miasto",
                                   "woj. xxx",
                                   "Tel :(0-00) 00 00 000",
                                   "Fax :(0-00) 00 00 000",
                                   "e-mail: anna.przykladowa@example.com"};
    QCOMPARE(shownLines(), customerData);
    QVERIFY(m_driver.wizard()->grab().save("page2.png"));

    click("dalej_bt");
    CHECKED(verifyPage(page3));

    // Back from the customer data to the panel, and on to the summary read back from its file.
    click("wstecz_bt");
    CHECKED(verifyPage(page2));
    QCOMPARE(shownLines(), customerData);
    click("wstecz_bt");
    CHECKED(verifyPage(page1));
    click("wstecz_bt");
    CHECKED(verifyPage(page0));
    QCOMPARE(shownLines(), summary + QStringList{""});
    QCOMPARE(indents(), QList<int>(summary.size() + 2, 25));
    QVERIFY(m_messages.messages().isEmpty());
}

void TestOrderWizard::pagesBackFromTheFax()
{
    QVERIFY(m_driver.order({QStringLiteral("x")}));
    click("dalej_bt");
    click("dalej_bt");
    click("dalej_bt");
    CHECKED(verifyPage(page3));
    // The customer data come back from the file, not from the fields.
    QVERIFY(support::writeBytes(customerFile, "z pliku\r\n\r\n"));
    field<QLineEdit>("nazwisko")->setText(QStringLiteral("inna"));
    // As the finished fax leaves it.
    field<QPushButton>("drukuj_bt")->show();
    click("wstecz_bt");
    CHECKED(verifyPage(page2));
    QVERIFY(!field<QWidget>("drukuj_bt")->isVisible());
    QCOMPARE(shownLines(), (QStringList{"z pliku", ""}));
    click("dalej_bt");
    CHECKED(verifyPage(page3));
    QVERIFY(m_messages.messages().isEmpty());
}

void TestOrderWizard::workingFileBytes_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QByteArray>("addressBytes");

    // clang-format off
    QTest::newRow("three address lines")
        << QString::fromUtf8("ul. Różana 5\n90-001 Łódź\nwoj. łódzkie")
        << QByteArray("ul. R\xF3\xBF" "ana 5\r\n90-001 \xA3\xF3" "d\x9F\r\nwoj. \xB3\xF3" "dzkie\r\n");
    QTest::newRow("address ending in a line break")
        << QString::fromUtf8("ul. Różana 5\n90-001 Łódź\nwoj. łódzkie\n")
        << QByteArray("ul. R\xF3\xBF" "ana 5\r\n90-001 \xA3\xF3" "d\x9F\r\nwoj. \xB3\xF3" "dzkie\r\n\r\n");
    // clang-format on
}

void TestOrderWizard::workingFileBytes()
{
    QFETCH(QString, address);
    QFETCH(QByteArray, addressBytes);

    QVERIFY(m_driver.order({"", QString::fromUtf8("Mroźnia lub chłodnia"), QString::fromUtf8(" Cena: 12,5 zł")}));
    // clang-format off
    QCOMPARE(support::fileBytes(summaryFile),
             QByteArray("\r\nMro\x9F" "nia lub ch\xB3" "odnia\r\n Cena: 12,5 z\xB3\r\n\r\n"));
    // clang-format on

    click("dalej_bt");
    field<QLineEdit>("nazwisko")->setText(QString::fromUtf8("Łucja Żak"));
    field<QLineEdit>("firma")->clear();
    field<QLineEdit>("nip")->setText(QStringLiteral("123-45-67-890"));
    field<QPlainTextEdit>("adres")->setPlainText(address);
    field<QLineEdit>("telefon")->setText(QStringLiteral("(0-42) 123 45 67"));
    field<QLineEdit>("faks")->clear();
    field<QLineEdit>("mail")->setText(QStringLiteral("biuro@example.com"));
    click("dalej_bt");

    // clang-format off
    const QByteArray expected = QByteArray("\xA3ucja \xAF" "ak\r\n"
                                           "\r\n"
                                           "NIP: 123-45-67-890\r\n")
        + addressBytes
        + QByteArray("Tel :(0-42) 123 45 67\r\n"
                     "Fax :\r\n"
                     "e-mail: biuro@example.com\r\n");
    QCOMPARE(support::fileBytes(customerFile), expected);
    // clang-format on
    QVERIFY(m_messages.messages().isEmpty());
}

void TestOrderWizard::fieldsKeptAndOneSummaryPerOrder()
{
    QVERIFY(m_driver.order({"pierwsze"}));
    click("dalej_bt");
    auto* company = field<QLineEdit>("firma");
    company->clear();
    support::typeKeys(company, QString::fromUtf8("Zakład Ćma"));
    click("dalej_bt");
    CHECKED(verifyPage(page2));

    QVERIFY(turnToConfigurationWindow());
    QVERIFY(m_driver.order({"drugie", "zamówienie"}));
    CHECKED(verifyPage(page0));
    QCOMPARE(shownLines(), (QStringList{"drugie", QString::fromUtf8("zamówienie"), ""}));
    QCOMPARE(support::fileBytes(summaryFile), QByteArray("drugie\r\nzam\xF3wienie\r\n\r\n"));

    click("dalej_bt");
    QCOMPARE(company->text(), QString::fromUtf8("Zakład Ćma"));
    click("dalej_bt");
    QCOMPARE(shownLines().at(1), QString::fromUtf8("Zakład Ćma"));
    // clang-format off
    QVERIFY(support::fileBytes(customerFile).contains("Zak\xB3" "ad \xC6" "ma\r\n"));
    // clang-format on
}

void TestOrderWizard::activationWithinTheProgram()
{
    QVERIFY(m_driver.order({"x"}));
    click("dalej_bt");
    CHECKED(verifyPage(page1));
    QVERIFY(QFile::remove(summaryFile));

    // Another program and back: no deactivation, no activation.
    QApplication::setActiveWindow(nullptr);
    QVERIFY(m_driver.wizard()->isVisible());
    QApplication::setActiveWindow(m_driver.wizard());
    QVERIFY(QTest::qWaitForWindowActive(m_driver.wizard()));
    CHECKED(verifyPage(page1));

    // A modal dialog of the wizard, as the print dialog is, and back.
    QDialog dialog(m_driver.wizard());
    dialog.setModal(true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QVERIFY(m_driver.wizard()->isVisible());
    dialog.hide();
    m_driver.wizard()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_driver.wizard()));
    CHECKED(verifyPage(page1));
    QVERIFY(!QFile::exists(summaryFile));

    // Another window of the program hides it; the page stays for the record.
    QVERIFY(turnToConfigurationWindow());
    QCOMPARE(int(m_driver.wizard()->wizardStep()), 1);

    QVERIFY(m_driver.order({"y"}));
    CHECKED(verifyPage(page0));
    click("zamknij_bt");
    QVERIFY(!m_driver.wizard()->isVisible());
}

void TestOrderWizard::customerFieldsKeepOnlyWindows1250()
{
    QVERIFY(m_driver.order({"x"}));
    click("dalej_bt");

    auto* name = field<QLineEdit>("nazwisko");
    name->clear();
    support::typeKeys(name, QString::fromUtf8("Żółw ж€"));
    QCOMPARE(name->text(), QString::fromUtf8("Żółw €"));
    QApplication::clipboard()->setText(QString::fromUtf8("Łódź\nЖ🙂Kraków"));
    name->clear();
    name->paste();
    QCOMPARE(name->text(), QString::fromUtf8("Łódź Kraków"));
    // A broken clipboard text with a lone surrogate: the surrogate goes, the line break still
    // becomes a blank.
    QApplication::clipboard()->setText(QString::fromUtf8("Łódź\n") + QChar(0xD800) + QStringLiteral("Kraków"));
    name->clear();
    name->paste();
    QCOMPARE(name->text(), QString::fromUtf8("Łódź Kraków"));

    auto* address = field<QPlainTextEdit>("adres");
    address->clear();
    support::typeKeys(address, QString::fromUtf8("ul. Ж"));
    address->paste();
    QCOMPARE(address->toPlainText(), QString::fromUtf8("ul. Łódź\nKraków"));
}

void TestOrderWizard::summaryFileCannotBeWritten()
{
    QVERIFY(m_driver.order({"pierwsze"}));
    click("dalej_bt");
    click("dalej_bt");
    CHECKED(verifyPage(page2));
    QVERIFY(turnToConfigurationWindow());
    const QByteArray customerBytes = support::fileBytes(customerFile);
    support::removeWorkingFolder();

    QVERIFY(m_driver.order({"drugie"}));
    QCOMPARE(m_messages.messages().size(), 1);
    QCOMPARE(m_messages.messages().at(0).text, QStringLiteral("Cannot create file temp/zamowienie.dat"));
    QCOMPARE(m_messages.messages().at(0).parent, m_driver.wizard());
    // The summary is shown; page and buttons stay as they were.
    QCOMPARE(shownLines(), (QStringList{"drugie", ""}));
    QVERIFY(field<QWidget>("zamowienie")->isVisible());
    CHECKED(verifyPage(page2));
    QVERIFY(!QDir(QStringLiteral("temp")).exists());

    QVERIFY(QDir().mkdir(QStringLiteral("temp")));
    QVERIFY(support::writeBytes(customerFile, customerBytes));
    CHECKED(verifyStillWorks());
    QCOMPARE(support::fileBytes(customerFile), customerBytes);
}

void TestOrderWizard::customerFileCannotBeReplaced_data()
{
    QTest::addColumn<bool>("folderInPlace");
    QTest::newRow("read-only file") << false;
    QTest::newRow("a folder in its place") << true;
}

void TestOrderWizard::customerFileCannotBeReplaced()
{
    QFETCH(bool, folderInPlace);

    const QByteArray earlier("wcze\x9Cniej\r\n");
    if (folderInPlace) {
        QVERIFY(QDir().mkdir(customerFile));
    } else {
        QVERIFY(support::writeBytes(customerFile, earlier));
        QVERIFY(QFile::setPermissions(customerFile, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        if (::access(QFile::encodeName(customerFile).constData(), W_OK) == 0)
            QSKIP("this user may write read-only files");
    }

    QVERIFY(m_driver.order({"zamowienie"}));
    const QByteArray summaryBytes = support::fileBytes(summaryFile);
    click("dalej_bt");
    click("dalej_bt");
    QCOMPARE(m_messages.messages().size(), 1);
    QCOMPARE(m_messages.messages().at(0).text, QStringLiteral("Cannot create file temp/dane.dat"));
    CHECKED(verifyPage(page2));
    QCOMPARE(shownLines().first(), QString::fromUtf8("Anna Przykładowa"));
    QCOMPARE(support::fileBytes(summaryFile), summaryBytes);
    if (folderInPlace)
        QVERIFY(QFileInfo(customerFile).isDir());
    else
        QCOMPARE(support::fileBytes(customerFile), earlier);

    CHECKED(verifyStillWorks());
}

void TestOrderWizard::missingFileOnWstecz_data()
{
    QTest::addColumn<int>("dalejClicks");
    QTest::addColumn<QString>("missingFile");
    QTest::addColumn<QString>("keptFile");

    QTest::newRow("back to the summary") << 1 << summaryFile << customerFile;
    QTest::newRow("back from the fax") << 3 << customerFile << summaryFile;
}

void TestOrderWizard::missingFileOnWstecz()
{
    QFETCH(int, dalejClicks);
    QFETCH(QString, missingFile);
    QFETCH(QString, keptFile);

    QVERIFY(support::writeBytes(customerFile, "dane\r\n"));
    QVERIFY(m_driver.order({"zamowienie"}));
    for (int i = 0; i < dalejClicks; ++i)
        click("dalej_bt");
    const QByteArray keptBytes = support::fileBytes(keptFile);
    QVERIFY(QFile::remove(missingFile));
    const bool fromTheFax = dalejClicks == 3;
    auto* print = field<QPushButton>("drukuj_bt");
    // As the finished fax leaves it.
    print->setVisible(fromTheFax);

    click("wstecz_bt");
    QCOMPARE(m_messages.messages().size(), 1);
    QCOMPARE(m_messages.messages().at(0).text, QStringLiteral("Cannot open file ") + missingFile);
    QCOMPARE(int(m_driver.wizard()->wizardStep()), dalejClicks - 1);
    QCOMPARE(shownLines(), QStringList());
    // The steps after the failed read are skipped: on the way to the summary the panel stays
    // and "Wstecz" stays enabled; on the way back from the fax "Drukuj..." stays and "Dalej"
    // stays disabled.
    QCOMPARE(field<QWidget>("dane1")->isVisible(), !fromTheFax);
    QCOMPARE(field<QWidget>("zamowienie")->isVisible(), fromTheFax);
    QVERIFY(field<QPushButton>("wstecz_bt")->isEnabled());
    QCOMPARE(field<QPushButton>("dalej_bt")->isEnabled(), !fromTheFax);
    QCOMPARE(print->isVisible(), fromTheFax);
    QCOMPARE(field<QPushButton>("wyslij_bt")->isVisible(), fromTheFax);
    QCOMPARE(support::fileBytes(keptFile), keptBytes);

    CHECKED(verifyStillWorks());
}

QString TestOrderWizard::focused() const
{
    const QWidget* widget = QApplication::focusWidget();
    return widget ? widget->objectName() : QString();
}

// The key goes to whatever has the focus, as the keyboard's keys do.
void TestOrderWizard::press(Qt::Key key)
{
    QWidget* widget = QApplication::focusWidget();
    QVERIFY(widget);
    QTest::keyClick(widget, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
}

void TestOrderWizard::tabTo(const char* control)
{
    for (int tabs = 0; tabs < 20 && focused() != QLatin1String(control); ++tabs)
        CHECKED(press(Qt::Key_Tab));
    QCOMPARE(focused(), QString::fromLatin1(control));
}

// From the summary to the fax as a keyboard user goes: Enter, Tab past the customer fields, Enter.
void TestOrderWizard::toFaxByKeyboard()
{
    CHECKED(press(Qt::Key_Return));
    CHECKED(tabTo("dalej_bt"));
    CHECKED(press(Qt::Key_Return));
    CHECKED(press(Qt::Key_Return));
}

// An order by keyboard alone: Return and keypad Enter press the focused button, and after
// every page change the focus is on what comes next; the customer data keeps one indent.
void TestOrderWizard::keyboardThroughThePages()
{
    QVERIFY(m_driver.order({QStringLiteral("x")}));
    QCOMPARE(focused(), QStringLiteral("dalej_bt"));
    CHECKED(press(Qt::Key_Return));
    CHECKED(verifyPage(page1));
    QCOMPARE(focused(), QStringLiteral("nazwisko"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" Nowak"));
    QCOMPARE(field<QLineEdit>("nazwisko")->text(), QString::fromUtf8("Anna Przykładowa Nowak"));
    CHECKED(tabTo("dalej_bt"));
    CHECKED(press(Qt::Key_Enter));
    CHECKED(verifyPage(page2));
    QCOMPARE(focused(), QStringLiteral("dalej_bt"));
    const QList<int> forwardIndents = indents();
    QCOMPARE(forwardIndents, QList<int>(forwardIndents.size(), 25));
    CHECKED(press(Qt::Key_Return));
    CHECKED(verifyPage(page3));
    QVERIFY(field<QPushButton>("drukuj_bt")->isVisible());
    QCOMPARE(focused(), QStringLiteral("drukuj_bt"));

    const struct {
        Page page;
        const char* focus;
    } back[] = {{page2, "dalej_bt"}, {page1, "nazwisko"}, {page0, "dalej_bt"}};
    for (const auto& step : back) {
        click("wstecz_bt");
        CHECKED(verifyPage(step.page));
        QCOMPARE(focused(), QString::fromLatin1(step.focus));
        if (step.page.step == 2)
            QCOMPARE(indents(), forwardIndents);
    }

    // The next order starts on "Dalej", also after closing on the fax page.
    CHECKED(toFaxByKeyboard());
    CHECKED(verifyPage(page3));
    CHECKED(tabTo("zamknij_bt"));
    CHECKED(press(Qt::Key_Return));
    QVERIFY(!m_driver.wizard()->isVisible());
    QVERIFY(m_driver.order({QStringLiteral("y")}));
    CHECKED(verifyPage(page0));
    QCOMPARE(focused(), QStringLiteral("dalej_bt"));
    QVERIFY(m_messages.messages().isEmpty());
}

// Where the fax cannot be built or saved there is nothing to print or send: neither button
// shows, and the focus goes back, not to "Zamknij".
void TestOrderWizard::faxFailureOffersNeitherPrintNorMail_data()
{
    QTest::addColumn<QString>("brokenFile");
    QTest::addColumn<QString>("message");
    QTest::newRow("customer data missing") << customerFile << QStringLiteral("Cannot open file temp/dane.dat");
    QTest::newRow("summary missing") << summaryFile << QStringLiteral("Cannot open file temp/zamowienie.dat");
    QTest::newRow("fax cannot be saved") << QStringLiteral("temp/gotowe_zamowienie.rtf")
                                         << QStringLiteral("Cannot create file temp/gotowe_zamowienie.rtf");
}

void TestOrderWizard::faxFailureOffersNeitherPrintNorMail()
{
    QFETCH(QString, brokenFile);
    QFETCH(QString, message);
    QVERIFY(m_driver.order({QStringLiteral("x")}));
    CHECKED(press(Qt::Key_Return));
    CHECKED(tabTo("dalej_bt"));
    CHECKED(press(Qt::Key_Return));
    CHECKED(verifyPage(page2));
    if (QFile::exists(brokenFile))
        QVERIFY(QFile::remove(brokenFile));
    else
        QVERIFY(QDir().mkdir(brokenFile));
    CHECKED(press(Qt::Key_Return));
    CHECKED(verifyPage(page3));
    QCOMPARE(m_messages.texts(), QStringList{message});
    QVERIFY(field<QPushButton>("drukuj_bt")->isHidden());
    QVERIFY(field<QPushButton>("wyslij_bt")->isHidden());
    QCOMPARE(focused(), QStringLiteral("wstecz_bt"));
}

QTEST_MAIN(TestOrderWizard)
#include "test_order_wizard.moc"
