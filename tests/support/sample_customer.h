// The customer that the tests and benchmarks type when they go past the customer panel: the
// samples that the empty fields show, so that the working files hold the same bytes as before
// the samples became placeholders.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace support {

inline void fillInSampleCustomer(const QWidget& orderWindow)
{
    const struct {
        const char* name;
        const char* text;
    } customer[] = {
        {"nazwisko", "Anna Przykładowa"}, {"firma", "Twoja firma"},     {"nip", "000-00-00-000"},
        {"telefon", "(0-00) 00 00 000"},  {"faks", "(0-00) 00 00 000"}, {"mail", "anna.przykladowa@example.com"},
    };
    for (const auto& field : customer)
        orderWindow.findChild<QLineEdit*>(QString::fromLatin1(field.name))->setText(QString::fromUtf8(field.text));
    orderWindow.findChild<QPlainTextEdit*>(QStringLiteral("adres"))
        ->setPlainText(QStringLiteral("ul. xxx\nxx-xxx miasto\nwoj. xxx"));
}

} // namespace support
