/*
 * Copies the orders of another history file into the history in use, with a progress dialog over
 * the window. Both entry points, the offer for this computer's own file and the file chosen by the
 * user, end in moveOrders, which runs the move on the history's thread. Thread and dialog share
 * one MoveState: the move writes its counts there, a timer shows them, and the cancel button sets
 * the flag that the move reads at its next progress report. The answer removes the dialog and
 * tells the result.
 */
#include "history_view/history_move_view.h"

#include "fax/history_notices.h"
#include "history/history_location.h"
#include "history/history_thread.h"
#include "platform/desktop/errors.h"
#include "platform/desktop/file_dialogs.h"
#include "platform/desktop/messages.h"
#include "settings/user_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <memory>

namespace history_view {

namespace {

// How often the dialog shows how far the move is.
constexpr int progressShownEveryMs = 100;

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// What the history's thread tells the dialog, and the dialog the thread: no pointer crosses.
struct MoveState {
    std::atomic<int> done{0};
    // Zero until the move first reports, which the timer takes as not yet known.
    std::atomic<int> total{0};
    std::atomic<bool> stopped{false};
};

enum class MoveKind { LocalToServer, ChosenFile };

// The dialog belongs to the window but does not end itself; the answer in moveOrders removes it.
QProgressDialog* progressDialog(QWidget& window, MoveKind kind, const std::shared_ptr<MoveState>& state)
{
    auto* dialog = new QProgressDialog(&window);
    dialog->setObjectName(QStringLiteral("przenoszenie"));
    dialog->setWindowTitle(kind == MoveKind::LocalToServer ? text("Przenoszenie zamówień na serwer")
                                                           : text("Wczytywanie historii z pliku"));
    dialog->setLabelText(text("Przenoszenie zamówień..."));
    dialog->setCancelButtonText(text("Przerwij"));
    dialog->setWindowModality(Qt::WindowModal);
    // Without these two the dialog would close or start over on reaching its maximum, before the
    // history has answered.
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    // QProgressDialog otherwise waits some seconds before it shows.
    dialog->setMinimumDuration(0);
    // An empty range shows a bar that just moves, until the number of orders is known.
    dialog->setRange(0, 0);
    // Wide enough for its title and the longest count.
    dialog->setMinimumWidth(420);
    // Cancelling sets the flag and no more: the order being moved is finished first, and the
    // answer still comes.
    QObject::connect(dialog, &QProgressDialog::canceled, dialog, [state] { state->stopped = true; });
    auto* timer = new QTimer(dialog);
    QObject::connect(timer, &QTimer::timeout, dialog, [dialog, state] {
        // Read once, so that the range and the label give the same total within one tick.
        const int total = state->total;
        if (total == 0 || state->stopped)
            return;
        dialog->setRange(0, total);
        dialog->setValue(state->done);
        dialog->setLabelText(text("Przeniesiono %1 z %2 zamówień...").arg(state->done).arg(total));
    });
    timer->start(progressShownEveryMs);
    dialog->show();
    return dialog;
}

QString outcomeText(MoveKind kind, const QString& file, const history::MovedOrders& moved)
{
    // An unfinished move tells how far it came and ends here, so the texts below speak of complete
    // moves.
    if (!moved.complete())
        return text("Przenoszenie przerwano: przeniesiono dotąd %1 z %2. Można je wznowić w każdej chwili; "
                    "zamówienie przeniesione wcześniej nie zostanie skopiowane drugi raz.")
            .arg(moved.done)
            .arg(moved.total);
    QString outcome = kind == MoveKind::LocalToServer
                          ? text("Przeniesiono na serwer %1.").arg(fax::orderCountText(moved.recorded))
                          : text("Wczytano do historii %1 z pliku „%2”.")
                                .arg(fax::orderCountText(moved.recorded), QDir::toNativeSeparators(file));
    // With 50 orders in the file and 42 newly recorded, the other 8 are told as already in the
    // history.
    if (moved.total > moved.recorded)
        outcome += text(" Już wcześniej w historii: %1.").arg(fax::orderCountText(moved.total - moved.recorded));
    if (!moved.movedAsideTo.isEmpty())
        outcome += text(" Plik historii tego komputera zachowano jako „%1”.")
                       .arg(QDir::toNativeSeparators(moved.movedAsideTo));
    return outcome;
}

void moveOrders(QWidget& window, history::HistoryThread& history, const QString& file, MoveKind kind)
{
    // Held by the dialog's connections and by the request, so it lasts until the last of them is
    // gone.
    auto state = std::make_shared<MoveState>();
    QProgressDialog* dialog = progressDialog(window, kind, state);
    history.ask(
        dialog,
        [file, kind, state](history::OrderHistory& orders) {
            return orders.moveFrom(file, kind == MoveKind::LocalToServer, [state](int done, int total) {
                // The count goes in before the total: the timer reads the total first, so once it
                // sees one, the matching count is there too.
                state->done = done;
                state->total = total;
                return !state->stopped;
            });
        },
        [&window, dialog, file, kind](const std::optional<history::MovedOrders>& moved,
                                      const history::HistoryProblem& problem) {
            // Deleted later, not at once, because the answer was addressed to this dialog; and
            // ahead of the guarded part, so that it goes whatever is thrown there.
            dialog->deleteLater();
            platform::guarded([&] {
                if (!moved) {
                    const QString reason = problem.reason.isEmpty() ? text("przyczyna nieznana") : problem.reason;
                    platform::showError(&window, text("Nie można przenieść zamówień: %1.").arg(reason),
                                        problem.details);
                    return;
                }
                // A stopped move leaves the setting unset, and a chosen file does not touch it,
                // since it says nothing about this computer's own history.
                if (kind == MoveKind::LocalToServer && moved->complete())
                    settings::noteHistoryMoveOffered();
                platform::showNotice(&window, outcomeText(kind, file, *moved));
            });
        });
}

} // namespace

void offerLocalHistoryMove(QWidget& window, history::HistoryThread& history, const QString& localFile)
{
    // An empty path means that there is no local history to offer.
    if (localFile.isEmpty() || settings::historyMoveOffered())
        return;
    const QString question = text("Na tym komputerze jest historia zamówień zapisana przed przejściem na wspólną "
                                  "historię biura (%1). Zamówienia z niej nie są widoczne na serwerze.\n\n"
                                  "Przenieść zamówienia z tego komputera na serwer?")
                                 .arg(QDir::toNativeSeparators(localFile));
    // A refusal is remembered at once, while consent is remembered in moveOrders, after the last
    // order has gone over.
    if (!platform::askYesNo(&window, question)) {
        settings::noteHistoryMoveOffered();
        return;
    }
    moveOrders(window, history, localFile, MoveKind::LocalToServer);
}

void moveOrdersFromChosenFile(QWidget& window, history::HistoryThread& history)
{
    const QString file = platform::chooseFileToOpen(&window, text("Wczytaj historię z pliku"),
                                                    QFileInfo(history::localHistoryFile()).absolutePath(),
                                                    text("Historia zamówień (*.sqlite);;Wszystkie pliki (*)"));
    // An empty name means that the user cancelled the dialog.
    if (!file.isEmpty())
        moveOrders(window, history, file, MoveKind::ChosenFile);
}

} // namespace history_view
