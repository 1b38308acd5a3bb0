// The order fax sent by e-mail, alike from the order wizard and from the order history: the
// PDF beside the other working files, attached to a new e-mail to the maker's order address.
#pragma once

class QByteArray;
class QTextDocument;

namespace order {

// Writes the fax as temp/gotowe_zamowienie.pdf and starts the user's mail program with it
// attached; where the mail program cannot take it, the user is told where the PDF lies to send
// it by hand. Returns the PDF's bytes. A PDF that cannot be written raises "Cannot create file
// <path>", and no mail is started.
QByteArray mailFax(const QTextDocument& fax);

} // namespace order
