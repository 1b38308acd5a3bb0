// Price list files: the built-in list's file prices as the built-in list over every price example
// (price_scenarios.h); good files read, and every fault of a bad file refuses it as a whole with
// its own message.
// moc 6.4 cannot read GCC 12's <concepts> unless a Qt header came first, so QtTest leads.
#include <QtTest>

#include "doubled_price_list.h"
#include "price_lists/price_list_file.h"
#include "price_scenarios.h"
#include "pricing/compressor.h"
#include "pricing/condenser.h"
#include "pricing/evaporator.h"
#include "pricing/heating.h"

#include <QJsonDocument>
#include <QJsonObject>

using pricing::PriceList;

namespace {

// Only a label for the messages: readPriceList() is given the bytes directly, and no file of this
// name is opened.
const QString fileName = QStringLiteral("cennik.json");

// The environment must name the source folder. When it is unset the path begins at the root, and
// the tests that open the sample fail.
QString sourceFile(const char* path)
{
    return qEnvironmentVariable("SKARVEL_SOURCE_DIR") + u'/' + QLatin1String(path);
}

// The starting point for the altered files below: the writer's own output, so a row differs from a
// good file only where it says so.
QJsonObject builtInObject()
{
    return QJsonDocument::fromJson(price_lists::priceListJson(pricing::builtInPriceList())).object();
}

// The object with the value at the path replaced, or removed where the value is undefined.
QJsonObject changed(QJsonObject object, QStringList path, const QJsonValue& value)
{
    // The path must hold at least one key. Objects are copied by value, so the changed inner
    // object has to be put back at each level: for "tabele", "Szafa", "30 kW 58 A" the item is set
    // first, then "Szafa" is inserted again, then "tabele". A step that is missing or is no object
    // is treated as an empty object.
    const QString key = path.takeFirst();
    if (!path.isEmpty())
        object.insert(key, changed(object.value(key).toObject(), path, value));
    else if (value.isUndefined())
        object.remove(key);
    else
        object.insert(key, value);
    return object;
}

// The path starts below "tabele": a table, then an item, or for a table with columns a table, a
// column and an item.
QByteArray withTableValue(const QStringList& path, const QJsonValue& value)
{
    return QJsonDocument(changed(builtInObject(), QStringList{QStringLiteral("tabele")} + path, value)).toJson();
}

QByteArray withField(const QString& field, const QJsonValue& value)
{
    return QJsonDocument(changed(builtInObject(), {field}, value)).toJson();
}

// Keys must match the file's spelling exactly, spaces included. A wrong one would add an unknown
// item instead of changing this one.
const QString cabinet = QStringLiteral("Szafa");
const QString power30 = QStringLiteral("30 kW 58 A");

// Every amount that a price example's selection gets from the list, as text.
QStringList examplePrices(const PriceList& list)
{
    using namespace pricing;
    // The amounts go into one flat list in a fixed order, so two results are equal only if every
    // amount agrees at its place, and QCOMPARE names the first index that differs.
    QStringList prices;
    const auto add = [&prices](std::initializer_list<Money> amounts) {
        for (const Money amount : amounts)
            prices << QString::fromStdString(moneyText(amount));
    };
    for (const auto& example : scenarios::compressors) {
        const auto& pick = example.pick;
        const CompressorPrices p =
            priceCompressors({pick.power, pick.count, pick.starter, pick.protection, pick.lpControl}, {}, list).prices;
        add({p.cabinet, p.starters, p.protection, p.lpControl, p.subtotal});
    }
    for (const auto& example : scenarios::condensers) {
        // Each example is priced under both inverter rules, whichever it was written for, so that
        // more of the list's amounts are reached. The loops for controllers and heating kinds
        // below do the same.
        for (const InverterPricing inverter : {InverterPricing::PerFan, InverterPricing::Once}) {
            const auto& pick = example.pick;
            const CondenserPrices p = priceCondenserFans({pick.power, pick.count, pick.control}, {}, inverter, list);
            add({p.contactors, p.protection, p.fanControl, p.subtotal});
        }
    }
    for (const auto& example : scenarios::evaporators) {
        for (const ControllerList controllers :
             {ControllerList::AirHandlingUnit, ControllerList::ColdStore, ControllerList::Chiller}) {
            const auto& pick = example.pick;
            // Prices are taken per motor, so the count of evaporators and their fans is first
            // turned into a count of motors.
            const int motors = fanMotorCount(pick.count, pick.fansPerEvaporator);
            const EvaporatorPrices p =
                priceEvaporatorMotors({pick.power, motors, pick.controller}, controllers, {}, list);
            add({p.contactors, p.protection, p.controller, p.subtotal});
        }
    }
    for (const auto& example : scenarios::heatings) {
        for (const HeatingKind kind : {HeatingKind::Flat, HeatingKind::Electric}) {
            const auto& pick = example.pick;
            const HeatingPrices p = priceHeating({kind, pick.count, pick.power, pick.switching}, {}, list);
            add({p.protection, p.switching, p.subtotal});
        }
    }
    return prices;
}

} // namespace

class TestPriceLists : public QObject {
    Q_OBJECT

private slots:
    void builtInFileIsWhatTheWriterWrites();
    void builtInFilePricesAsTheBuiltInList();
    void writtenListReadsBack();
    void goodFiles_data();
    void goodFiles();
    void badFiles_data();
    void badFiles();
    void fileThatCannotBeRead();
    void fileOverOneMegabyte();
};

// The sample is generated (tools/price_list), never edited by hand.
void TestPriceLists::builtInFileIsWhatTheWriterWrites()
{
    QFile file(sourceFile("data/cennik-podstawowy.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compared byte for byte, so key order and white space count too. A change to the built-in
    // prices or to the writer needs the sample generated again.
    QCOMPARE(file.readAll(), price_lists::priceListJson(pricing::builtInPriceList()));
}

void TestPriceLists::builtInFilePricesAsTheBuiltInList()
{
    const price_lists::PriceListReading reading =
        price_lists::readPriceListFile(sourceFile("data/cennik-podstawowy.json"));
    // Checked before the list is dereferenced; a refusal is printed as the reason for the failure.
    QVERIFY2(reading.priceList, qPrintable(reading.refusal));
    QCOMPARE(examplePrices(*reading.priceList), examplePrices(pricing::builtInPriceList()));
    // The amounts are compared first because that failure points at a price. This check then
    // covers what no example prices, such as the name and the dates.
    QVERIFY(*reading.priceList == pricing::builtInPriceList());
}

// A list with other amounts, an end date and no soft starter to order comes back as written.
void TestPriceLists::writtenListReadsBack()
{
    PriceList list = doubledPriceList();
    list.validUntil = pricing::Date{2027, 12, 31};
    // Gives the last soft starter a plain price of 1234,56 zł, an amount that uses both decimals.
    list.compressor.softStarter.back() = pricing::Money::fromGrosze(123456);
    const price_lists::PriceListReading reading =
        price_lists::readPriceList(price_lists::priceListJson(list), fileName);
    QVERIFY2(reading.priceList, qPrintable(reading.refusal));
    QVERIFY(*reading.priceList == list);
    // Shows that the examples can tell the two lists apart; otherwise the next comparison would
    // also pass for a reader that gave back the built-in amounts.
    QVERIFY(examplePrices(list) != examplePrices(pricing::builtInPriceList()));
    QCOMPARE(examplePrices(*reading.priceList), examplePrices(list));
}

void TestPriceLists::goodFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Empty stands for a list without an end date.
    QTest::addColumn<QString>("validUntil");

    const QByteArray builtIn = price_lists::priceListJson(pricing::builtInPriceList());
    QTest::newRow("as written") << builtIn << QString();
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF") + builtIn << QString();
    QTest::newRow("no end date") << withField(QStringLiteral("do"), QJsonValue::Undefined) << QString();
    QTest::newRow("end date") << withField(QStringLiteral("do"), QStringLiteral("2030-06-30"))
                              << QStringLiteral("2030-06-30");
    // The built-in list begins on 2000-01-01 and the last day is included, so a list for a single
    // day is good. One day earlier is refused in badFiles_data().
    QTest::newRow("ends on its first day")
        << withField(QStringLiteral("do"), QStringLiteral("2000-01-01")) << QStringLiteral("2000-01-01");
    // "01700.00" must read as 1700 zł and "103.35" as 103,35 zł, the amounts the built-in list
    // already has there, since goodFiles() expects that list unchanged.
    QTest::newRow("dot, trailing zeros, leading zero")
        << QJsonDocument(changed(changed(builtInObject(), {"tabele", cabinet, power30}, QStringLiteral("01700.00")),
                                 {"tabele", "Rozruch kompresora", "Bezpośredni", "4,0 kW 8 A"},
                                 QStringLiteral("103.35")))
               .toJson()
        << QString();
}

// Each reads as the built-in list, its end date aside.
void TestPriceLists::goodFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, validUntil);

    const price_lists::PriceListReading reading = price_lists::readPriceList(bytes, fileName);
    QVERIFY2(reading.priceList, qPrintable(reading.refusal));
    QCOMPARE(reading.refusal, QString());
    PriceList expected = pricing::builtInPriceList();
    if (!validUntil.isEmpty()) {
        // The expected list takes its end date from the row, as the one field allowed to differ.
        const QDate until = QDate::fromString(validUntil, Qt::ISODate);
        expected.validUntil = pricing::Date{until.year(), until.month(), until.day()};
    }
    QVERIFY(*reading.priceList == expected);
}

void TestPriceLists::badFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The whole message, compared for equality in badFiles(), so a change of wording in the reader
    // has to be repeated here.
    QTest::addColumn<QString>("refusal");

    const QStringList softStart{QStringLiteral("Rozruch kompresora"), QStringLiteral("Softstart")};
    const QStringList factors{QStringLiteral("Współczynnik szafy wg ilości kompresorów")};
    QByteArray notUtf8 = price_lists::priceListJson(pricing::builtInPriceList());
    // A UTF-8 character cannot begin with the byte B3, so the name is malformed text while the
    // JSON around it stays as written.
    notUtf8.replace("Cennik podstawowy", "Cennik \xB3\xF3\xE6");

    // clang-format off
    QTest::newRow("missing item")
        << withTableValue({cabinet, power30}, QJsonValue::Undefined)
        << "Cennik „cennik.json” nie zawiera ceny pozycji „30 kW 58 A” w tabeli „Szafa”.";
    // In a table with columns the message names the place as table, colon, column.
    QTest::newRow("missing item of a column")
        << withTableValue(softStart + QStringList{"55 kW 104 A"}, QJsonValue::Undefined)
        << "Cennik „cennik.json” nie zawiera ceny pozycji „55 kW 104 A” w tabeli „Rozruch kompresora: Softstart”.";
    QTest::newRow("missing single price")
        << withTableValue({"Grzanie wodne lub gorącym gazem"}, QJsonValue::Undefined)
        << "Cennik „cennik.json” nie zawiera ceny „Grzanie wodne lub gorącym gazem”.";
    QTest::newRow("missing table")
        << withTableValue({"Stycznik silnika"}, QJsonValue::Undefined)
        << "Cennik „cennik.json” nie zawiera tabeli „Stycznik silnika”.";
    // A missing column is reported as a missing table under its joined name, although the table
    // around it is there.
    QTest::newRow("missing column")
        << withTableValue(softStart, QJsonValue::Undefined)
        << "Cennik „cennik.json” nie zawiera tabeli „Rozruch kompresora: Softstart”.";
    // Only a space is left out. The right item is still in the file, so the extra key is the
    // single fault.
    QTest::newRow("unknown item")
        << withTableValue({cabinet, "30 kW 58A"}, "1700")
        << "Cennik „cennik.json” zawiera w tabeli „Szafa” nieznaną pozycję „30 kW 58A”.";
    QTest::newRow("unknown item of a column")
        << withTableValue(softStart + QStringList{"110 kW 210 A"}, "3000")
        << "Cennik „cennik.json” zawiera w tabeli „Rozruch kompresora: Softstart” nieznaną pozycję „110 kW 210 A”.";
    // Even an empty table is refused when its name is not known.
    QTest::newRow("unknown table")
        << withTableValue({"Transport"}, QJsonObject{})
        << "Cennik „cennik.json” zawiera nieznaną tabelę „Transport”.";
    QTest::newRow("unknown field")
        << withField("waluta", "PLN")
        << "Cennik „cennik.json” zawiera nieznane pole „waluta”.";
    QTest::newRow("one amount for a table")
        << withTableValue({cabinet}, "1000")
        << "Cennik „cennik.json” ma w miejscu tabeli „Szafa” pojedynczą wartość zamiast cen jej pozycji.";
    QTest::newRow("letters")
        << withTableValue({cabinet, power30}, "tysiąc")
        << "Cennik „cennik.json”: cena pozycji „30 kW 58 A” w tabeli „Szafa”, „tysiąc”, nie jest kwotą zapisaną jako tekst (na przykład „103,35”).";
    QTest::newRow("currency after the amount")
        << withTableValue({cabinet, power30}, "1700 zł")
        << "Cennik „cennik.json”: cena pozycji „30 kW 58 A” w tabeli „Szafa”, „1700 zł”, nie jest kwotą zapisaną jako tekst (na przykład „103,35”).";
    // The amount itself would be right, but it must be written as text; a JSON number is refused.
    QTest::newRow("a JSON number")
        << withTableValue({cabinet, power30}, 1700)
        << "Cennik „cennik.json”: cena pozycji „30 kW 58 A” w tabeli „Szafa”, „1700”, nie jest kwotą zapisaną jako tekst (na przykład „103,35”).";
    // These words stand for an item without a price, which this column does not allow, so they are
    // refused like any other text that is no amount.
    QTest::newRow("to order where a price must be")
        << withTableValue({"Rozruch kompresora", "Bezpośredni", "75 kW 142 A"}, "na zamówienie")
        << "Cennik „cennik.json”: cena pozycji „75 kW 142 A” w tabeli „Rozruch kompresora: Bezpośredni”, „na zamówienie”, nie jest kwotą zapisaną jako tekst (na przykład „103,35”).";
    QTest::newRow("negative")
        << withTableValue({"Stycznik silnika", "3kW"}, "-91")
        << "Cennik „cennik.json”: cena pozycji „3kW” w tabeli „Stycznik silnika” jest ujemna („-91”).";
    // A third decimal is refused, not rounded.
    QTest::newRow("three decimals")
        << withTableValue({"Zabezpieczenie grzałki", "3kW"}, "93,355")
        << "Cennik „cennik.json”: cena pozycji „3kW” w tabeli „Zabezpieczenie grzałki” ma więcej niż dwa miejsca po przecinku („93,355”).";
    // One grosz above the limit of 100000 zł, the smallest amount that can exceed it.
    QTest::newRow("over the largest amount")
        << withTableValue({cabinet, power30}, "100000,01")
        << "Cennik „cennik.json”: cena pozycji „30 kW 58 A” w tabeli „Szafa” przekracza 100000 zł („100000,01”).";
    // Far beyond 9223372036854775807, the largest signed 64-bit value. It must be told as too
    // large, neither wrapping round to a smaller amount nor passing for text that is no number.
    QTest::newRow("more digits than any integer")
        << withTableValue({cabinet, power30}, "99999999999999999999999")
        << "Cennik „cennik.json”: cena pozycji „30 kW 58 A” w tabeli „Szafa” przekracza 100000 zł („99999999999999999999999”).";
    // The key is present, so null counts as a wrong amount here and not as a missing price.
    QTest::newRow("single price not an amount")
        << withTableValue({"Grzanie wodne lub gorącym gazem"}, QJsonValue::Null)
        << "Cennik „cennik.json”: cena „Grzanie wodne lub gorącym gazem”, „null”, nie jest kwotą zapisaną jako tekst (na przykład „103,35”).";
    // Factors allow one decimal where prices allow two, so "1,75" would pass as a price.
    QTest::newRow("factor with two decimals")
        << withTableValue(factors + QStringList{"2"}, "1,75")
        << "Cennik „cennik.json”: współczynnik pozycji „2” w tabeli „Współczynnik szafy wg ilości kompresorów” ma więcej niż jedno miejsce po przecinku („1,75”).";
    // The factor for 3 is set equal to the one for 2. Each is valid alone; the fault shows only
    // when neighbours are compared, because factors must grow strictly.
    QTest::newRow("factors out of order")
        << withTableValue(factors + QStringList{"3"}, "1,7")
        << "Cennik „cennik.json”: współczynnik szafy dla 3 kompresorów (1,7) nie jest większy niż dla 2 (1,7).";
    // The form is right but February has no 30th day, so the calendar is checked as well as the
    // pattern.
    QTest::newRow("first day not a day")
        << withField("od", "2027-02-30")
        << "Cennik „cennik.json” podaje w polu „od” „2027-02-30”, co nie jest datą w postaci rrrr-mm-dd.";
    QTest::newRow("first day written otherwise")
        << withField("od", "1.02.2027")
        << "Cennik „cennik.json” podaje w polu „od” „1.02.2027”, co nie jest datą w postaci rrrr-mm-dd.";
    QTest::newRow("last day a number")
        << withField("do", 2027)
        << "Cennik „cennik.json” podaje w polu „do” „2027”, co nie jest datą w postaci rrrr-mm-dd.";
    QTest::newRow("no first day")
        << withField("od", QJsonValue::Undefined)
        << "Cennik „cennik.json” nie podaje w polu „od” daty, od której obowiązuje.";
    // Unlike a null price, a null first day is treated as not given and gets the same message as a
    // removed field.
    QTest::newRow("first day null")
        << withField("od", QJsonValue::Null)
        << "Cennik „cennik.json” nie podaje w polu „od” daty, od której obowiązuje.";
    // The last day is one day before the first, the closest case that must be refused.
    QTest::newRow("ends before it begins")
        << withField("do", "1999-12-31")
        << "Cennik „cennik.json” obowiązuje do 1999-12-31, czyli przed dniem, od którego obowiązuje (2000-01-01).";
    // A name made only of spaces counts as none.
    QTest::newRow("no name")
        << withField("nazwa", "  ")
        << "Cennik „cennik.json” nie ma nazwy w polu „nazwa”.";
    QTest::newRow("later format")
        << withField("wersja", 2)
        << "Cennik „cennik.json” ma format w wersji 2, a ten program czyta tylko wersję 1.";
    // The version must be a JSON number: the text "1" counts as no version at all, not as a wrong
    // one.
    QTest::newRow("no format version")
        << withField("wersja", "1")
        << "Cennik „cennik.json” nie podaje wersji formatu w polu „wersja”.";
    QTest::newRow("no tables")
        << withField("tabele", QJsonValue::Undefined)
        << "Cennik „cennik.json” nie zawiera tabel cen w polu „tabele”.";
    // The text has 13 characters and stops after the comma, so the fault is reported at place 14,
    // counted from one, just past the end.
    QTest::newRow("not JSON")
        << QByteArray("{\"wersja\": 1,")
        << "Plik „cennik.json” nie jest cennikiem: nie jest poprawnym plikiem JSON (błąd w znaku 14).";
    // Valid JSON with an array at the top, so it passes the parser and is refused for its shape.
    QTest::newRow("JSON but no object")
        << QByteArray("[1, 2]")
        << "Plik „cennik.json” nie jest cennikiem: nie zawiera obiektu JSON z polami cennika.";
    QTest::newRow("not UTF-8")
        << notUtf8
        << "Plik „cennik.json” nie jest cennikiem: nie jest tekstem w kodowaniu UTF-8.";
    // Spaces after the closing brace are still valid JSON, so size is the only fault of this file.
    QTest::newRow("over 1 MB")
        << price_lists::priceListJson(pricing::builtInPriceList()) + QByteArray(price_lists::largestFileBytes, ' ')
        << "Plik „cennik.json” nie jest cennikiem: ma ponad 1 MB.";
    // clang-format on
}

void TestPriceLists::badFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, refusal);

    const price_lists::PriceListReading reading = price_lists::readPriceList(bytes, fileName);
    QCOMPARE(reading.refusal, refusal);
    // One fault refuses the whole file; no partly read list comes back beside the message.
    QVERIFY(!reading.priceList);
}

void TestPriceLists::fileThatCannotBeRead()
{
    // The message gives the bare file name, without the folder it was looked for in.
    const price_lists::PriceListReading reading = price_lists::readPriceListFile(QStringLiteral("brak/cennik.json"));
    QCOMPARE(reading.refusal, QString::fromUtf8("Nie można odczytać pliku „cennik.json”."));
    QVERIFY(!reading.priceList);
}

// Read from the disk, a file over the limit is refused without being read whole.
void TestPriceLists::fileOverOneMegabyte()
{
    QFile file(QStringLiteral("duzy-cennik.json"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Growing the file by resize() avoids writing out its contents. Those are no price list
    // either, so the message below also shows that size is judged before content.
    QVERIFY(file.resize(4 * price_lists::largestFileBytes));
    file.close();
    const price_lists::PriceListReading reading = price_lists::readPriceListFile(file.fileName());
    // Removed before the checks, because a failed check leaves the method at once and the file
    // would stay behind.
    QVERIFY(file.remove());
    QCOMPARE(reading.refusal, QString::fromUtf8("Plik „duzy-cennik.json” nie jest cennikiem: ma ponad 1 MB."));
    QVERIFY(!reading.priceList);
}

// Runs without an application object, so the code tested here must not depend on one.
QTEST_APPLESS_MAIN(TestPriceLists)
#include "test_price_lists.moc"
