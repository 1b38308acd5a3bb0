// Moving the orders of a history file into the history in use, from the history window: this
// computer's own history to the office's server, offered once, or any history file the user
// chooses. A dialog shows how far the move is and can stop it; a move stopped is started again
// later without doubling an order.
#pragma once

#include <QString>

class QWidget;

namespace history {
class HistoryThread;
} // namespace history

namespace history_view {

// Where this computer's own history is to go to the office's server and moving it has not been
// offered yet: asks whether to move it now, and does on "Tak". It is offered again only where a
// move begun was stopped or failed.
void offerLocalHistoryMove(QWidget& window, history::HistoryThread& history, const QString& localFile);

// "Wczytaj historię z pliku...": the history file the user chooses, its orders moved in.
void moveOrdersFromChosenFile(QWidget& window, history::HistoryThread& history);

} // namespace history_view
