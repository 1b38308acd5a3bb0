// "Eksportuj...": the orders listed written as CSV, and read back by LibreOffice Calc as a
// spreadsheet in Polish settings reads them: Polish letters, amounts as numbers with their decimal
// comma, times as dates, a name that looks like a formula kept as text.
#include "history/order_history.h"
#include "support/checked.h"
#include "support/file_bytes.h"
#include "support/libreoffice.h"
#include "support/order_records.h"

#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <ctime>

using history::OrderHistory;
using history::SqliteFile;

namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A cell as Calc read it: its type, its value where it has one, and the text it shows.
struct Cell {
    QString type, value, shown;
};

// The first table's rows of a flat OpenDocument spreadsheet, repeated cells spelled out.
std::vector<std::vector<Cell>> spreadsheetRows(const QByteArray& fods)
{
    std::vector<std::vector<Cell>> rows;
    QXmlStreamReader xml(fods);
    Cell cell;
    int repeated = 1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("table-row")) {
            rows.emplace_back();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("table-cell")) {
            const QXmlStreamAttributes attributes = xml.attributes();
            cell = {attributes.value(QLatin1String("office:value-type")).toString(),
                    attributes.hasAttribute(QLatin1String("office:date-value"))
                        ? attributes.value(QLatin1String("office:date-value")).toString()
                        : attributes.value(QLatin1String("office:value")).toString(),
                    {}};
            repeated = std::min(attributes.value(QLatin1String("table:number-columns-repeated")).toInt(), 20);
        } else if (xml.isStartElement() && xml.name() == QLatin1String("p")) {
            cell.shown += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.isEndElement() && xml.name() == QLatin1String("table-cell") && !rows.empty()) {
            for (int copy = 0; copy < std::max(repeated, 1); ++copy)
                rows.back().push_back(cell);
        } else if (xml.isEndElement() && xml.name() == QLatin1String("table")) {
            break;
        }
    }
    return rows;
}

} // namespace

class TestHistoryExport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A zone away from UTC, so that a time written in UTC instead of local time shows.
        qputenv("TZ", "Europe/Warsaw");
        tzset();
    }
    void init()
    {
        m_scratch = std::make_unique<QTemporaryDir>(QDir::current().absoluteFilePath(QStringLiteral("eksport-XXXXXX")));
        QVERIFY(m_scratch->isValid());
    }
    void csvReadBackByCalc();
    void searchAppliedAndFileKeptOnFailure();

private:
    QString path(const char* name) const { return m_scratch->filePath(QLatin1String(name)); }
    std::unique_ptr<QTemporaryDir> m_scratch;
};

void TestHistoryExport::csvReadBackByCalc()
{
    OrderHistory history(SqliteFile{path("historia.sqlite")}, path("oczekujace"));
    orders::OrderRecord first = support::fullOrder();
    first.salesperson = text("Łucja Sprzedająca");
    first.printedAt = support::utcTime("2024-02-03T11:00:00.000Z");
    orders::OrderRecord second = support::fullOrder();
    second.orderedAt = support::utcTime("2024-02-04T09:00:00.000Z");
    second.customer.name = text("=1+1");
    second.customer.company = text("Chłód; \"Zimno\" i syn");
    second.total = pricing::Money::fromUnits(1234567800);
    QVERIFY(history.record(first) && history.record(second));

    const QString csv = path("zamowienia.csv");
    QCOMPARE(history.exportList({}, csv), std::optional<int>(2));
    const QByteArray bytes = support::fileBytes(csv);
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"
                             "Data;Instalacja;Sprzedawca;Zamawiaj\xC4\x85"
                             "cy;"));
    QCOMPARE(bytes.count("\r\n"), 3);

    QDir scratch(m_scratch->path());
    // ";" between fields, '"' around them, UTF-8, the first line read, Polish for numbers and dates.
    const QString fods = support::convertWithLibreOffice(scratch, csv, QStringLiteral("fods"),
                                                         {QStringLiteral("--infilter=CSV:59,34,76,1,,1045")});
    const std::vector<std::vector<Cell>> rows = spreadsheetRows(support::fileBytes(fods));
    QVERIFY2(rows.size() >= 3, qPrintable(fods));
    QStringList captions;
    for (int column = 0; column < 12; ++column)
        captions << rows[0][std::size_t(column)].shown;
    QCOMPARE(captions, QStringList({"Data", "Instalacja", "Sprzedawca", text("Zamawiający"), "Firma", "NIP", "Adres",
                                    "Telefon", "Faks", "E-mail", "Cena netto", text("Wysłano")}));
    // Newest first, as the list shows them.
    const std::vector<Cell>& newest = rows[1];
    const std::vector<Cell>& older = rows[2];
    QCOMPARE(newest[0].type, QStringLiteral("date"));
    QCOMPARE(newest[0].value, QStringLiteral("2024-02-04T10:00:00"));
    QCOMPARE(newest[3].type, QStringLiteral("string"));
    QCOMPARE(newest[3].shown, text("'=1+1"));
    QCOMPARE(newest[4].shown, text("Chłód; \"Zimno\" i syn"));
    QCOMPARE(newest[10].type, QStringLiteral("float"));
    QCOMPARE(newest[10].value, QStringLiteral("123456.78"));
    QCOMPARE(older[1].shown, text("Mroźnia lub chłodnia"));
    QCOMPARE(older[2].shown, text("Łucja Sprzedająca"));
    QCOMPARE(older[3].shown, text("Bożena Kowalczyk"));
    QCOMPARE(older[5].shown, QStringLiteral("111-222-33-44"));
    QCOMPARE(older[6].shown, text("ul. Żelazna 5, 00-001 Warszawa"));
    QCOMPARE(older[10].value, QStringLiteral("3673.35"));
    QCOMPARE(older[11].type, QStringLiteral("date"));
    QCOMPARE(older[11].value, QStringLiteral("2024-02-03T12:00:00"));
}

// Only what the search lists goes out; a file that cannot be written is said so, and one that
// was there stays as it was.
void TestHistoryExport::searchAppliedAndFileKeptOnFailure()
{
    OrderHistory history(SqliteFile{path("historia.sqlite")}, path("oczekujace"));
    orders::OrderRecord other = support::fullOrder();
    other.customer.name = text("Inny Klient");
    QVERIFY(history.record(support::fullOrder()) && history.record(other));
    const QString csv = path("wybrane.csv");
    QCOMPARE(history.exportList({text("inny")}, csv), std::optional<int>(1));
    QVERIFY(support::fileBytes(csv).contains("Inny Klient"));
    QVERIFY(!support::fileBytes(csv).contains("Kowalczyk"));

    const QString folder = path("brak/folderu/plik.csv");
    QCOMPARE(history.exportList({}, folder), std::nullopt);
    QVERIFY2(history.problem().reason.startsWith(text("nie można zapisać pliku „")),
             qPrintable(history.problem().reason));
}

QTEST_GUILESS_MAIN(TestHistoryExport)
#include "test_history_export.moc"
