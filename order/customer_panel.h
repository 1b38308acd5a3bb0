// The customer-data panel: the ordering company's name, tax number, address and contact
// numbers, each in a field that keeps only what the working files can hold.
#pragma once

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace order {

class Tdane : public QWidget {
    Q_OBJECT
public:
    explicit Tdane(QWidget* parent = nullptr);

    QLineEdit* const nazwisko;
    QLineEdit* const firma;
    QLineEdit* const nip;
    QPlainTextEdit* const adres;
    QLineEdit* const telefon;
    QLineEdit* const faks;
    QLineEdit* const mail;
};

} // namespace order
