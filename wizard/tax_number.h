// The Polish tax number (NIP) as the customer page checks it: ten digits, the last of which is
// a check digit over the nine before it. Dashes and blanks between the digits and "PL" before
// them are how people write it; a number with another country's prefix is another country's
// VAT number and is not checked here.
#pragma once

#include <QString>

namespace wizard {

enum class TaxNumberCheck {
    Accepted,        // a right Polish NIP, nothing typed, or a number of another form
    WrongCheckDigit, // ten digits whose last is not the check digit of the nine before
    WrongDigitCount, // a Polish NIP, by its form, with more or fewer than ten digits
};

TaxNumberCheck checkTaxNumber(const QString& typed);

} // namespace wizard
