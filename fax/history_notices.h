// What the user is told of the order history beside what they asked for: that a damaged
// history file was moved aside, by whichever window met it first, and the messages of a print
// or an e-mail that the history could not note, the same from every window.
#pragma once

class QWidget;

namespace history {
class OrderHistory;
} // namespace history

namespace fax {

// "%1" takes the history's reason.
inline constexpr const char* printNotNotedMessage = "Wydruku nie odnotowano w historii zamówień: %1.";
inline constexpr const char* mailNotNotedMessage = "Wysłania e-mailem nie odnotowano w historii zamówień: %1.";

// Tells where the damaged file now lies, once, if the history has just moved one aside.
void tellOfMovedAsideHistory(QWidget* parent, history::OrderHistory& history);

} // namespace fax
