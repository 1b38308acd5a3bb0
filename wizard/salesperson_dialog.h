// "Plik" → "Ustawienia...", and the question as the first order is recorded: the salesperson's
// name, which the orders recorded on this computer's account carry and the bin notes as who
// removed an order.
#pragma once

#include <QDialog>

class QLineEdit;

namespace wizard {

class SalespersonDialog : public QDialog {
    Q_OBJECT
public:
    explicit SalespersonDialog(QWidget* parent);

    // Shows the name as it is set, or the login name that stands in until it is.
    void showCurrent();

private:
    void onAccepted();

    QLineEdit* m_nameField;
};

} // namespace wizard
