/*
 * Builds a form of seven labelled fields at fixed positions, judges whether its contents can go
 * out, and copies them to and from a history::CustomerDetails. The tab order, the check and the
 * emptiness test all run over fields(), so its order decides where Tab goes next and which problem
 * is reported first. problem() looks for unwritable characters before missing data, and
 * fieldToFillIn() takes its answer from it.
 */
#include "order/customer_panel.h"

#include "platform/windows1250.h"
#include "platform/windows1250_input.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

namespace order {

namespace {

constexpr int panelWidth = 329;
constexpr int panelHeight = 249;
constexpr int fieldLeft = 136;
constexpr int fieldWidth = 177;
constexpr int lineFieldHeight = 21;
// The address starts at row 80 and so ends at 145, above the phone row at 152; a taller field
// needs the rows below it moved.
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
    // problem() reads this name back to tell the user which field is meant.
    field->setAccessibleName(text);
}

QLineEdit* lineField(QWidget* panel, const char* name, const QString& label, int row, const QString& placeholder = {})
{
    auto* field = new platform::Windows1250LineEdit(panel);
    addLabel(panel, label, row, field);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(fieldLeft, row, fieldWidth, lineFieldHeight);
    field->setPlaceholderText(placeholder);
    return field;
}

// Scrolls, with a scroll bar, once the address is longer than the field.
QPlainTextEdit* addressField(QWidget* panel, int row)
{
    auto* field = new platform::Windows1250TextEdit(panel);
    addLabel(panel, QStringLiteral("Adres:"), row, field);
    field->setObjectName(QStringLiteral("adres"));
    field->setGeometry(fieldLeft, row, fieldWidth, addressHeight);
    // Without this, Tab would put a tab character into the address instead of moving on to the
    // phone.
    field->setTabChangesFocus(true);
    field->setPlaceholderText(QStringLiteral("ul. xxx\nxx-xxx miasto\nwoj. xxx"));
    return field;
}

// Takes only the two kinds of field that fields() returns: whatever is not a QLineEdit is cast
// unchecked to QPlainTextEdit.
QString textOf(const QWidget* field)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(field))
        return line->text();
    return static_cast<const QPlainTextEdit*>(field)->toPlainText();
}

// Spaces alone do not count as an entry here, though they do for isEmpty().
bool filledIn(const QLineEdit* field)
{
    return !field->text().trimmed().isEmpty();
}

// A character as a message names it: itself where it shows, and its code.
QString named(const QString& character)
{
    // A character beyond U+FFFF arrives as two UTF-16 units, which are joined into one code. An
    // empty string must not get here, as at(0) needs a character.
    const char32_t code =
        character.size() == 2 ? QChar::surrogateToUcs4(character.at(0), character.at(1)) : character.at(0).unicode();
    const QString codeText = QStringLiteral("U+") + QString::number(uint(code), 16).toUpper().rightJustified(4, u'0');
    // A space or control character would leave the quotes looking empty, and a combining mark
    // would attach to the quote, so these show as the code alone: U+0301, but „α” (U+03B1).
    if (!QChar::isPrint(code) || QChar::isMark(code) || QChar::isSpace(code))
        return codeText;
    return QString::fromUtf8("„%1” (%2)").arg(character, codeText);
}

QString unwritableMessage(const QString& label, const QString& character)
{
    return QString::fromUtf8("Pole „%1” zawiera znak %2, którego nie da się zapisać w danych zamówienia.\n\n"
                             "Usuń ten znak albo wpisz w jego miejsce inny.")
        .arg(label, named(character));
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
{
    resize(panelWidth, panelHeight);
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
    // The optional tax number and address are checked too, since one unwritable character in them
    // is enough to hold the data back.
    for (QWidget* field : fields()) {
        const QString character = platform::firstOutsideWindows1250(textOf(field));
        if (!character.isEmpty())
            return {field, unwritableMessage(field->accessibleName(), character)};
    }
    const bool who = filledIn(name) || filledIn(company);
    const bool howToAnswer = filledIn(phone) || filledIn(fax) || filledIn(email);
    if (who && howToAnswer)
        return {};
    // With both missing, the message lists both but the user is sent to the name; the phone is
    // chosen only when the contact alone is missing.
    return {who ? static_cast<QWidget*>(phone) : name, missingMessage(who, howToAnswer)};
}

history::CustomerDetails CustomerPanel::details() const
{
    // Filled by position; all seven are strings, so a swapped pair would still compile.
    return {name->text(),  company->text(), taxNumber->text(), address->toPlainText(),
            phone->text(), fax->text(),     email->text()};
}

void CustomerPanel::fillIn(const history::CustomerDetails& customer)
{
    name->setText(customer.name);
    company->setText(customer.company);
    taxNumber->setText(customer.taxNumber);
    address->setPlainText(customer.address);
    phone->setText(customer.phone);
    fax->setText(customer.fax);
    email->setText(customer.email);
}

bool CustomerPanel::isEmpty() const
{
    // Kept in one list, since each call of fields() makes a new one and begin and end must belong
    // to the same.
    const QList<QWidget*> all = fields();
    return std::all_of(all.begin(), all.end(), [](const QWidget* field) { return textOf(field).isEmpty(); });
}

QWidget* CustomerPanel::fieldToFillIn() const
{
    QWidget* const toPutRight = problem().field;
    return toPutRight ? toPutRight : name;
}

} // namespace order
