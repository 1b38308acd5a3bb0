#include "order/customer_panel.h"

#include "platform/windows1250_input.h"

#include <QLabel>
#include <QLineEdit>

namespace order {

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

QLineEdit* lineField(QWidget* panel, const char* name, const QString& label, int row, const QString& text = {})
{
    auto* field = new QLineEdit(panel);
    addLabel(panel, label, row, field);
    field->setObjectName(QString::fromLatin1(name));
    field->setValidator(new platform::OneLineWindows1250Filter(field));
    field->setGeometry(fieldLeft, row, fieldWidth, lineFieldHeight);
    field->setText(text);
    return field;
}

QPlainTextEdit* addressField(QWidget* panel, int row)
{
    auto* field = new platform::Windows1250TextEdit(panel);
    addLabel(panel, QStringLiteral("Adres:"), row, field);
    field->setObjectName(QStringLiteral("adres"));
    field->setGeometry(fieldLeft, row, fieldWidth, addressHeight);
    field->setTabChangesFocus(true);
    // A few short lines: the field scrolls with the text cursor and shows no scroll bar.
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setPlainText(QStringLiteral("ul. xxx\nxx-xxx miasto\nwoj. xxx"));
    return field;
}

} // namespace

Tdane::Tdane(QWidget* parent)
    : QWidget(parent)
    , nazwisko(lineField(this, "nazwisko", QString::fromUtf8("Imię i nazwisko:"), 8))
    , firma(lineField(this, "firma", QStringLiteral("Firma:"), 32))
    , nip(lineField(this, "nip", QStringLiteral("NIP:"), 56, QStringLiteral("000-00-00-000")))
    , adres(addressField(this, 80))
    , telefon(lineField(this, "telefon", QStringLiteral("Telefon:"), 152))
    , faks(lineField(this, "faks", QStringLiteral("Faks:"), 176))
    , mail(lineField(this, "mail", QStringLiteral("e-mail:"), 200))
{
    resize(panelWidth, panelHeight);
    setTabOrder(nazwisko, firma);
    setTabOrder(firma, adres);
    setTabOrder(adres, telefon);
    setTabOrder(telefon, faks);
    setTabOrder(faks, mail);
    setTabOrder(mail, nip);
}

} // namespace order
