// The fax of a recorded order: built again from the lines that the order history keeps, through
// the wizard's own fax builder, so that it shows, prints and mails as the fax that went out; and
// a window that shows it.
#pragma once

#include "orders/order.h"

#include <QWidget>

namespace platform {
class RichEdit;
} // namespace platform

namespace history_view {

// Builds the order's fax in the area as the wizard built it, font and file format included: the
// area saves it as the bytes that the wizard saved.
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
