// The order wizard: its window and pages, the working files byte for byte, activation within
// the program, the customer fields' input, what the customer data need before they go, and the
// failures of the working files.
#include "platform/controls/rich_edit.h"
#include "support/checked.h"
#include "support/file_bytes.h"
#include "support/message_capture.h"
#include "support/typing.h"
#include "support/wizard_driver.h"
#include "support/working_files.h"
#include "wizard/order_wizard.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>
#include <unistd.h>

using wizard::OrderWizard;

namespace {

using support::customerFile;
using support::faxFile;
using support::summaryFile;

// Expected state of a page; printShown -1 where the fax decides it.
struct Page {
    // The number that wizardStep() reports: 0 summary, 1 customer panel, 2 customer data, 3 fax.
    int step;
    bool textShown;
    bool panelShown;
    bool backEnabled;
    bool nextEnabled;
    // An int and not a bool, so that it has room for a third value: 0 hidden, 1 shown, and -1 to
    // make verifyPage() skip the check.
    int printShown;
};

// The summary page has nothing before it, so "Wstecz" is disabled; page3 is the last one and
// disables "Dalej" instead. Text area and customer panel take turns: exactly one of them shows on
// each of the four pages.
constexpr Page page0{0, true, false, false, true, 0};
constexpr Page page1{1, false, true, true, true, 0};
constexpr Page page2{2, true, false, true, true, 0};
constexpr Page page3{3, true, false, true, false, -1};

// The ways in which text enters a customer field besides typing.
enum class Entry { CtrlV, MenuPaste, Drop, InputMethod };

} // namespace

// Lets a data column carry the enum. It stands outside the unnamed namespace because the macro has
// to be used at global scope.
Q_DECLARE_METATYPE(Entry)

class TestOrderWizard : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls the private slots by itself: initTestCase() once, then init() and cleanup()
    // around every test function and every data row. A slot ending in _data supplies the rows for
    // the function of the same name.
    void initTestCase();
    void init();
    void cleanup();

    void windowAndControls();
    void emptyFieldsGiveNoSamples();
    void addressKeepsTheLinesTheFaxHasRoomFor();
    void dalejNeedsWhoOrdersAndHowToAnswer_data();
    void dalejNeedsWhoOrdersAndHowToAnswer();
    void unwritableCharacterNamedWithItsField_data();
    void unwritableCharacterNamedWithItsField();
    void pagesForward();
    void pagesBackFromTheFax();
    void workingFileBytes_data();
    void workingFileBytes();
    void fieldsKeptAndOneSummaryPerOrder();
    void activationWithinTheProgram();
    void customerFieldsKeepOnlyWindows1250();
    void textEntersCustomerFieldsFiltered_data();
    void textEntersCustomerFieldsFiltered();
    void pasteKeepsWhatTheUserMeant_data();
    void pasteKeepsWhatTheUserMeant();
    void taxNumberCheckedOnDalej_data();
    void taxNumberCheckedOnDalej();
    void summaryFileCannotBeWritten();
    void customerFileCannotBeReplaced_data();
    void customerFileCannotBeReplaced();
    void missingFileOnWstecz_data();
    void missingFileOnWstecz();
    void keyboardThroughThePages();
    void onlyAPlainFreshEnterPresses_data();
    void onlyAPlainFreshEnterPresses();
    void faxFailureOffersNeitherPrintNorMail_data();
    void faxFailureOffersNeitherPrintNorMail();

private:
    [[nodiscard]] bool turnToConfigurationWindow();
    void click(const char* button) { m_driver.click(button); }
    // A failing QCOMPARE returns from the function it stands in, which here is the helper and not
    // the test. That is why calls to verifyPage() and the other checking helpers are wrapped in
    // CHECKED.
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

    // One driver serves all the tests: started in initTestCase(), reset before each test and
    // finished after it. Tests reach the window and its controls through it by object name.
    support::WizardDriver m_driver;
    // Collects the message boxes the wizard raises, so tests can count them and read their text,
    // caption and parent. Yes/no questions are read separately through questions().
    support::MessageCapture m_messages;
};

void TestOrderWizard::initTestCase()
{
    // Messages carry this name as their caption, and dalejNeedsWhoOrdersAndHowToAnswer() compares
    // it.
    QCoreApplication::setApplicationName(QStringLiteral("Skarvel"));
    QVERIFY(m_driver.start());
}

void TestOrderWizard::init()
{
    // Cleared before each test because many checks count messages from zero, for example that
    // exactly one was raised.
    m_messages.clear();
    QVERIFY(m_driver.reset());
}

void TestOrderWizard::cleanup()
{
    // Runs after a failed test too, so the next one does not begin with what the failure left
    // behind.
    QVERIFY(m_driver.finish());
}

// True only if the driver reached the other window and the wizard hid itself as a result, so every
// caller checks the hiding as well.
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
    // On the fax page the outcome decides whether the button shows, so page3 carries -1 and serves
    // the tests of success and of failure alike.
    if (page.printShown >= 0)
        QCOMPARE(field<QPushButton>("drukuj_bt")->isVisible(), bool(page.printShown));
    // Checked on every page, even where printShown is -1: printing and mailing are offered
    // together or not at all.
    QCOMPARE(field<QPushButton>("wyslij_bt")->isVisible(), field<QPushButton>("drukuj_bt")->isVisible());
}

QStringList TestOrderWizard::shownLines() const
{
    // Does not count the paragraph after the last line break: a file with the bytes "z pliku", CR
    // LF, CR LF gives two lines, while indents() counts every paragraph.
    return field<platform::RichEdit>("zamowienie")->lines();
}

// The indent of every paragraph, the empty one at the end included.
QList<int> TestOrderWizard::indents() const
{
    // Walks the blocks of the document itself, so its result can be one longer than shownLines():
    // a summary of 24 lines gives 25 lines and 26 indents.
    QList<int> result;
    const QTextDocument* document = field<platform::RichEdit>("zamowienie")->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        result << platform::RichEdit::paragraphIndent(block.blockFormat());
    return result;
}

// After a failure the next order starts cleanly at page 0 and writes its summary.
void TestOrderWizard::verifyStillWorks()
{
    // The failure under test has already raised messages, so the count is compared with its value
    // here instead of with zero.
    const qsizetype messagesBefore = m_messages.messages().size();
    QVERIFY(turnToConfigurationWindow());
    QVERIFY(m_driver.order({QStringLiteral("ponownie")}));
    CHECKED(verifyPage(page0));
    // Each line ends in CR LF, and the order adds one empty line after the last.
    QCOMPARE(support::fileBytes(summaryFile), QByteArray("ponownie\r\n\r\n"));
    click("dalej_bt");
    CHECKED(verifyPage(page1));
    QCOMPARE(m_messages.messages().size(), messagesBefore);
}

void TestOrderWizard::windowAndControls()
{
    OrderWizard& w = *m_driver.wizard();
    QCOMPARE(w.objectName(), QStringLiteral("zamow_form"));
    QCOMPARE(w.windowTitle(), QString::fromUtf8("Zamówienie"));
    QCOMPARE(w.size(), QSize(555, 295));
    // Equal minimum and maximum sizes keep the user from resizing the window, which the fixed
    // coordinates below rely on.
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QVERIFY(!(w.windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(!w.windowIcon().pixmap(32).isNull());
    QVERIFY(!w.isVisible());

    const auto* text = field<platform::RichEdit>("zamowienie");
    // mapTo() gives the position within the window whatever parents lie between, so the check does
    // not depend on how the control is nested.
    QCOMPARE(QRect(text->mapTo(&w, QPoint()), text->size()), QRect(0, 0, 555, 257));
    QVERIFY(text->isReadOnly());
    QVERIFY(text->font().fixedPitch());
    QCOMPARE(text->font().pointSize(), 8);
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The text area takes the tooltip background colour of the palette, so the check follows the
    // current theme instead of a fixed colour.
    QCOMPARE(text->palette().color(QPalette::Base), text->palette().color(QPalette::ToolTipBase));
    QCOMPARE(text->lines(), QStringList{QString()});
    // The working files are read as files, through no widget of the window.
    QVERIFY(!w.findChild<QWidget*>(QStringLiteral("temp")));

    const auto* panel = field<QWidget>("dane1");
    QCOMPARE(QRect(panel->mapTo(&w, QPoint()), panel->size()), QRect(64, 0, 329, 249));
    // The window itself is hidden at this point, so isVisible() would be false for every control.
    // isVisibleTo() asks whether the panel would show if the window did; the buttons are checked
    // with isHidden() for the same reason.
    QVERIFY(!panel->isVisibleTo(&w));
    // The geometry is the button's position in its parent. "Wyślij e-mailem..." is 100 wide where
    // the others are 75, and the caption check below verifies that its longer text fits.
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
        // The style decides how much of a button is left for its content, so the width is asked
        // from it and not taken from the geometry. A longer caption or a wider font makes this
        // check fail.
        option.initFrom(button);
        const QRect captionRoom = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) <= captionRoom.width(), b.name);
    }

    // The samples are placeholders: shown in an empty field, never its text.
    const struct {
        const char* name;
        // The top edge; left edge, width and height are the same for all one-line fields. Rows are
        // 24 apart down to the NIP at 56, then the address takes 80 to 145 and the telephone
        // follows at 152.
        int row;
        const char* sample;
    } lineFields[] = {
        {"nazwisko", 8, "Anna Przykładowa"}, {"firma", 32, "Twoja firma"},
        {"nip", 56, "000-00-00-000"},        {"telefon", 152, "(0-00) 00 00 000"},
        {"faks", 176, "(0-00) 00 00 000"},   {"mail", 200, "anna.przykladowa@example.com"},
    };
    for (const auto& f : lineFields) {
        const QLineEdit* edit = field<QLineEdit>(f.name);
        QVERIFY2(edit, f.name);
        QCOMPARE(edit->geometry(), QRect(136, f.row, 177, 21));
        QCOMPARE(edit->text(), QString());
        QCOMPARE(edit->placeholderText(), QString::fromUtf8(f.sample));
    }
    const auto* address = field<QPlainTextEdit>("adres");
    QCOMPARE(address->geometry(), QRect(136, 80, 177, 65));
    QCOMPARE(address->toPlainText(), QString());
    // The sample has three lines, one fewer than the four the address may hold.
    QCOMPARE(address->placeholderText(), QStringLiteral("ul. xxx\nxx-xxx miasto\nwoj. xxx"));

    // Tab goes down the fields as they stand, and on to "Dalej".
    QVERIFY(m_driver.order({QStringLiteral("x")}));
    // The customer panel has to be showing, since hidden fields cannot take the focus.
    click("dalej_bt");
    QVERIFY(m_driver.wizard()->grab().save("page1-empty.png"));
    field<QLineEdit>("nazwisko")->setFocus();
    QStringList focusOrder;
    // Seven steps from "nazwisko": six more fields, then the button. Tab must leave the address
    // too, although a plain text edit by default takes it as a character.
    for (int i = 0; i < 7; ++i) {
        // Sent to whichever widget has the focus now, because the focus moves with every step.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        focusOrder << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(focusOrder, (QStringList{"firma", "nip", "adres", "telefon", "faks", "mail", "dalej_bt"}));
}

// Fields left empty give their entries with nothing of the samples.
void TestOrderWizard::emptyFieldsGiveNoSamples()
{
    QVERIFY(m_driver.order({QStringLiteral("x")}));
    click("dalej_bt");
    // A name and a telephone number are the least that lets "Dalej" go on, so all the other fields
    // can stay empty.
    field<QLineEdit>("nazwisko")->setText(QStringLiteral("Jan Nowak"));
    field<QLineEdit>("telefon")->setText(QStringLiteral("22 123 45 67"));
    click("dalej_bt");
    CHECKED(verifyPage(page2));
    // Every entry keeps its place when its field is empty: company and address each leave an empty
    // line, and the labels for NIP, fax and e-mail stand with nothing after them.
    QCOMPARE(support::fileBytes(customerFile),
             QByteArray("Jan Nowak\r\n\r\nNIP: \r\n\r\nTel :22 123 45 67\r\nFax :\r\ne-mail: \r\n"));
    QCOMPARE(shownLines(), (QStringList{"Jan Nowak", "", "NIP: ", "", "Tel :22 123 45 67", "Fax :", "e-mail: "}));
    QVERIFY(m_messages.messages().isEmpty());
}

// The fax is one page, so the address keeps as many lines as the fax has room for: Enter
// starts no line past them, a paste loses its lines past them, and the note by the fields says
// so; what is kept all shows in the field.
void TestOrderWizard::addressKeepsTheLinesTheFaxHasRoomFor()
{
    QVERIFY(m_driver.order({QStringLiteral("x")}));
    click("dalej_bt");
    auto* address = field<QPlainTextEdit>("adres");
    auto* note = field<QLabel>("uwaga_lab");
    // Three line breaks make four lines, which is the limit, so the note still has to be empty.
    support::typeKeys(address, QStringLiteral("ul. Długa 1\n00-001 Warszawa\nwoj. mazowieckie\nskr. poczt. 12"));
    QCOMPARE(note->text(), QString());
    support::typeKeys(address, QStringLiteral("\nPolska"));
    // The fifth line is refused but its letters are not: with the line break dropped, "Polska"
    // lands at the end of the fourth line.
    QCOMPARE(address->toPlainText(),
             QString::fromUtf8("ul. Długa 1\n00-001 Warszawa\nwoj. mazowieckie\nskr. poczt. 12Polska"));
    const QString full =
        QString::fromUtf8("Adres może mieć najwyżej 4 wiersze, by faks zmieścił się na jednej stronie.");
    QCOMPARE(note->text(), full);
    QVERIFY(note->isVisible());
    QVERIFY(!address->verticalScrollBar()->isVisible());

    QStringList lines;
    for (int line = 1; line <= 45; ++line)
        lines << QStringLiteral("linia %1").arg(line);
    QApplication::clipboard()->setText(lines.join(u'\n') + u'\n');
    // With everything selected the paste replaces the old address, so all four lines kept come
    // from the clipboard: "linia 1" to "linia 4" out of 45.
    address->selectAll();
    QTest::keyClick(address, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(address->toPlainText(), lines.mid(0, 4).join(u'\n'));
    // A paste that lost lines adds a second sentence to the note. A refused Enter shows the first
    // sentence alone, as no text was lost.
    QCOMPARE(note->text(), full + QString::fromUtf8(" Dalsze wiersze pominięto."));
    QVERIFY(m_driver.wizard()->grab().save("page1-long-address.png"));
    // The next time the page is shown, the note is gone.
    click("wstecz_bt");
    click("dalej_bt");
    QCOMPARE(note->text(), QString());
}

void TestOrderWizard::dalejNeedsWhoOrdersAndHowToAnswer_data()
{
    // The fields top to bottom: nazwisko, firma, nip, adres, telefon, faks, mail.
    QTest::addColumn<QStringList>("fields");
    // The field that gets the focus when "Dalej" is refused; empty where it goes on.
    QTest::addColumn<QString>("focus");
    // The two gaps are independent. This one is set when both name and company are blank, the next
    // when telephone, fax and e-mail all are. The focus goes to "nazwisko" if this one is set,
    // otherwise to "telefon".
    QTest::addColumn<bool>("whoMissing");
    QTest::addColumn<bool>("answerMissing");

    const QString name = QStringLiteral("Jan Nowak");
    const QString company = QStringLiteral("Chłodnie Nowak");
    const QString phone = QStringLiteral("22 123 45 67");
    const QString mail = QStringLiteral("jan@nowak.pl");
    // Blanks and a tab count as nothing filled in; the rows that use it must be judged like rows
    // with empty fields.
    const QString blank = QStringLiteral("  \t ");
    // clang-format off
    QTest::newRow("nothing filled in") << QStringList{"", "", "", "", "", "", ""} << "nazwisko" << true << true;
    QTest::newRow("tax number and address only")
        << QStringList{"", "", "123-45-63-218", "ul. Polna 1", "", "", ""} << "nazwisko" << true << true;
    QTest::newRow("name only") << QStringList{name, "", "", "", "", "", ""} << "telefon" << false << true;
    QTest::newRow("company only") << QStringList{"", company, "", "", "", "", ""} << "telefon" << false << true;
    QTest::newRow("phone only") << QStringList{"", "", "", "", phone, "", ""} << "nazwisko" << true << false;
    QTest::newRow("e-mail only") << QStringList{"", "", "", "", "", "", mail} << "nazwisko" << true << false;
    QTest::newRow("blank name and company, phone")
        << QStringList{blank, blank, "", "", phone, "", ""} << "nazwisko" << true << false;
    QTest::newRow("name, blank phone, fax and e-mail")
        << QStringList{name, "", "", "", blank, blank, blank} << "telefon" << false << true;
    QTest::newRow("name and phone") << QStringList{name, "", "", "", phone, "", ""} << "" << false << false;
    QTest::newRow("company and fax") << QStringList{"", company, "", "", "", phone, ""} << "" << false << false;
    QTest::newRow("name and e-mail") << QStringList{name, "", "", "", "", "", mail} << "" << false << false;
    QTest::newRow("company and e-mail amid blanks")
        << QStringList{blank, " " + company + " ", "", "", blank, blank, mail} << "" << false << false;
    // clang-format on
}

// The maker must know who orders and how to answer: else "Dalej" tells what is missing, stays on
// the customer panel and writes nothing, and the focus goes to the first field to fill in.
void TestOrderWizard::dalejNeedsWhoOrdersAndHowToAnswer()
{
    QFETCH(QStringList, fields);
    QFETCH(QString, focus);
    QFETCH(bool, whoMissing);
    QFETCH(bool, answerMissing);

    QVERIFY(m_driver.order({QStringLiteral("x")}));
    click("dalej_bt");
    // The address is missing here because it is not a QLineEdit. The names must keep the order of
    // lineTexts, which is the row's fields with index 3 taken out: 0, 1, 2, 4, 5, 6.
    const char* const names[] = {"nazwisko", "firma", "nip", "telefon", "faks", "mail"};
    const QStringList lineTexts = fields.mid(0, 3) + fields.mid(4);
    for (int i = 0; i < 6; ++i)
        field<QLineEdit>(names[i])->setText(lineTexts.at(i));
    field<QPlainTextEdit>("adres")->setPlainText(fields.at(3));
    click("dalej_bt");

    // An empty focus marks the rows where "Dalej" is accepted. They end here, and the refusal
    // checks below do not apply to them.
    if (focus.isEmpty()) {
        CHECKED(verifyPage(page2));
        QVERIFY(m_messages.messages().isEmpty());
        QVERIFY(QFile::exists(customerFile));
        return;
    }
    CHECKED(verifyPage(page1));
    QCOMPARE(focused(), focus);
    // The refusal has to come before anything is written, so no data file may exist.
    QVERIFY(!QFile::exists(customerFile));
    // One message covers both gaps; a row with name and answer missing must not raise two.
    QCOMPARE(m_messages.messages().size(), 1);
    const support::Message& message = m_messages.messages().first();
    QCOMPARE(message.caption, QStringLiteral("Skarvel"));
    QCOMPARE(message.parent, m_driver.wizard());
    // Compared with the flag instead of just verified, so the text must also stay silent about
    // what is not missing: with the name given, it may not ask for a name.
    QCOMPARE(message.text.contains(QString::fromUtf8("imienia i nazwiska albo nazwy firmy")), whoMissing);
    QCOMPARE(message.text.contains(QString::fromUtf8("telefonu, faksu albo adresu e-mail")), answerMissing);
    // The view compares the characters of the tag; comparing two plain char pointers would compare
    // addresses. One picture of the refusal is enough, so it is taken for this row alone.
    if (QTest::currentDataTag() == QByteArrayView("nothing filled in"))
        QVERIFY(m_driver.wizard()->grab().save("page1-refused.png"));

    // Filled in as it asks, "Dalej" goes on.
    field<QLineEdit>("nazwisko")->setText(QStringLiteral("Jan Nowak"));
    // The name settles who orders and the e-mail how to answer, so the pair satisfies every
    // refused row whatever else it holds.
    field<QLineEdit>("mail")->setText(QStringLiteral("jan@nowak.pl"));
    click("dalej_bt");
    CHECKED(verifyPage(page2));
    QCOMPARE(m_messages.messages().size(), 1);
}

void TestOrderWizard::unwritableCharacterNamedWithItsField_data()
{
    QTest::addColumn<QString>("address");
    // The part of the message that identifies the character. The smiley takes two UTF-16 units but
    // must be named as the single code point U+1F642, and the accent row expects the first accent
    // of the text, U+0301.
    QTest::addColumn<QString>("named");

    QTest::newRow("a Cyrillic letter") << QString::fromUtf8("ul. Łąkowa Ж 5") << QString::fromUtf8("„Ж” (U+0416)");
    QTest::newRow("a character beyond the basic plane")
        << QString::fromUtf8("ul. Łąkowa 5 🙂") << QString::fromUtf8("„🙂” (U+1F642)");
    QTest::newRow("an accent apart from its letter")
        << QString::fromUtf8("ul. Ro\u0301z\u0307ana") << QStringLiteral("U+0301");
}

// A character that the data file cannot hold, should it reach a field, is named with the field
// before "Dalej" writes the file, which could only blame the file.
void TestOrderWizard::unwritableCharacterNamedWithItsField()
{
    QFETCH(QString, address);
    QFETCH(QString, named);

    QVERIFY(m_driver.order({QStringLiteral("x")}));
    click("dalej_bt");
    // Fills in the rest of the panel, so the address is the one thing that can stop "Dalej".
    m_driver.fillInCustomer();
    // From code: the field's input filter lets nothing of this in.
    field<QPlainTextEdit>("adres")->setPlainText(address);
    click("dalej_bt");

    CHECKED(verifyPage(page1));
    // The focus goes to the field at fault, so the user can correct it at once.
    QCOMPARE(focused(), QStringLiteral("adres"));
    QVERIFY(!QFile::exists(customerFile));
    QCOMPARE(m_messages.texts().size(), 1);
    const QString text = m_messages.texts().first();
    QVERIFY2(text.contains(QString::fromUtf8("Pole „Adres:”")) && text.contains(named), qPrintable(text));
    // An error about the file would show that writing was tried before the characters were
    // checked.
    QVERIFY2(!text.contains(QStringLiteral("Cannot create file")), qPrintable(text));
}

void TestOrderWizard::pagesForward()
{
    // Longer than the text area, which shows it from its first line.
    QStringList summary{"", QString::fromUtf8("Przeznaczenie agregatu:                 Chiller")};
    // Twenty lines with two before and two after make 24, too many for the text area, so the
    // scroll position below means something.
    for (int i = 0; i < 20; ++i)
        summary << QStringLiteral("Wiersz %1").arg(i);
    summary << " " << QString::fromUtf8(" Cena orientacyjna (netto): 3623,35 zł");
    QVERIFY(m_driver.order(summary));
    CHECKED(verifyPage(page0));
    QCOMPARE(shownLines(), summary + QStringList{""});
    // Filling the text must not leave the view at its end; the first line has to be on top.
    QCOMPARE(field<QTextEdit>("zamowienie")->verticalScrollBar()->value(), 0);
    // The summary at 25 points; activation's empty line and the end at 5 points.
    QCOMPARE(indents(), QList<int>(summary.size(), 25) + QList<int>({5, 5}));
    // The 8-point plain font belongs to the document as a whole, so the check holds whatever
    // formats single paragraphs carry.
    const QFont defaultFont = field<platform::RichEdit>("zamowienie")->document()->defaultFont();
    QCOMPARE(defaultFont.pointSize(), 8);
    QVERIFY(!defaultFont.bold());
    QVERIFY(m_driver.wizard()->grab().save("page0.png"));

    click("dalej_bt");
    CHECKED(verifyPage(page1));
    m_driver.fillInCustomer();
    QVERIFY(m_driver.wizard()->grab().save("page1.png"));

    click("dalej_bt");
    CHECKED(verifyPage(page2));
    // What fillInCustomer() enters, as the customer data page shows it. The address spreads over
    // three lines, which makes nine in all.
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
    // Read back from the file, all 26 paragraphs have an indent of 25. The 5-point indents of the
    // last two exist only while the text comes straight from the order.
    QCOMPARE(indents(), QList<int>(summary.size() + 2, 25));
    QVERIFY(m_messages.messages().isEmpty());
}

void TestOrderWizard::pagesBackFromTheFax()
{
    QVERIFY(m_driver.orderToFax({QStringLiteral("x")}));
    CHECKED(verifyPage(page3));
    // The customer data come back from the file, not from the fields.
    QVERIFY(support::writeBytes(customerFile, "z pliku\r\n\r\n"));
    // The file and the field now differ, so the text shown after "Wstecz" reveals which of them
    // was read.
    field<QLineEdit>("nazwisko")->setText(QStringLiteral("inna"));
    // As the finished fax leaves it.
    field<QPushButton>("drukuj_bt")->show();
    click("wstecz_bt");
    CHECKED(verifyPage(page2));
    QVERIFY(!field<QWidget>("drukuj_bt")->isVisible());
    // The second, empty entry comes from the extra line break in the file and must not be trimmed
    // away.
    QCOMPARE(shownLines(), (QStringList{"z pliku", ""}));
    // From here the fax is built again out of the replaced file, which must raise no message.
    click("dalej_bt");
    CHECKED(verifyPage(page3));
    QVERIFY(m_messages.messages().isEmpty());
}

void TestOrderWizard::workingFileBytes_data()
{
    QTest::addColumn<QString>("address");
    // The bytes are Windows-1250 with CR LF line ends. The literals are split after some escapes
    // because a hex escape takes in every hex digit that follows: "\xBF" joined to "ana" would
    // swallow the first "a".
    QTest::addColumn<QByteArray>("addressBytes");

    // clang-format off
    QTest::newRow("three address lines")
        << QString::fromUtf8("ul. Różana 5\n90-001 Łódź\nwoj. łódzkie")
        << QByteArray("ul. R\xF3\xBF" "ana 5\r\n90-001 \xA3\xF3" "d\x9F\r\nwoj. \xB3\xF3" "dzkie\r\n");
    // Empty lines at its end would only add empty lines to the fax.
    QTest::newRow("address ending in line breaks")
        << QString::fromUtf8("ul. Różana 5\n90-001 Łódź\nwoj. łódzkie\n \n")
        << QByteArray("ul. R\xF3\xBF" "ana 5\r\n90-001 \xA3\xF3" "d\x9F\r\nwoj. \xB3\xF3" "dzkie\r\n");
    // clang-format on
}

void TestOrderWizard::workingFileBytes()
{
    QFETCH(QString, address);
    QFETCH(QByteArray, addressBytes);

    // Covers an empty first line, Polish letters and a leading blank; all three must reach the
    // file unchanged, followed by the one empty line the order adds.
    QVERIFY(m_driver.order({"", QString::fromUtf8("Mroźnia lub chłodnia"), QString::fromUtf8(" Cena: 12,5 zł")}));
    // clang-format off
    QCOMPARE(support::fileBytes(summaryFile),
             QByteArray("\r\nMro\x9F" "nia lub ch\xB3" "odnia\r\n Cena: 12,5 z\xB3\r\n\r\n"));
    // clang-format on

    click("dalej_bt");
    field<QLineEdit>("nazwisko")->setText(QString::fromUtf8("Łucja Żak"));
    // An empty company has to leave an empty line in the file, so the lines after it do not move
    // up.
    field<QLineEdit>("firma")->clear();
    field<QLineEdit>("nip")->setText(QStringLiteral("123-45-63-218"));
    field<QPlainTextEdit>("adres")->setPlainText(address);
    field<QLineEdit>("telefon")->setText(QStringLiteral("(0-42) 123 45 67"));
    field<QLineEdit>("faks")->clear();
    field<QLineEdit>("mail")->setText(QStringLiteral("biuro@example.com"));
    click("dalej_bt");

    // clang-format off
    const QByteArray expected = QByteArray("\xA3ucja \xAF" "ak\r\n"
                                           "\r\n"
                                           "NIP: 123-45-63-218\r\n")
        + addressBytes
        + QByteArray("Tel :(0-42) 123 45 67\r\n"
                     "Fax :\r\n"
                     "e-mail: biuro@example.com\r\n");
    // Compared as raw bytes, so encoding, line ends and the blanks around the labels all count.
    // "Tel :" and "Fax :" take their value directly, "NIP: " and "e-mail: " after a blank.
    QCOMPARE(support::fileBytes(customerFile), expected);
    // clang-format on
    QVERIFY(m_messages.messages().isEmpty());
}

void TestOrderWizard::fieldsKeptAndOneSummaryPerOrder()
{
    QVERIFY(m_driver.order({"pierwsze"}));
    click("dalej_bt");
    m_driver.fillInCustomer();
    auto* company = field<QLineEdit>("firma");
    company->clear();
    // Typed key by key and not set from code, so the Polish letters pass the field's input filter
    // on their way in.
    support::typeKeys(company, QString::fromUtf8("Zakład Ćma"));
    click("dalej_bt");
    CHECKED(verifyPage(page2));

    QVERIFY(turnToConfigurationWindow());
    QVERIFY(m_driver.order({"drugie", "zamówienie"}));
    CHECKED(verifyPage(page0));
    // The second order replaces the text of the first and also the contents of the file, as the
    // next check shows; nothing is appended.
    QCOMPARE(shownLines(), (QStringList{"drugie", QString::fromUtf8("zamówienie"), ""}));
    QCOMPARE(support::fileBytes(summaryFile), QByteArray("drugie\r\nzam\xF3wienie\r\n\r\n"));

    click("dalej_bt");
    // The customer fields outlive the order: a second order in the same session does not have to
    // be filled in again.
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
    // Every new order writes this file, so removing it turns it into a detector: if one of the
    // switches below were taken for a new order, the file would be back at the final check.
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
    // Hiding leaves the step at 1; it is the next order that sets it back to 0.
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
    // The Cyrillic letter is dropped while the euro sign stays, because Windows-1250 has one.
    support::typeKeys(name, QString::fromUtf8("Żółw ж€"));
    QCOMPARE(name->text(), QString::fromUtf8("Żółw €"));
    QApplication::clipboard()->setText(QString::fromUtf8("Łódź\nЖ🙂Kraków"));
    name->clear();
    name->paste();
    // A one-line field turns the line break into a blank; the Cyrillic letter and the smiley leave
    // nothing behind.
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
    // The clipboard still holds the text with the lone surrogate. The address drops the surrogate
    // as the name field did, but keeps the line break as a line break.
    address->paste();
    QCOMPARE(address->toPlainText(), QString::fromUtf8("ul. Łódź\nKraków"));

    // An accent typed apart from its letter joins it; one that makes no letter of the code page
    // is dropped, and so is a letter of another script with its accent.
    for (QWidget* typedInto : {static_cast<QWidget*>(name), static_cast<QWidget*>(address)}) {
        // Select all and Backspace empty either kind of field through QWidget alone; the two
        // classes share no clear() that could be called here.
        typedInto->setFocus();
        QTest::keyClick(typedInto, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(typedInto, Qt::Key_Backspace);
        // Traced: o and z join their accents to ó and ź; the Cyrillic letter goes together with
        // its accent; x has no accented form and stays bare; ñ is not in Windows-1250, so n
        // remains. The result is "Lódź x Munoz".
        support::typeKeys(typedInto, QString::fromUtf8("Lo\u0301dz\u0301 Ж\u0301x\u0301 Mun\u0303oz"));
        const QString kept = typedInto == name ? name->text() : address->toPlainText();
        QCOMPARE(kept, QString::fromUtf8("Lódź x Munoz"));
    }
}

void TestOrderWizard::textEntersCustomerFieldsFiltered_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("expected");

    // The markup rows check that tags, entities and asterisks disappear while paragraphs survive
    // as line breaks. The blank line between the Markdown paragraphs yields one line break, not
    // two.
    const struct {
        const char* name;
        QString format;
        QString payload;
        // As the address keeps it; a one-line field has blanks for the line breaks.
        QString kept;
    } payloads[] = {
        {"plain text", "text/plain", QString::fromUtf8("ul. Łódź\nЖ🙂Kraków"),
         QString::fromUtf8("ul. Łódź\nKraków")},
        {"HTML", "text/html", QString::fromUtf8("<p>ul. <b>R&oacute;żana</b> 5</p><p>90-001 Ж🙂Łódź</p>"),
         QString::fromUtf8("ul. Różana 5\n90-001 Łódź")},
        {"Markdown", "text/markdown", QString::fromUtf8("**ul. Polna** 1\n\n30-001 _KrЖaków_"),
         QString::fromUtf8("ul. Polna 1\n30-001 Kraków")},
        {"decomposed letters", "text/plain", QString::fromUtf8("ul. Ro\u0301z\u0307ana 5\nMun\u0303oz"),
         QString::fromUtf8("ul. Różana 5\nMunoz")},
    };
    const struct {
        Entry entry;
        const char* name;
    } entries[] = {{Entry::CtrlV, "Ctrl+V"},
                   {Entry::MenuPaste, "menu Paste"},
                   {Entry::Drop, "drop"},
                   {Entry::InputMethod, "input method"}};
    // Every payload meets every way of entry in both kinds of field. With input methods limited to
    // the two plain-text payloads, that gives 14 rows a field and 28 in all.
    for (const char* fieldName : {"adres", "nazwisko"}) {
        const bool address = QLatin1String(fieldName) == QLatin1String("adres");
        for (const auto& payload : payloads) {
            for (const auto& entry : entries) {
                // An input method commits plain text.
                if (entry.entry == Entry::InputMethod && payload.format != QLatin1String("text/plain"))
                    continue;
                // replace() changes the string it is called on, so it works on a copy; payload is
                // const and still needed as it is.
                const QString expected = address ? payload.kept : QString(payload.kept).replace(u'\n', u' ');
                QTest::addRow("%s, %s, %s", fieldName, payload.name, entry.name)
                    << QString::fromLatin1(fieldName) << entry.entry << payload.format << payload.payload << expected;
            }
        }
    }
}

// Whichever way text enters a customer field, it passes one filter: composed, kept to what the
// working files can hold, HTML and Markdown as their plain text.
void TestOrderWizard::textEntersCustomerFieldsFiltered()
{
    QFETCH(QString, fieldName);
    QFETCH(Entry, entry);
    QFETCH(QString, format);
    QFETCH(QString, payload);
    QFETCH(QString, expected);

    QVERIFY(m_driver.order({QStringLiteral("x")}));
    click("dalej_bt");
    auto* target = field<QWidget>(qPrintable(fieldName));
    // Null for a one-line field. Later steps use it to choose the drop site, the way of reading
    // the text and the field to fill in for "Dalej".
    auto* address = qobject_cast<QPlainTextEdit*>(target);
    target->setFocus(Qt::OtherFocusReason);
    // Owned here for the drop, which only borrows it. The clipboard takes ownership, so the two
    // paste cases hand it over with release(); using get() there would delete it twice.
    auto data = std::make_unique<QMimeData>();
    if (format == QLatin1String("text/plain"))
        data->setText(payload);
    else if (format == QLatin1String("text/html"))
        data->setHtml(payload);
    else
        data->setData(format, payload.toUtf8());
    // Exactly one format must be on offer. With plain text beside the HTML, the field could take
    // that and the conversion would go unchecked.
    QCOMPARE(data->formats(), QStringList{format});

    switch (entry) {
    case Entry::CtrlV:
        QApplication::clipboard()->setMimeData(data.release());
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        break;
    case Entry::MenuPaste: {
        QApplication::clipboard()->setMimeData(data.release());
        // Opens the field's own context menu as the menu key does, so the test triggers the same
        // action a user would pick.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(target, &request);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* paste = nullptr;
        // The shortcut may follow the caption in an action's text, so the beginning is compared
        // and not the whole.
        for (QAction* action : menu->actions())
            if (action->text().startsWith(QStringLiteral("&Paste")))
                paste = action;
        QVERIFY(paste && paste->isEnabled());
        paste->trigger();
        menu->close();
        break;
    }
    case Entry::Drop: {
        // A plain text edit is a scroll area, and drags over it arrive at its viewport; a line
        // edit receives them itself.
        QWidget* dropSite = address ? address->viewport() : target;
        // A real drag enters before it drops, and the field has to accept the format at that
        // point, so both events are sent and both checked.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dropSite, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dropSite, &drop);
        QVERIFY(drop.isAccepted());
        break;
    }
    case Entry::InputMethod: {
        // The preedit text is empty: this commits finished text in one go, without the composing
        // stage.
        QInputMethodEvent commit(QString(), {});
        commit.setCommitString(payload);
        QApplication::sendEvent(target, &commit);
        break;
    }
    }
    QCOMPARE(address ? address->toPlainText() : static_cast<QLineEdit*>(target)->text(), expected);

    // What entered goes to the customer data file as it stands.
    field<QLineEdit>(address ? "nazwisko" : "firma")->setText(QStringLiteral("Nowak"));
    field<QLineEdit>("telefon")->setText(QStringLiteral("22 123 45 67"));
    click("dalej_bt");
    CHECKED(verifyPage(page2));
    QVERIFY(m_messages.messages().isEmpty());
    const QStringList written = shownLines();
    // Looked up in the joined page, which lets an address of several lines match across its line
    // breaks.
    QVERIFY2(written.join(u'\n').contains(expected), qPrintable(written.join(u'|')));
}

void TestOrderWizard::pasteKeepsWhatTheUserMeant_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("note");
    // The start of the note, with the field's label as its argument; each row appends the
    // characters lost.
    const QString lostPrefix =
        QString::fromUtf8("Pole „%1”: pominięto znaki, których nie da się zapisać w zamówieniu: ");
    // Every lost character is named once, in order of first appearance: the three О count as one,
    // and the second о of the last word is not repeated. The blanks around the lost words stay,
    // hence three in a row before the trade mark sign.
    QTest::newRow("company of another script")
        << "firma" << QString::fromUtf8("Øresund Kälte A/S – ООО Холод ™")
        << QString::fromUtf8("resund Kälte A/S –   ™")
        << lostPrefix.arg(QStringLiteral("Firma:")) + QString::fromUtf8("Ø О Х о л д");
    QTest::newRow("NIP with blanks around")
        << "nip" << QStringLiteral("  951-00-12-345 \n") << QStringLiteral("951-00-12-345") << QString();
    QTest::newRow("address with a final line break") << "adres" << QString::fromUtf8("ul. Różana 5\n90-001 Łódź\n")
                                                     << QString::fromUtf8("ul. Różana 5\n90-001 Łódź") << QString();
    QTest::newRow("address with letters of another script")
        << "adres" << QString::fromUtf8("Straße 1\n🙂Ærø\n") << QString::fromUtf8("Straße 1\nr")
        << lostPrefix.arg(QStringLiteral("Adres:")) + QString::fromUtf8("🙂 Æ ø");
}

// A paste loses nothing unnoticed: the note by the fields names what the filter left out; a
// one-line field takes it without its outer blanks, the address without its final line break.
void TestOrderWizard::pasteKeepsWhatTheUserMeant()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    QFETCH(QString, note);
    QVERIFY(m_driver.order({QStringLiteral("x")}));
    click("dalej_bt");
    auto* target = field<QWidget>(qPrintable(fieldName));
    target->setFocus(Qt::OtherFocusReason);
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    auto* address = qobject_cast<QPlainTextEdit*>(target);
    QCOMPARE(address ? address->toPlainText() : static_cast<QLineEdit*>(target)->text(), kept);
    // An empty note is expected where only outer blanks or a final line break went: that is
    // tidying, not loss, and needs no warning.
    QCOMPARE(field<QLabel>("uwaga_lab")->text(), note);
    QVERIFY(m_driver.wizard()->grab().save(
        QStringLiteral("paste-%1.png").arg(QTest::currentDataTag()).replace(u' ', u'-')));
}

void TestOrderWizard::taxNumberCheckedOnDalej_data()
{
    QTest::addColumn<QString>("typed");
    // The answer the question box gets, true for "Tak". Rows without a question ignore it.
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("question");
    const QString wrongDigit = QString::fromUtf8("NIP %1 ma błędną cyfrę kontrolną. Czy mimo to przejść dalej?");
    const QString digitCount = QString::fromUtf8("NIP %1 nie ma dziesięciu cyfr. Czy mimo to przejść dalej?");
    // The check digit is the weighted sum of the first nine digits modulo 11, with weights 6 5 7 2
    // 3 4 5 6 7. For 123456321 the sum is 118 and the remainder 8, which is the last digit.
    QTest::newRow("right, with dashes") << "123-456-32-18" << false << QString();
    QTest::newRow("right, digits alone") << "1234563218" << false << QString();
    QTest::newRow("right, with blanks") << "123 456 32 18" << false << QString();
    QTest::newRow("right, with PL") << "PL1234563218" << false << QString();
    QTest::newRow("right, with PL and a blank") << "pl 123-456-32-18" << false << QString();
    QTest::newRow("none") << "" << false << QString();
    QTest::newRow("foreign VAT number") << "DE123456789" << false << QString();
    // The sum for 951001234 is 146, and 146 modulo 11 is 3, while the number ends in 5.
    QTest::newRow("wrong check digit, Nie") << "951-00-12-345" << false << wrongDigit.arg("951-00-12-345");
    QTest::newRow("wrong check digit, Tak") << "951-00-12-345" << true << wrongDigit.arg("951-00-12-345");
    // The country prefix is left out of the calculation, but the question quotes the number as it
    // was typed.
    QTest::newRow("wrong check digit with PL") << "PL9510012345" << false << wrongDigit.arg("PL9510012345");
    // The sum is 120, which leaves 10. No single digit equals that, so the number is wrong
    // whatever it ends in; reducing 10 to 0 would let this one pass.
    QTest::newRow("check sum of ten") << "725-100-20-30" << false << wrongDigit.arg("725-100-20-30");
    QTest::newRow("too short") << "951-00-12" << false << digitCount.arg("951-00-12");
}

// A NIP whose check digit is wrong is asked about on "Dalej" ("Nie" the default, the focus back
// in the field); a right one, or one of another country, goes on. Enter in the last field is
// "Dalej".
void TestOrderWizard::taxNumberCheckedOnDalej()
{
    QFETCH(QString, typed);
    QFETCH(bool, answer);
    QFETCH(QString, question);
    QVERIFY(m_driver.order({QStringLiteral("x")}));
    click("dalej_bt");
    field<QLineEdit>("nazwisko")->setText(QStringLiteral("Jan Nowak"));
    field<QLineEdit>("nip")->setText(typed);
    m_messages.answerQuestions(answer);
    auto* email = field<QLineEdit>("mail");
    email->setFocus(Qt::OtherFocusReason);
    support::typeKeys(email, QStringLiteral("jan@example.com"));
    // Return in the last field has to act as "Dalej"; no button is clicked on this page.
    QTest::keyClick(email, Qt::Key_Return);
    // Back to "Nie" before the first check, since a failing check ends the function and would
    // leave the other answer set.
    m_messages.answerQuestions(false);

    QStringList asked;
    for (const support::Message& message : m_messages.questions())
        asked << message.text;
    // Comparing whole lists checks the number of questions together with their text: none, or
    // exactly this one.
    QCOMPARE(asked, question.isEmpty() ? QStringList() : QStringList{question});
    const bool goesOn = question.isEmpty() || answer;
    QCOMPARE(int(m_driver.wizard()->wizardStep()), goesOn ? 2 : 1);
    if (!goesOn)
        QCOMPARE(focused(), QStringLiteral("nip"));
    // Questions are kept apart from messages, so this holds for the rows that ask as well.
    QVERIFY(m_messages.messages().isEmpty());
}

void TestOrderWizard::summaryFileCannotBeWritten()
{
    QVERIFY(m_driver.order({"pierwsze"}));
    click("dalej_bt");
    m_driver.fillInCustomer();
    click("dalej_bt");
    CHECKED(verifyPage(page2));
    QVERIFY(turnToConfigurationWindow());
    // Saved before the folder goes, so the file can be put back later and shown to be untouched by
    // the next order.
    const QByteArray customerBytes = support::fileBytes(customerFile);
    // With the folder gone the summary file cannot be created. The wizard is not expected to make
    // the folder again, as a check below confirms.
    support::removeWorkingFolder();

    QVERIFY(m_driver.order({"drugie"}));
    QCOMPARE(m_messages.messages().size(), 1);
    QCOMPARE(m_messages.messages().at(0).text, QStringLiteral("Cannot create file temp/zamowienie.dat"));
    QCOMPARE(m_messages.messages().at(0).parent, m_driver.wizard());
    // The summary is shown; page and buttons stay as they were.
    QCOMPARE(shownLines(), (QStringList{"drugie", ""}));
    QVERIFY(field<QWidget>("zamowienie")->isVisible());
    // The failed order has replaced the text but not reset the page: the step is still 2, where a
    // successful order would have set it to 0.
    CHECKED(verifyPage(page2));
    QVERIFY(!QDir(QStringLiteral("temp")).exists());

    QVERIFY(QDir().mkdir(QStringLiteral("temp")));
    QVERIFY(support::writeBytes(customerFile, customerBytes));
    CHECKED(verifyStillWorks());
    // Starting an order and turning to the customer panel write the summary alone; the customer
    // data stay as they were until the next "Dalej".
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
        // A folder with the file's name makes creating the file fail whatever rights the user has.
        QVERIFY(QDir().mkdir(customerFile));
    } else {
        QVERIFY(support::writeBytes(customerFile, earlier));
        QVERIFY(QFile::setPermissions(customerFile, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        // An administrator may write even to a read-only file, and the failure would then not
        // occur, so the row is skipped instead of reported as failed.
        if (::access(QFile::encodeName(customerFile).constData(), W_OK) == 0)
            QSKIP("this user may write read-only files");
    }

    QVERIFY(m_driver.order({"zamowienie"}));
    const QByteArray summaryBytes = support::fileBytes(summaryFile);
    click("dalej_bt");
    m_driver.fillInCustomer();
    click("dalej_bt");
    QCOMPARE(m_messages.messages().size(), 1);
    QCOMPARE(m_messages.messages().at(0).text, QStringLiteral("Cannot create file temp/dane.dat"));
    // The wizard goes on to the customer data page although nothing could be saved, and the text
    // there comes from the fields.
    CHECKED(verifyPage(page2));
    QCOMPARE(shownLines().first(), QString::fromUtf8("Anna Przykładowa"));
    QCOMPARE(support::fileBytes(summaryFile), summaryBytes);
    if (folderInPlace)
        QVERIFY(QFileInfo(customerFile).isDir());
    else
        QCOMPARE(support::fileBytes(customerFile), earlier);

    // The obstacle is still in place. The helper passes nevertheless, because it stops at the
    // customer panel, before the customer file would be written again.
    CHECKED(verifyStillWorks());
}

void TestOrderWizard::missingFileOnWstecz_data()
{
    // How far to go before turning back: one click ends on the customer panel, three on the fax.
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

    // With a single click the wizard never writes the customer data itself, so this gives the
    // first row a kept file to compare.
    QVERIFY(support::writeBytes(customerFile, "dane\r\n"));
    QVERIFY(m_driver.order({"zamowienie"}));
    for (int i = 0; i < dalejClicks; ++i) {
        click("dalej_bt");
        // The fields can be filled in once the first click has opened the panel, and the second
        // click needs them.
        if (i == 0)
            m_driver.fillInCustomer();
    }
    const QByteArray keptBytes = support::fileBytes(keptFile);
    QVERIFY(QFile::remove(missingFile));
    const bool fromTheFax = dalejClicks == 3;
    auto* print = field<QPushButton>("drukuj_bt");
    // As the finished fax leaves it.
    print->setVisible(fromTheFax);

    click("wstecz_bt");
    QCOMPARE(m_messages.messages().size(), 1);
    QCOMPARE(m_messages.messages().at(0).text, QStringLiteral("Cannot open file ") + missingFile);
    // The step has already gone back when the read fails: 0 from the panel, 2 from the fax. The
    // controls have not followed it, so verifyPage() cannot be used here.
    QCOMPARE(int(m_driver.wizard()->wizardStep()), dalejClicks - 1);
    // A failed read leaves no lines at all, so the text of the page before is not shown as if it
    // came from the file.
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
    // No widget may have the focus, for instance while no window is active; an empty name then
    // makes the comparison fail with a readable text.
    const QWidget* widget = QApplication::focusWidget();
    return widget ? widget->objectName() : QString();
}

// The key goes to whatever has the focus, as the keyboard's keys do.
void TestOrderWizard::press(Qt::Key key)
{
    QWidget* widget = QApplication::focusWidget();
    QVERIFY(widget);
    // Enter on the number pad is a key of its own and arrives with the keypad modifier, so it is
    // sent as a real keyboard sends it.
    QTest::keyClick(widget, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
}

void TestOrderWizard::tabTo(const char* control)
{
    // The limit ends the loop when the control cannot be reached, and the comparison after it then
    // reports where the focus stopped.
    for (int tabs = 0; tabs < 20 && focused() != QLatin1String(control); ++tabs)
        CHECKED(press(Qt::Key_Tab));
    QCOMPARE(focused(), QString::fromLatin1(control));
}

// A held Enter's repeats and Enter with Ctrl or Shift leave the focused button alone, so that
// a key held a moment too long does not run through the pages.
void TestOrderWizard::onlyAPlainFreshEnterPresses_data()
{
    // Held as an int because the rows and the checks pass it through a plain data column; it is
    // turned back into flags when the event is made.
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("autoRepeat");
    QTest::newRow("held Return") << int(Qt::NoModifier) << true;
    QTest::newRow("held keypad Enter") << int(Qt::KeypadModifier) << true;
    QTest::newRow("Ctrl+Return") << int(Qt::ControlModifier) << false;
    QTest::newRow("Shift+Return") << int(Qt::ShiftModifier) << false;
}

void TestOrderWizard::onlyAPlainFreshEnterPresses()
{
    QFETCH(int, modifiers);
    QFETCH(bool, autoRepeat);
    QVERIFY(m_driver.order({QStringLiteral("x")}));
    QCOMPARE(focused(), QStringLiteral("dalej_bt"));
    const Qt::Key key = modifiers & Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return;
    // The event is built by hand because keyClick() cannot mark a key as repeating.
    QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), autoRepeat);
    QApplication::sendEvent(QApplication::focusWidget(), &event);
    // Neither page nor focus may change: the key has to be ignored, not passed to some other
    // control.
    CHECKED(verifyPage(page0));
    QCOMPARE(focused(), QStringLiteral("dalej_bt"));
}

// From the summary to the fax as a keyboard user goes: Enter, Tab past the customer fields, Enter.
void TestOrderWizard::toFaxByKeyboard()
{
    // Works only if name and a way to answer are already filled in, because "Dalej" would
    // otherwise refuse to leave the panel. The three Returns lead to pages 1, 2 and 3.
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
    // Typed without any click or Tab, which shows that the page change alone has put the cursor
    // into the first field.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Jan Nowak"));
    QCOMPARE(field<QLineEdit>("nazwisko")->text(), QStringLiteral("Jan Nowak"));
    CHECKED(tabTo("telefon"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("22 123 45 67"));
    CHECKED(tabTo("dalej_bt"));
    CHECKED(press(Qt::Key_Enter));
    CHECKED(verifyPage(page2));
    QCOMPARE(focused(), QStringLiteral("dalej_bt"));
    // Kept for the way back: the page is then filled from the file instead of the fields and must
    // have the same indents.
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
    // The window was closed on the fax page, so this shows that a new order resets step and focus
    // from there too.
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
    QTest::newRow("fax cannot be saved") << faxFile << QStringLiteral("Cannot create file temp/gotowe_zamowienie.rtf");
}

void TestOrderWizard::faxFailureOffersNeitherPrintNorMail()
{
    QFETCH(QString, brokenFile);
    QFETCH(QString, message);
    QVERIFY(m_driver.order({QStringLiteral("x")}));
    CHECKED(press(Qt::Key_Return));
    m_driver.fillInCustomer();
    CHECKED(tabTo("dalej_bt"));
    CHECKED(press(Qt::Key_Return));
    CHECKED(verifyPage(page2));
    // The two data files exist by now and are removed. The fax file is not yet there, so a folder
    // takes its name and makes the saving fail.
    if (QFile::exists(brokenFile))
        QVERIFY(QFile::remove(brokenFile));
    else
        QVERIFY(QDir().mkdir(brokenFile));
    CHECKED(press(Qt::Key_Return));
    // The step still becomes 3 after a failure, with "Wstecz" as the way out; page3 leaves the
    // print button to the checks below.
    CHECKED(verifyPage(page3));
    // The whole list is compared, so a missing file must not bring a second message about the fax
    // that could not be built from it.
    QCOMPARE(m_messages.texts(), QStringList{message});
    QVERIFY(field<QPushButton>("drukuj_bt")->isHidden());
    QVERIFY(field<QPushButton>("wyslij_bt")->isHidden());
    QCOMPARE(focused(), QStringLiteral("wstecz_bt"));
}

// Widgets, focus and clipboard need a running QApplication, which this macro creates before the
// tests.
QTEST_MAIN(TestOrderWizard)
#include "test_order_wizard.moc"
