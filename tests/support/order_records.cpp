#include "support/order_records.h"

#include <QTest>

namespace support {

QStringList customerTexts(const orders::CustomerDetails& customer)
{
    return {customer.name,  customer.company, customer.taxNumber, customer.address,
            customer.phone, customer.fax,     customer.email};
}

QStringList choiceTexts(const std::vector<orders::Choice>& choices)
{
    QStringList texts;
    for (const orders::Choice& choice : choices)
        texts << choice.control + QLatin1Char('=') + choice.value;
    return texts;
}

void verifySameOrder(const orders::OrderRecord& loaded, const orders::OrderRecord& recorded)
{
    QCOMPARE(loaded.orderedAt, recorded.orderedAt);
    QCOMPARE(loaded.plant, recorded.plant);
    QCOMPARE(choiceTexts(loaded.choices), choiceTexts(recorded.choices));
    QCOMPARE(loaded.totalText, recorded.totalText);
    QCOMPARE(loaded.total.units(), recorded.total.units());
    QCOMPARE(loaded.summaryLines, recorded.summaryLines);
    QCOMPARE(loaded.customerLines, recorded.customerLines);
    QCOMPARE(customerTexts(loaded.customer), customerTexts(recorded.customer));
    QCOMPARE(loaded.faxRtf, recorded.faxRtf);
    QCOMPARE(loaded.printedAt, recorded.printedAt);
    QCOMPARE(loaded.mailedAt, recorded.mailedAt);
    QCOMPARE(loaded.mailedPdf, recorded.mailedPdf);
}

} // namespace support
