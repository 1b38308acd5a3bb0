// The customer-data panel: the ordering company's name, tax number, address and contact
// numbers, each in a field that keeps only what the working files can hold. The fields start
// empty; their samples show as placeholders and are never part of the data.
#pragma once

#include "orders/order.h"

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace wizard {

class CustomerCompletion;

class CustomerPanel : public QWidget {
    Q_OBJECT
public:
    explicit CustomerPanel(QWidget* parent = nullptr);

    // What keeps the data from going to the maker: the first field to put right, top to bottom,
    // and what the user is told; no field when the data can go.
    struct Problem {
        QWidget* field = nullptr;
        QString message;
    };
    Problem problem() const;
    // Where the user goes on: the first field to put right, else the first field.
    QWidget* fieldToFillIn() const;

    // The seven fields as typed; the address without empty lines at its end.
    orders::CustomerDetails details() const;
    void fillIn(const orders::CustomerDetails& customer);

    // Past customers offered while the user types a name or a company; picking one fills in
    // all seven fields.
    CustomerCompletion& completion() const { return *m_completion; }
    // Offers the customer under the name field, as typing a name would.
    void offerCustomer(const orders::CustomerDetails& customer);

    // Clears the note under the fields, which tells what the last input lost.
    void clearNote();

    // The fax is one page: the address takes no more lines than that page has room for, and
    // no line of a field is longer than a line of the fax.
    static constexpr int maxAddressLines = 4;
    static constexpr int maxLineLength = 80;

    QLineEdit* const name;
    QLineEdit* const company;
    QLineEdit* const taxNumber;
    QPlainTextEdit* const address;
    QLineEdit* const phone;
    QLineEdit* const fax;
    QLineEdit* const email;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QWidget*> fields() const;
    void showNote(const QString& text);
    void keepAddressWithinLines();

    QLabel* const m_note;
    CustomerCompletion* const m_completion;
};

} // namespace wizard
