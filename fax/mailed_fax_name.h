// The name of an order's fax PDF as it is attached to an e-mail: its own for every order, so
// that a mail program that reads its attachment only when the mail goes out never sends
// another order's fax, and one that tells the recipient what it is. Made of ASCII letters,
// digits, dashes and the dot alone, so that no company name can lead it out of its folder or
// into a mail program's command line.
#pragma once

#include "orders/order.h"

#include <QDateTime>
#include <QDir>
#include <QString>

namespace fax {

// "Zamowienie-Chlodnie-Lodz-sp-z-o-o-2026-12-17-1015.pdf": the company, else the name of who
// orders, with Polish letters as their plain letters and every run of other characters a dash,
// and the time of the order; "Zamowienie-2026-12-17-1015.pdf" when neither is given.
QString mailedFaxFileName(const orders::CustomerDetails& customer, const QDateTime& orderedAt);

// A path in the folder for a new file of that name: the name itself, or where a file has it
// already, the name with "-2", "-3", … before ".pdf".
QString freeMailedFaxPath(const QDir& folder, const QString& fileName);

// The mailed faxes are kept while their e-mail may still be unsent or asked about: those of the
// last 30 days. Older ones go; a file that cannot be removed stays.
inline constexpr int mailedFaxKeptDays = 30;
void removeOldMailedFaxes(const QDir& folder, const QDateTime& now);

} // namespace fax
