// The customer-data panel: the ordering company's name, tax number, address and contact
// numbers, each in a field that keeps only what the working files can hold. The fields start
// empty; their samples show as placeholders and are never part of the data.
#pragma once

#include "history/order_record.h"

#include <QString>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace order {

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

    // The seven fields as typed.
    history::CustomerDetails details() const;
    void fillIn(const history::CustomerDetails& customer);
    bool isEmpty() const;

    QLineEdit* const name;
    QLineEdit* const company;
    QLineEdit* const taxNumber;
    QPlainTextEdit* const address;
    QLineEdit* const phone;
    QLineEdit* const fax;
    QLineEdit* const email;

private:
    QList<QWidget*> fields() const;
};

} // namespace order
