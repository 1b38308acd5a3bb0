// The fax of a recorded order as it was saved: read back from the bytes that the order history
// keeps, so that it shows, prints and mails as the fax that went out, whatever the recipient
// settings are today; and a window that shows it.
#pragma once

#include "orders/order.h"

#include <QWidget>

namespace platform {
class RichEdit;
} // namespace platform

namespace history_view {

// The order's saved fax in the area, file format included: the area saves it as the bytes that
// the wizard saved. Bytes that cannot be read back (not written by this program) give the fax
// built again from the stored lines by the wizard's builder.
void buildStoredFax(platform::RichEdit& fax, const orders::OrderRecord& order);

// The fax of one order, read-only, in a window of its own beside the history window.
class StoredFaxWindow : public QWidget {
    Q_OBJECT
public:
    explicit StoredFaxWindow(QWidget* parent = nullptr);

    // Shows the order's fax in place of the one shown before, and brings the window forward.
    void showOrder(const orders::OrderRecord& order);

private:
    platform::RichEdit* const m_fax;
};

} // namespace history_view
