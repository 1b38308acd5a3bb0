// The salesperson who uses this computer's account: the name that orders are recorded under and
// that the bin notes as who removed an order. Set once in the program and kept in the user's
// settings; the login name stands in until it is.
#pragma once

#include <QString>

namespace settings {

// The name as set; empty while none is.
QString salespersonName();
// Keeps the name, trimmed; an empty one clears it. False where the settings cannot be written.
bool setSalespersonName(const QString& name);
// The name set or, until one is, the login name.
QString salespersonOrLogin();
// Whether the name is to be asked for as an order is recorded: none is set and it has never been
// asked for on this account.
bool salespersonToBeAsked();
void noteSalespersonAsked();

} // namespace settings
