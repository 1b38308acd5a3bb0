/*
 * Keeps the text as typed and works out a number from it on demand. Stepping, settling and leaving
 * the box read value(), clamp it and write the text back; no number is stored besides the two
 * bounds. Text changes reach `changed` through the line edit's textChanged, except while
 * setTypedText blocks it.
 */
#include "platform/controls/spin_edit.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>

namespace platform {

namespace {

constexpr int boxHeight = 22;

// The only characters the box takes: digits, the signs and the decimal separator.
bool isTypable(QChar character)
{
    return (character >= u'0' && character <= u'9') || character == u'+' || character == u'-' || character == u',';
}

} // namespace

SpinEdit::SpinEdit(int minimum, int maximum, int maxLength, QWidget* parent)
    : QAbstractSpinBox(parent)
    , m_minimum(minimum)
    , m_maximum(maximum)
{
    setFixedHeight(boxHeight);
    if (maxLength > 0)
        lineEdit()->setMaxLength(maxLength);
    lineEdit()->setText(QString::number(minimum));
    connect(lineEdit(), &QLineEdit::textChanged, this, &SpinEdit::changed);
}

int SpinEdit::value() const
{
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    const QString current = text();
    if (!wholeNumber.match(current).hasMatch())
        return m_minimum;
    bool isNumber = false;
    // Digits past 32 bits fail here: "3000000000" counts as the minimum, not the maximum.
    const int number = current.toInt(&isNumber);
    return isNumber ? number : m_minimum;
}

bool SpinEdit::setTypedText(const QString& text)
{
    QString input = text;
    int position = int(input.size());
    // Tested first, as setText would cut a longer text to the limit; an empty text passes.
    if (text.size() > lineEdit()->maxLength() || validate(input, position) != QValidator::Acceptable)
        return false;
    // Silences this box, not the line edit, whose textChanged still fires.
    const QSignalBlocker silent(this);
    lineEdit()->setText(text);
    return true;
}

void SpinEdit::settle()
{
    const QString settled = QString::number(clampedToRange(value()));
    if (text() != settled)
        lineEdit()->setText(settled);
}

QValidator::State SpinEdit::validate(QString& input, int&) const
{
    return std::all_of(input.cbegin(), input.cend(), isTypable) ? QValidator::Acceptable : QValidator::Invalid;
}

void SpinEdit::fixup(QString&) const
{
    // Any typable text stands as it is; only leaving the box corrects the value.
}

void SpinEdit::stepBy(int steps)
{
    // Widened first, since value() may be 2147483647, where an int sum would overflow.
    lineEdit()->setText(QString::number(clampedToRange(qint64{value()} + steps)));
    if (style()->styleHint(QStyle::SH_SpinBox_SelectOnStep, nullptr, this))
        selectAll();
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    const QString current = text();
    StepEnabled enabled = StepNone;
    // Compares texts, not numbers: with a maximum of 99, "99" cannot step up but "099" can, as its
    // text would change.
    if (QString::number(clampedToRange(qint64{value()} + 1)) != current)
        enabled |= StepUpEnabled;
    if (QString::number(clampedToRange(qint64{value()} - 1)) != current)
        enabled |= StepDownEnabled;
    return enabled;
}

void SpinEdit::focusOutEvent(QFocusEvent* event)
{
    QAbstractSpinBox::focusOutEvent(event);
    // Only leaving the box for another control of its window counts; while its window is
    // inactive the box keeps the focus there, and the typed text stands.
    if (window()->focusWidget() == this)
        return;
    // A text that is no number counts as the minimum, so it stays as typed here, unlike in
    // settle().
    const int number = value();
    if (number != clampedToRange(number))
        lineEdit()->setText(QString::number(clampedToRange(number)));
}

// Needs m_minimum <= m_maximum, which std::clamp requires.
int SpinEdit::clampedToRange(qint64 number) const
{
    return static_cast<int>(std::clamp<qint64>(number, m_minimum, m_maximum));
}

} // namespace platform
