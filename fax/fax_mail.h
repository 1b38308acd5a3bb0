// The order fax sent by e-mail, alike from the order wizard and from the order history: the
// PDF beside the other working files, under a name of its own (fax/mailed_fax_name.h),
// attached to a new e-mail to the maker's order address.
#pragma once

#include "orders/order.h"

class QByteArray;
class QDateTime;
class QTextDocument;

namespace fax {

// Writes the fax as a PDF in temp/ named for the customer and the time of the order, and starts
// the user's mail program with it attached; where the mail program cannot take it, the user is
// told where the PDF lies to send it by hand. Mailed faxes older than the kept days go first.
// Returns the PDF's bytes. A PDF that cannot be written raises "Cannot create file <path>", and
// no mail is started.
QByteArray mailFax(const QTextDocument& fax, const orders::CustomerDetails& customer, const QDateTime& orderedAt);

} // namespace fax
