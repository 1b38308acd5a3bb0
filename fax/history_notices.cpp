#include "fax/history_notices.h"

#include "history/order_history.h"
#include "platform/desktop/messages.h"

namespace fax {

void tellOfMovedAsideHistory(QWidget* parent, history::OrderHistory& history)
{
    const QString movedTo = history.takeMovedAsideFile();
    if (!movedTo.isEmpty())
        platform::showWarning(parent, QString::fromUtf8("Plik historii zamówień był uszkodzony. Przeniesiono go do "
                                                        "%1 i rozpoczęto nową historię.")
                                          .arg(movedTo));
}

} // namespace fax
