// What the user is told of the order history beside what they asked for: that a damaged
// history file was moved aside, by whichever window met it first.
#pragma once

class QWidget;

namespace history {
class OrderHistory;
} // namespace history

namespace order {

// Tells where the damaged file now lies, once, if the history has just moved one aside.
void tellOfMovedAsideHistory(QWidget* parent, history::OrderHistory& history);

} // namespace order
