// What the user is told of the order history beside what they asked for: that a damaged
// history file was rebuilt and that orders kept pending were recorded, by whichever window met
// it first, and the messages of a print or an e-mail that the history could not note, the same
// from every window.
#pragma once

#include <QString>

class QWidget;

namespace history {
class HistoryThread;
} // namespace history

namespace fax {

// "%1" takes the history's reason.
inline constexpr const char* printNotNotedMessage = "Wydruku nie odnotowano w historii zamówień: %1.";
inline constexpr const char* mailNotNotedMessage = "Wysłania e-mailem nie odnotowano w historii zamówień: %1.";
// An order, a print or an e-mail that the history refused, kept to be recorded later.
inline constexpr const char* keptPendingMessage =
    "Nie można teraz zapisać zamówienia w historii zamówień: %1. Program zachował je i zapisze, gdy "
    "historia będzie dostępna.";

// Tells, once each, what the history has just done by itself: a damaged file rebuilt (how many
// orders were saved, which could not be read, where the damaged file lies), and orders kept
// pending that are now recorded.
void tellOfHistoryChanges(QWidget* parent, history::HistoryThread& history);

// "1 zamówienie", "3 zamówienia", "5 zamówień", "22 zamówienia".
QString orderCountText(int count);

} // namespace fax
