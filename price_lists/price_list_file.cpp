/*
 * Turns the JSON bytes of a price list into a PriceList and a PriceList back into JSON. Both
 * directions walk priceCells(), where an entry pairs a path of keys with a slot in the PriceList,
 * so they share one layout of the tables. Reading checks the size, the encoding, the JSON, the
 * version and the field names before it fills the cells; the first fault is thrown as Refused and
 * becomes the message that readPriceList returns. Writing needs the cells of one table to stand
 * next to each other in priceCells(), otherwise the table's key would be written twice.
 */
#include "price_lists/price_list_file.h"

#include "price_lists/price_list_format.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

namespace price_lists {

namespace {

using pricing::PriceList;

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The largest amount a price list may hold: far above any part of a cabinet, and low enough that
// no count a spin box takes can make a sum overflow.
constexpr std::int64_t largestAmountZloty = 100000;
// In whole units, like the amount above: with one decimal place "100,0" passes as 1000 tenths and
// "100,1" is refused.
constexpr std::int64_t largestFactor = 100;

enum class NumberFault { None, NotNumber, Negative, TooManyDecimals, TooLarge };

struct Decimal {
    NumberFault fault;
    // Meaningful only when fault is None; the refusals leave it at 0.
    std::int64_t scaled = 0; // in units of the last decimal place allowed
};

// "103,35" or "103.35" with at most `decimals` places; no sign, spaces or grouping.
Decimal parseDecimal(const QString& number, int decimals, std::int64_t largestWhole)
{
    // The minus sign is matched only so that "-5" can be reported as negative rather than as no
    // number. A separator needs digits on both sides, so "5," and ",5" are refused.
    static const QRegularExpression form(QStringLiteral("^(-?)([0-9]+)(?:[.,]([0-9]+))?$"));
    const QRegularExpressionMatch match = form.match(number);
    if (!match.hasMatch())
        return {NumberFault::NotNumber};
    if (!match.captured(1).isEmpty())
        return {NumberFault::Negative};
    const QString fraction = match.captured(3);
    // Surplus places are refused, not rounded, even when they are zeros: "1,200" fails where two
    // are allowed.
    if (fraction.size() > decimals)
        return {NumberFault::TooManyDecimals};
    // Leading zeros go first, because the length check below takes the digit count for the size of
    // the number: "0000103" must count as three digits. The last digit stays, so "0" remains
    // readable.
    QString whole = match.captured(2);
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    std::int64_t scale = 1;
    for (int place = 0; place < decimals; ++place)
        scale *= 10;
    // More digits than the largest amount has cannot be read into an integer safely.
    if (whole.size() > QString::number(largestWhole).size())
        return {NumberFault::TooLarge};
    // The fraction is padded on the right to the full number of places: "103,5" with two decimals
    // gives 103 * 100 + 50 = 10350. A missing fraction becomes "00" and adds nothing.
    const std::int64_t scaled = whole.toLongLong() * scale + fraction.leftJustified(decimals, u'0').toLongLong();
    // The length check lets through numbers with as many digits as the limit, so the exact
    // comparison is still needed: "100000,01" gives 10000001, above 10000000.
    if (scaled > largestWhole * scale)
        return {NumberFault::TooLarge};
    return {NumberFault::None, scaled};
}

// A JSON value as the messages quote it.
QString shownValue(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        return QString::number(value.toDouble());
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        return QStringLiteral("[…]");
    case QJsonValue::Object:
        return QStringLiteral("{…}");
    // Covers an undefined value as well as a JSON null.
    default:
        return QStringLiteral("null");
    }
}

// Makes a path one entry of a set; the separator keeps {"a", "bc"} and {"ab", "c"} apart.
QString pathKey(const QStringList& path)
{
    return path.join(QChar(0x1F));
}

// Carries the finished message from the depth of the reading to readPriceList, which catches it.
// It has no standard exception base, so a handler for std::exception would not see it.
struct Refused {
    QString message;
};

// Reads one file's bytes; every fault ends the reading with the Refused that names it.
class Reader {
public:
    explicit Reader(const QString& fileName)
        : m_file(fileName)
    {
    }

    PriceList read(const QByteArray& bytes) const
    {
        const QJsonObject top = topObject(bytes);
        // The version comes before the field names, so a file in another format is refused for its
        // version and not for a field this one does not know.
        checkVersion(top);
        checkFields(top);
        PriceList priceList;
        priceList.name = name(top);
        const std::optional<pricing::Date> validFrom = date(top, validFromField);
        if (!validFrom)
            refuse(text("Cennik „%1” nie podaje w polu „od” daty, od której obowiązuje."));
        priceList.validFrom = *validFrom;
        priceList.validUntil = date(top, validUntilField);
        // Equal dates pass: such a list is valid for a single day.
        if (priceList.validUntil && *priceList.validUntil < priceList.validFrom) {
            refuse(text("Cennik „%1” obowiązuje do %2, czyli przed dniem, od którego obowiązuje (%3)."),
                   dateText(*priceList.validUntil), dateText(priceList.validFrom));
        }
        const QJsonValue tables = top.value(QLatin1String(tablesField));
        if (!tables.isObject())
            refuse(text("Cennik „%1” nie zawiera tabel cen w polu „tabele”."));
        // Must run before the cells are read, because cellValue takes it for granted that the
        // tables on its way are objects. It also makes a misspelt key show up as unknown instead
        // of as a missing price.
        checkKeysKnown(tables.toObject(), {});
        for (const PriceCell& cell : priceCells())
            fill(cell, cellValue(tables.toObject(), cell.path), priceList);
        // Compares factors with each other, so it has to wait until the loop has filled them.
        checkFactorsRise(priceList.compressor.cabinetCountFactor);
        return priceList;
    }

private:
    // The message: %1 is the file's name, %2 and on the texts given.
    template <typename... Texts>
    [[noreturn]] void refuse(const QString& message, const Texts&... texts) const
    {
        // The texts are put in by one call, so a "%2" inside a file name is not taken for a
        // placeholder, as it would be with chained arg() calls.
        throw Refused{message.arg(m_file, texts...)};
    }

    QJsonObject topObject(QByteArray bytes) const
    {
        // An editor on Windows may start a UTF-8 file with a byte order mark.
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        // The encoding is checked apart from the JSON so that a file saved in another code page
        // gets a message of its own. Stateless makes a sequence cut off at the end an error
        // instead of a wait for more bytes.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // The decoder decodes when its result becomes a string.
        const QString decoded = utf8.decode(bytes);
        if (utf8.hasError())
            refuse(text("Plik „%1” nie jest cennikiem: nie jest tekstem w kodowaniu UTF-8."));
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError)
            refuse(text("Plik „%1” nie jest cennikiem: nie jest poprawnym plikiem JSON (błąd w znaku %2)."),
                   QString::number(error.offset + 1));
        if (!document.isObject())
            refuse(text("Plik „%1” nie jest cennikiem: nie zawiera obiektu JSON z polami cennika."));
        return document.object();
    }

    void checkVersion(const QJsonObject& top) const
    {
        const QJsonValue version = top.value(QLatin1String(versionField));
        if (!version.isDouble())
            refuse(text("Cennik „%1” nie podaje wersji formatu w polu „wersja”."));
        // Compared as a double, so a fractional version is not cut down to a whole one that
        // happens to match.
        if (version.toDouble() != formatVersion) {
            refuse(text("Cennik „%1” ma format w wersji %2, a ten program czyta tylko wersję %3."), shownValue(version),
                   QString::number(formatVersion));
        }
    }

    void checkFields(const QJsonObject& top) const
    {
        static const QStringList known{QLatin1String(versionField), QLatin1String(nameField),
                                       QLatin1String(validFromField), QLatin1String(validUntilField),
                                       QLatin1String(tablesField)};
        // Unknown fields are refused rather than skipped: a misspelt end date would otherwise
        // count as absent and leave the list without an end.
        for (const QString& field : top.keys()) {
            if (!known.contains(field))
                refuse(text("Cennik „%1” zawiera nieznane pole „%2”."), field);
        }
    }

    std::string name(const QJsonObject& top) const
    {
        // toString() gives an empty string for anything but a JSON string, so an absent name, a
        // number and a name of blanks all meet the same refusal.
        const QString name = top.value(QLatin1String(nameField)).toString().trimmed();
        if (name.isEmpty())
            refuse(text("Cennik „%1” nie ma nazwy w polu „nazwa”."));
        return name.toStdString();
    }

    // The date in the field, nothing for an absent field or null.
    std::optional<pricing::Date> date(const QJsonObject& top, const char* field) const
    {
        const QJsonValue value = top.value(QLatin1String(field));
        if (value.isUndefined() || value.isNull())
            return std::nullopt;
        // The pattern fixes the number of digits and QDate checks the calendar: "2023-02-30" has
        // the right form but is no date.
        static const QRegularExpression form(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
        const QString shown = shownValue(value);
        const QDate date = QDate::fromString(shown, QStringLiteral("yyyy-MM-dd"));
        if (!value.isString() || !form.match(shown).hasMatch() || !date.isValid()) {
            refuse(text("Cennik „%1” podaje w polu „%2” „%3”, co nie jest datą w postaci rrrr-mm-dd."),
                   QString::fromLatin1(field), shown);
        }
        return pricing::Date{date.year(), date.month(), date.day()};
    }

    // Every key of the tables must be a table, a column or an item that a cell has.
    void checkKeysKnown(const QJsonObject& object, const QStringList& path) const
    {
        // Built once, at the first call. A cell with the path {A, B, C} adds A and A/B to the
        // tables and A/B/C to the cells, so a key is recognised by where it stands and not by its
        // name alone.
        static const auto [tables, cells] = [] {
            QSet<QString> tableKeys, cellKeys;
            for (const PriceCell& cell : priceCells()) {
                for (qsizetype depth = 1; depth < cell.path.size(); ++depth)
                    tableKeys.insert(pathKey(cell.path.first(depth)));
                cellKeys.insert(pathKey(cell.path));
            }
            return std::pair(tableKeys, cellKeys);
        }();
        for (auto entry = object.begin(); entry != object.end(); ++entry) {
            const QStringList keyPath = path + QStringList{entry.key()};
            // A cell's value is not looked at here; fill and readNumber judge it later.
            if (cells.contains(pathKey(keyPath)))
                continue;
            if (!tables.contains(pathKey(keyPath))) {
                if (path.isEmpty())
                    refuse(text("Cennik „%1” zawiera nieznaną tabelę „%2”."), entry.key());
                refuse(text("Cennik „%1” zawiera w tabeli „%2” nieznaną pozycję „%3”."),
                       path.join(QStringLiteral(": ")), entry.key());
            }
            if (!entry.value().isObject()) {
                refuse(text("Cennik „%1” ma w miejscu tabeli „%2” pojedynczą wartość zamiast cen jej pozycji."),
                       keyPath.join(QStringLiteral(": ")));
            }
            // Only known tables are entered, so the recursion goes no deeper than the longest path
            // in priceCells(), however deep the file nests.
            checkKeysKnown(entry.value().toObject(), keyPath);
        }
    }

    QJsonValue cellValue(const QJsonObject& tables, const QStringList& path) const
    {
        QJsonObject object = tables;
        // Goes down one table for each key but the last. A path of a single key skips the loop,
        // and its price is looked up directly among the tables.
        for (qsizetype depth = 0; depth + 1 < path.size(); ++depth) {
            const QJsonValue table = object.value(path[depth]);
            if (table.isUndefined()) {
                refuse(text("Cennik „%1” nie zawiera tabeli „%2”."), path.first(depth + 1).join(QStringLiteral(": ")));
            }
            object = table.toObject(); // checkKeysKnown has seen that it is one
        }
        const QJsonValue value = object.value(path.last());
        // Only an absent key is caught here. A null counts as present and is refused by readNumber
        // as not being a number.
        if (value.isUndefined()) {
            if (path.size() == 1)
                refuse(text("Cennik „%1” nie zawiera ceny „%2”."), path.last());
            refuse(text("Cennik „%1” nie zawiera ceny pozycji „%2” w tabeli „%3”."), path.last(), tableOf(path));
        }
        return value;
    }

    // "pozycji „30 kW 58 A” w tabeli „Szafa”", or a single price's name.
    static QString cellName(const QStringList& path)
    {
        if (path.size() == 1)
            return text("„%1”").arg(path.last());
        return text("pozycji „%1” w tabeli „%2”").arg(path.last(), tableOf(path));
    }

    void fill(const PriceCell& cell, const QJsonValue& value, PriceList& priceList) const
    {
        // The slot holds a pointer into priceList, so the assignments below write straight into
        // the list; the type of the pointer decides how the value is read.
        const Slot slot = cell.slot(priceList);
        const QString shown = shownValue(value);
        if (auto* factor = std::get_if<pricing::DecimalFactor*>(&slot)) {
            **factor = pricing::DecimalFactor{readNumber(cell.path, value, 1, largestFactor)};
            return;
        }
        // Only these cells may hold toOrderText in place of an amount, and it is stored as no
        // price. In a plain Money cell the same text is refused as not being an amount.
        if (auto* toOrder = std::get_if<std::optional<pricing::Money>*>(&slot)) {
            if (value.isString() && shown == text(toOrderText)) {
                **toOrder = std::nullopt;
                return;
            }
            **toOrder = pricing::Money::fromGrosze(readNumber(cell.path, value, 2, largestAmountZloty));
            return;
        }
        *std::get<pricing::Money*>(slot) =
            pricing::Money::fromGrosze(readNumber(cell.path, value, 2, largestAmountZloty));
    }

    // An amount in grosze (two decimals) or a factor in tenths (one).
    std::int64_t readNumber(const QStringList& path, const QJsonValue& value, int decimals, std::int64_t largest) const
    {
        // The number of decimals also picks the wording, so an amount with a single decimal place
        // would be reported as a factor.
        const bool isFactor = decimals == 1;
        // %2 names the cell, %3 is the value as written.
        const QString what = text(isFactor ? "Cennik „%1”: współczynnik %2" : "Cennik „%1”: cena %2");
        // A JSON number is refused even if its value would be acceptable: prices and factors must
        // be strings, so they are parsed digit by digit and do not pass through a double.
        const QString shown = shownValue(value);
        const Decimal number =
            value.isString() ? parseDecimal(shown, decimals, largest) : Decimal{NumberFault::NotNumber};
        switch (number.fault) {
        case NumberFault::None:
            return number.scaled;
        case NumberFault::NotNumber:
            refuse(what
                       + text(isFactor ? ", „%3”, nie jest liczbą zapisaną jako tekst (na przykład „1,7”)."
                                       : ", „%3”, nie jest kwotą zapisaną jako tekst (na przykład „103,35”)."),
                   cellName(path), shown);
        case NumberFault::Negative:
            refuse(what + text(isFactor ? " jest ujemny („%3”)." : " jest ujemna („%3”)."), cellName(path), shown);
        case NumberFault::TooManyDecimals:
            refuse(what
                       + text(isFactor ? " ma więcej niż jedno miejsce po przecinku („%3”)."
                                       : " ma więcej niż dwa miejsca po przecinku („%3”)."),
                   cellName(path), shown);
        case NumberFault::TooLarge:
            refuse(what + text(isFactor ? " przekracza %4 („%3”)." : " przekracza %4 zł („%3”)."), cellName(path),
                   shown, QString::number(largest));
        }
        // Every fault listed above returns or throws; this line only closes the function for a
        // value outside the enum.
        return 0;
    }

    // More compressors never make a cheaper cabinet.
    void checkFactorsRise(const std::array<pricing::DecimalFactor, pricing::cabinetCountFactorCount>& factors) const
    {
        // The factor for n compressors stands at index n - 1, hence the count + 1 and count in the
        // message. At count 1 the factor for two is held against the factor for one; equal factors
        // are refused too.
        for (std::size_t count = 1; count < factors.size(); ++count) {
            if (factors[count].tenths <= factors[count - 1].tenths) {
                refuse(
                    text("Cennik „%1”: współczynnik szafy dla %2 kompresorów (%3) nie jest większy niż dla %4 (%5)."),
                    QString::number(count + 1), factorText(factors[count]), QString::number(count),
                    factorText(factors[count - 1]));
            }
        }
    }

    QString m_file;
};

// Writes JSON text member by member, so that the tables keep the windows' order (QJsonObject
// would sort them).
class OrderedJsonWriter {
public:
    void openObject()
    {
        // The brace goes where the text stands, either at the start or right after a member's key.
        m_text += u'{';
        m_empty.push_back(true);
    }

    void closeObject()
    {
        // The level is dropped before indenting, so the closing brace lines up with the key that
        // opened the object.
        m_empty.pop_back();
        m_text += u'\n' + indent() + u'}';
    }

    // The comma is written before a member that follows another, so none is left hanging after the
    // last. A call must be followed by one value() or by an object opened and closed.
    void member(const QString& key)
    {
        if (!m_empty.back())
            m_text += u',';
        m_empty.back() = false;
        m_text += u'\n' + indent() + quoted(key) + QStringLiteral(": ");
    }

    // Goes in as it is, so it must already be valid JSON; strings have to pass through quoted()
    // first.
    void value(const QString& raw) { m_text += raw; }

    static QString quoted(const QString& string)
    {
        // Qt does the escaping: the string is written as an array of one element, and the brackets
        // at both ends are cut off.
        const QByteArray array = QJsonDocument(QJsonArray{string}).toJson(QJsonDocument::Compact);
        return QString::fromUtf8(array.mid(1, array.size() - 2));
    }

    QByteArray bytes() const { return m_text.toUtf8() + '\n'; }

private:
    QString indent() const { return QString(m_empty.size() * 2, u' '); }

    QString m_text;
    std::vector<bool> m_empty; // per open object: nothing written in it yet
};

// The counterpart of fill. Each get_if yields a pointer to the slot's own pointer, so two stars
// reach the field and a third reaches the amount inside the optional.
QString cellText(const Slot& slot)
{
    if (const auto* factor = std::get_if<pricing::DecimalFactor*>(&slot))
        return factorText(**factor);
    if (const auto* toOrder = std::get_if<std::optional<pricing::Money>*>(&slot))
        return **toOrder ? amountText(***toOrder) : text(toOrderText);
    return amountText(*std::get<pricing::Money*>(slot));
}

} // namespace

PriceListReading readPriceList(const QByteArray& bytes, const QString& fileName)
{
    // Checked before any decoding, so an oversized file costs no parsing.
    if (bytes.size() > largestFileBytes)
        return {std::nullopt, text("Plik „%1” nie jest cennikiem: ma ponad 1 MB.").arg(fileName)};
    // No Refused leaves this function: the caller gets either a list with an empty message or no
    // list with the reason.
    try {
        return {Reader(fileName).read(bytes), QString()};
    } catch (const Refused& refused) {
        return {std::nullopt, refused.message};
    }
}

PriceListReading readPriceListFile(const QString& path)
{
    const QString fileName = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, text("Nie można odczytać pliku „%1”.").arg(fileName)};
    // One byte past the limit is enough to refuse a larger file without reading all of it.
    return readPriceList(file.read(largestFileBytes + 1), fileName);
}

QByteArray priceListJson(const pricing::PriceList& priceList)
{
    // The cells reach the slots through a list they may change; this one is a copy.
    PriceList copy = priceList;
    OrderedJsonWriter json;
    json.openObject();
    json.member(QLatin1String(versionField));
    json.value(QString::number(formatVersion));
    json.member(QLatin1String(nameField));
    json.value(OrderedJsonWriter::quoted(QString::fromStdString(priceList.name)));
    json.member(QLatin1String(validFromField));
    json.value(OrderedJsonWriter::quoted(dateText(priceList.validFrom)));
    json.member(QLatin1String(validUntilField));
    json.value(priceList.validUntil ? OrderedJsonWriter::quoted(dateText(*priceList.validUntil))
                                    : QStringLiteral("null"));
    json.member(QLatin1String(tablesField));
    json.openObject();
    QStringList open; // the tables and columns opened, outermost first
    for (const PriceCell& cell : priceCells()) {
        // The cell's own key is left off, which leaves the tables that must be open around it.
        const QStringList tables = cell.path.first(cell.path.size() - 1);
        // Counts how many open tables the cell shares, from the outermost in. Going from {A, B, x}
        // to {A, C, y} gives 1: B is closed, A stays open and C is opened.
        qsizetype common = 0;
        while (common < open.size() && common < tables.size() && open[common] == tables[common])
            ++common;
        for (; open.size() > common; open.removeLast())
            json.closeObject();
        // The list grows in the loop's step, after the body, so the body and the step name the
        // same table.
        for (; open.size() < tables.size(); open << tables[open.size()]) {
            json.member(tables[open.size()]);
            json.openObject();
        }
        json.member(cell.path.last());
        json.value(OrderedJsonWriter::quoted(cellText(cell.slot(copy))));
    }
    // Closes what the last cell left open; the two calls after it close the object of all the
    // tables and then the top one.
    for (; !open.isEmpty(); open.removeLast())
        json.closeObject();
    json.closeObject();
    json.closeObject();
    return json.bytes();
}

} // namespace price_lists
