#include "wizard/tax_number.h"

#include <QRegularExpression>

#include <array>

namespace wizard {

namespace {

constexpr std::array<int, 9> checkWeights = {6, 5, 7, 2, 3, 4, 5, 6, 7};
constexpr int digitCount = 10;

bool checkDigitHolds(const QString& digits)
{
    int sum = 0;
    for (std::size_t i = 0; i < checkWeights.size(); ++i)
        sum += checkWeights[i] * digits.at(qsizetype(i)).digitValue();
    // A remainder of 10 is no digit: no right NIP has it.
    return sum % 11 == digits.at(digitCount - 1).digitValue();
}

} // namespace

TaxNumberCheck checkTaxNumber(const QString& typed)
{
    // Digits with dashes or blanks between them, after an optional "PL".
    static const QRegularExpression polishForm(QStringLiteral("^(?:PL)?\\s*([0-9][0-9 \\-]*)$"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = polishForm.match(typed.trimmed());
    if (!match.hasMatch())
        return TaxNumberCheck::Accepted;
    QString digits = match.captured(1);
    digits.remove(u' ').remove(u'-');
    if (digits.size() != digitCount)
        return TaxNumberCheck::WrongDigitCount;
    return checkDigitHolds(digits) ? TaxNumberCheck::Accepted : TaxNumberCheck::WrongCheckDigit;
}

} // namespace wizard
