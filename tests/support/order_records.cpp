/*
 * Builds a sample order with awkward content and compares two orders field by field. Choices and
 * customer details are flattened to string lists first, so that QCOMPARE can print the entry that
 * differs.
 */
#include "support/order_records.h"

#include <QTest>

namespace support {

namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Arbitrary bytes between an RTF opening and a closing brace, zero bytes and line breaks among
// them, so that storage which treats the fax as text or stops at a zero shows up.
QByteArray everyByte()
{
    QByteArray bytes = "{\\rtf1\\ansi\\ansicpg1250 Zam\\'f3wienie\r\n";
    // The counter is an int because a byte-sized one could never reach 256 and the loop would not
    // end.
    for (int value = 0; value < 256; ++value)
        bytes.append(char(value));
    return bytes + "}";
}

} // namespace

// The trailing Z is what makes the result UTC; without it Qt reads the text as local time. Text
// that does not parse gives an invalid QDateTime.
QDateTime utcTime(const char* isoUtc)
{
    return QDateTime::fromString(QString::fromLatin1(isoUtc), Qt::ISODateWithMs);
}

// The key, the salesperson and the printing, mailing and removal fields keep their defaults; a
// test that needs them sets them on the result.
orders::OrderRecord fullOrder()
{
    orders::OrderRecord order;
    order.orderedAt = utcTime("2024-02-03T10:15:30.123Z");
    order.plant = orders::Plant::ColdStore;
    order.choices = {{QStringLiteral("MEKwen1"), QStringLiteral("2")},
                     {QStringLiteral("MEKcom1"), text("4,0 kW 8 A")},
                     {QStringLiteral("MEKagr1"), text("Sprężarka półhermetyczna")}};
    order.totalText = text("3673,35 zł");
    // Money counts ten-thousandths here: 36733500 units are the 3673,35 of totalText, so the two
    // have to be changed together.
    order.total = pricing::Money::fromUnits(36733500);
    order.summaryLines = {text("Moc silnika sprężarki:                  4,0 kW 8 A"), QString(),
                          text("Razem netto:                            3673,35 zł")};
    order.customer = {text("Bożena Kowalczyk"),
                      text("Elektro-Mont"),
                      text("111-222-33-44"),
                      text("ul. Żelazna 5\n00-001 Warszawa"),
                      QStringLiteral("+48 22 555 01 02"),
                      QStringLiteral("22 555 01 03"),
                      QStringLiteral("biuro@example.com")};
    order.customerLines = {order.customer.name, order.customer.company, text("ul. Żelazna 5"), text("00-001 Warszawa")};
    order.faxRtf = everyByte();
    order.priceList = {text("Cennik 2027/1"), QDate(2027, 1, 1)};
    return order;
}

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

// A QCOMPARE that fails returns from this function only, not from the test that called it, so the
// caller goes on unless it checks QTest::currentTestFailed().
void verifySameOrder(const orders::OrderRecord& loaded, const orders::OrderRecord& recorded)
{
    // An order recorded without a key was given one.
    if (!recorded.key.isEmpty())
        QCOMPARE(loaded.key, recorded.key);
    QCOMPARE(loaded.orderedAt, recorded.orderedAt);
    QCOMPARE(loaded.plant, recorded.plant);
    QCOMPARE(choiceTexts(loaded.choices), choiceTexts(recorded.choices));
    QCOMPARE(loaded.totalText, recorded.totalText);
    // Compared as whole units, so no rounding or formatting can hide a difference.
    QCOMPARE(loaded.total.units(), recorded.total.units());
    QCOMPARE(loaded.summaryLines, recorded.summaryLines);
    QCOMPARE(loaded.customerLines, recorded.customerLines);
    QCOMPARE(customerTexts(loaded.customer), customerTexts(recorded.customer));
    QCOMPARE(loaded.faxRtf, recorded.faxRtf);
    QCOMPARE(loaded.printedAt, recorded.printedAt);
    QCOMPARE(loaded.mailedAt, recorded.mailedAt);
    QCOMPARE(loaded.mailedPdf, recorded.mailedPdf);
    QCOMPARE(loaded.salesperson, recorded.salesperson);
    QCOMPARE(loaded.removedAt, recorded.removedAt);
    QCOMPARE(loaded.removedBy, recorded.removedBy);
    QCOMPARE(loaded.priceList, recorded.priceList);
}

} // namespace support
