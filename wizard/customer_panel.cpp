#include "wizard/customer_panel.h"

#include "platform/controls/windows1250_input.h"
#include "platform/text/windows1250.h"
#include "wizard/customer_completion.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace wizard {

namespace {

constexpr int panelWidth = 329;
constexpr int panelHeight = 249;
constexpr int fieldLeft = 136;
constexpr int fieldWidth = 177;
constexpr int lineFieldHeight = 21;
constexpr int addressHeight = 65;
constexpr int labelLeft = 8;
constexpr int labelGap = 6;
constexpr int labelHeight = 13;
// Centres a label's text on a one-line field of the same row.
constexpr int labelDrop = 4;

// The label names its field, for the keyboard and for screen readers.
void addLabel(QWidget* panel, const QString& text, int row, QWidget* field)
{
    auto* label = new QLabel(text, panel);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(labelLeft, row + labelDrop, fieldLeft - labelGap - labelLeft, labelHeight);
    label->setBuddy(field);
    field->setAccessibleName(text);
}

platform::Windows1250LineEdit* lineField(QWidget* panel, const char* name, const QString& label, int row,
                                         const QString& placeholder = {})
{
    auto* field = new platform::Windows1250LineEdit(panel);
    addLabel(panel, label, row, field);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(fieldLeft, row, fieldWidth, lineFieldHeight);
    field->setPlaceholderText(placeholder);
    field->setMaxLength(CustomerPanel::maxLineLength);
    return field;
}

// Scrolls, with a scroll bar, once the address is longer than the field.
platform::Windows1250TextEdit* addressField(QWidget* panel, int row)
{
    auto* field = new platform::Windows1250TextEdit(panel);
    addLabel(panel, QStringLiteral("Adres:"), row, field);
    field->setObjectName(QStringLiteral("adres"));
    field->setGeometry(fieldLeft, row, fieldWidth, addressHeight);
    field->setTabChangesFocus(true);
    field->setPlaceholderText(QStringLiteral("ul. xxx\nxx-xxx miasto\nwoj. xxx"));
    return field;
}

QString textOf(const QWidget* field)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(field))
        return line->text();
    return static_cast<const QPlainTextEdit*>(field)->toPlainText();
}

// Below the last field, across the panel: two lines of the window font.
QLabel* noteLabel(QWidget* panel)
{
    constexpr int top = 224;
    auto* note = new QLabel(panel);
    note->setObjectName(QStringLiteral("uwaga_lab"));
    note->setGeometry(labelLeft, top, panelWidth - 2 * labelLeft, panelHeight - top);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = note->palette();
    palette.setColor(QPalette::WindowText, QColor(0xa0, 0x00, 0x00));
    note->setPalette(palette);
    return note;
}

bool filledIn(const QLineEdit* field)
{
    return !field->text().trimmed().isEmpty();
}

char32_t codePoint(const QString& character)
{
    return character.size() == 2 ? QChar::surrogateToUcs4(character.at(0), character.at(1)) : character.at(0).unicode();
}

QString codeText(char32_t code)
{
    return QStringLiteral("U+") + QString::number(uint(code), 16).toUpper().rightJustified(4, u'0');
}

// Whether a message can show the character as itself: an accent alone or a blank cannot.
bool showsAsItself(char32_t code)
{
    return QChar::isPrint(code) && !QChar::isMark(code) && !QChar::isSpace(code);
}

// A character as a message names it: itself where it shows, and its code.
QString named(const QString& character)
{
    const char32_t code = codePoint(character);
    if (!showsAsItself(code))
        return codeText(code);
    return QString::fromUtf8("„%1” (%2)").arg(character, codeText(code));
}

QString unwritableMessage(const QString& label, const QString& character)
{
    return QString::fromUtf8("Pole „%1” zawiera znak %2, którego nie da się zapisać w danych zamówienia.\n\n"
                             "Usuń ten znak albo wpisz w jego miejsce inny.")
        .arg(label, named(character));
}

// Each character as the user sees it, or by its code where it does not show.
QString lostMessage(const QString& label, const QStringList& characters)
{
    QStringList shown;
    for (const QString& character : characters) {
        const char32_t code = codePoint(character);
        shown << (showsAsItself(code) ? character : codeText(code));
    }
    return QString::fromUtf8("Pole „%1”: pominięto znaki, których nie da się zapisać w zamówieniu: %2")
        .arg(label, shown.join(QStringLiteral(" ")));
}

QString addressFullMessage()
{
    return QString::fromUtf8("Adres może mieć najwyżej %1 wiersze, by faks zmieścił się na jednej stronie.")
        .arg(CustomerPanel::maxAddressLines);
}

QString addressCutMessage()
{
    return addressFullMessage() + QString::fromUtf8(" Dalsze wiersze pominięto.");
}

QString missingMessage(bool who, bool howToAnswer)
{
    QStringList missing;
    if (!who)
        missing << QString::fromUtf8("– imienia i nazwiska albo nazwy firmy");
    if (!howToAnswer)
        missing << QString::fromUtf8("– telefonu, faksu albo adresu e-mail");
    return QString::fromUtf8("Brakuje danych zamawiającego:\n") + missing.join(QStringLiteral(",\n"))
           + QString::fromUtf8(".\n\nBez nich producent nie wie, kto zamawia i jak odpowiedzieć.");
}

} // namespace

CustomerPanel::CustomerPanel(QWidget* parent)
    : QWidget(parent)
    , name(lineField(this, "nazwisko", QString::fromUtf8("Imię i nazwisko:"), 8))
    , company(lineField(this, "firma", QStringLiteral("Firma:"), 32))
    , taxNumber(lineField(this, "nip", QStringLiteral("NIP:"), 56, QStringLiteral("000-00-00-000")))
    , address(addressField(this, 80))
    , phone(lineField(this, "telefon", QStringLiteral("Telefon:"), 152))
    , fax(lineField(this, "faks", QStringLiteral("Faks:"), 176))
    , email(lineField(this, "mail", QStringLiteral("e-mail:"), 200))
    , m_note(noteLabel(this))
    , m_completion(new CustomerCompletion({name, company}, this))
{
    resize(panelWidth, panelHeight);
    for (QLineEdit* field : {name, company, taxNumber, phone, fax, email}) {
        connect(static_cast<platform::Windows1250LineEdit*>(field), &platform::Windows1250LineEdit::charactersLeftOut,
                this, [this, field](const QStringList& lost) { showNote(lostMessage(field->accessibleName(), lost)); });
    }
    connect(static_cast<platform::Windows1250TextEdit*>(address), &platform::Windows1250TextEdit::charactersLeftOut,
            this, [this](const QStringList& lost) { showNote(lostMessage(address->accessibleName(), lost)); });
    connect(address, &QPlainTextEdit::textChanged, this, &CustomerPanel::keepAddressWithinLines);
    address->installEventFilter(this);
    connect(m_completion, &CustomerCompletion::picked, this, &CustomerPanel::fillIn);
    // Tab goes down the fields as they stand.
    const QList<QWidget*> inOrder = fields();
    for (qsizetype i = 1; i < inOrder.size(); ++i)
        setTabOrder(inOrder.at(i - 1), inOrder.at(i));
}

QList<QWidget*> CustomerPanel::fields() const
{
    return {name, company, taxNumber, address, phone, fax, email};
}

// The maker needs to know who orders and how to answer; a character that the data file cannot
// hold is named with its field, as writing the file could only blame the file.
CustomerPanel::Problem CustomerPanel::problem() const
{
    for (QWidget* field : fields()) {
        const QString character = platform::firstOutsideWindows1250(textOf(field));
        if (!character.isEmpty())
            return {field, unwritableMessage(field->accessibleName(), character)};
    }
    const bool who = filledIn(name) || filledIn(company);
    const bool howToAnswer = filledIn(phone) || filledIn(fax) || filledIn(email);
    if (who && howToAnswer)
        return {};
    return {who ? static_cast<QWidget*>(phone) : name, missingMessage(who, howToAnswer)};
}

orders::CustomerDetails CustomerPanel::details() const
{
    // Empty lines, and blanks, at the end of the address would only add empty lines to the fax.
    return {name->text(),  company->text(), taxNumber->text(), platform::withoutTrailingSpace(address->toPlainText()),
            phone->text(), fax->text(),     email->text()};
}

void CustomerPanel::fillIn(const orders::CustomerDetails& customer)
{
    name->setText(customer.name);
    company->setText(customer.company);
    taxNumber->setText(customer.taxNumber);
    address->setPlainText(customer.address);
    phone->setText(customer.phone);
    fax->setText(customer.fax);
    email->setText(customer.email);
}

void CustomerPanel::offerCustomer(const orders::CustomerDetails& customer)
{
    m_completion->offer(name, {customer});
}

void CustomerPanel::clearNote()
{
    m_note->clear();
}

void CustomerPanel::showNote(const QString& text)
{
    m_note->setText(text);
    m_note->setToolTip(text);
}

// Lines past the last that the fax has room for go, and so does the end of a line longer than a
// line of the fax, whether typed or pasted; the user is told.
void CustomerPanel::keepAddressWithinLines()
{
    QTextDocument* document = address->document();
    if (document->blockCount() > maxAddressLines) {
        QTextCursor cut(document->findBlockByNumber(maxAddressLines - 1));
        cut.movePosition(QTextCursor::EndOfBlock);
        cut.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        showNote(addressCutMessage());
    }
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.length() - 1 <= maxLineLength)
            continue;
        QTextCursor cut(block);
        cut.setPosition(block.position() + maxLineLength);
        cut.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        showNote(QString::fromUtf8("Wiersz adresu może mieć najwyżej %1 znaków; dalsze pominięto.").arg(maxLineLength));
    }
}

// Enter starts no line past the last the fax has room for. With Shift too it starts a line of
// its own, not a break within one, so that every line of the address counts.
bool CustomerPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != address || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if (address->document()->blockCount() >= maxAddressLines) {
        showNote(addressFullMessage());
        return true;
    }
    if (!(key->modifiers() & Qt::ShiftModifier))
        return false;
    QTextCursor cursor = address->textCursor();
    cursor.insertBlock();
    address->setTextCursor(cursor);
    return true;
}

QWidget* CustomerPanel::fieldToFillIn() const
{
    QWidget* const toPutRight = problem().field;
    return toPutRight ? toPutRight : name;
}

} // namespace wizard
