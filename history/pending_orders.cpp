/*
 * Stores orders as compact JSON, a file for each, and reads them back. Saving goes from keep
 * through orderJson, and listing goes from orders through orderFrom, so a field added to one of
 * the two converters must be added to the other. fileOf ties a key to its file, and keep, orders
 * and remove all go through it. The folder is the sole state: nothing is cached between calls, so
 * each call sees the files as they are then.
 */
#include "history/pending_orders.h"

#include "history/sqlite_file.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QUuid>

#include <algorithm>

namespace history {

namespace {

const QString suffix = QStringLiteral(".zamowienie");
constexpr int formatVersion = 1;

// Milliseconds go in as text, so that no reader rounds them as a floating-point number. An invalid
// time becomes JSON null, which timeFrom reads as empty text, fails to parse, and turns back into
// an invalid time.
QJsonValue timeJson(const QDateTime& time)
{
    return time.isValid() ? QJsonValue(QString::number(time.toMSecsSinceEpoch())) : QJsonValue();
}

QDateTime timeFrom(const QJsonValue& value)
{
    bool number = false;
    const qint64 msecs = value.toString().toLongLong(&number);
    return number ? QDateTime::fromMSecsSinceEpoch(msecs) : QDateTime();
}

QJsonValue bytesJson(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

QByteArray bytesFrom(const QJsonValue& value)
{
    return QByteArray::fromBase64(value.toString().toLatin1());
}

QJsonArray linesJson(const QStringList& lines)
{
    return QJsonArray::fromStringList(lines);
}

QStringList linesFrom(const QJsonValue& value)
{
    QStringList lines;
    for (const QJsonValue& line : value.toArray())
        lines << line.toString();
    return lines;
}

// The order here must match that of the values arrays in customerJson and customerFrom, since the
// three are paired by index alone. A field added in one place and not the others would put, say, a
// phone under "fax".
const char* const customerFields[] = {"name", "company", "taxNumber", "address", "phone", "fax", "email"};

QJsonObject customerJson(const orders::CustomerDetails& customer)
{
    const QString* const values[] = {&customer.name,  &customer.company, &customer.taxNumber, &customer.address,
                                     &customer.phone, &customer.fax,     &customer.email};
    QJsonObject object;
    for (std::size_t field = 0; field < std::size(customerFields); ++field)
        object.insert(QLatin1String(customerFields[field]), *values[field]);
    return object;
}

// A field missing from the object comes back as an empty string, and does not make the order
// unreadable.
orders::CustomerDetails customerFrom(const QJsonObject& object)
{
    orders::CustomerDetails customer;
    QString* const values[] = {&customer.name,  &customer.company, &customer.taxNumber, &customer.address,
                               &customer.phone, &customer.fax,     &customer.email};
    for (std::size_t field = 0; field < std::size(customerFields); ++field)
        *values[field] = object.value(QLatin1String(customerFields[field])).toString();
    return customer;
}

QByteArray orderJson(const orders::OrderRecord& order)
{
    // Each choice is a two-element array, the control first and its value second; orderFrom reads
    // them by those positions.
    QJsonArray choices;
    for (const orders::Choice& choice : order.choices)
        choices.append(QJsonArray{choice.control, choice.value});
    const QJsonObject object{
        {QStringLiteral("version"), formatVersion},
        {QStringLiteral("key"), order.key},
        {QStringLiteral("orderedAt"), timeJson(order.orderedAt)},
        {QStringLiteral("plant"), orders::plantKey(order.plant)},
        {QStringLiteral("choices"), choices},
        {QStringLiteral("totalText"), order.totalText},
        {QStringLiteral("totalUnits"), QString::number(order.total.units())},
        {QStringLiteral("summaryLines"), linesJson(order.summaryLines)},
        {QStringLiteral("customerLines"), linesJson(order.customerLines)},
        {QStringLiteral("customer"), customerJson(order.customer)},
        {QStringLiteral("faxRtf"), bytesJson(order.faxRtf)},
        {QStringLiteral("printedAt"), timeJson(order.printedAt)},
        {QStringLiteral("mailedAt"), timeJson(order.mailedAt)},
        {QStringLiteral("mailedPdf"), bytesJson(order.mailedPdf)},
        {QStringLiteral("salesperson"), order.salesperson},
        {QStringLiteral("priceList"), order.priceList.name},
        {QStringLiteral("priceListFrom"), order.priceList.validFrom.toString(Qt::ISODate)},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// None for a file that is not a kept order of this format.
std::optional<orders::OrderRecord> orderFrom(const QByteArray& bytes)
{
    // Bytes that are not JSON give an empty object here, whose version then reads as 0 and fails
    // the check below, so a damaged file needs no case of its own.
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    const std::optional<orders::Plant> plant = orders::plantFromKey(object.value(QStringLiteral("plant")).toString());
    bool amount = false;
    const qint64 units = object.value(QStringLiteral("totalUnits")).toString().toLongLong(&amount);
    // Version, plant and amount are the fields an order cannot do without. The others fall back to
    // empty text, an empty list or an invalid time when they are absent.
    if (object.value(QStringLiteral("version")).toInt() != formatVersion || !plant || !amount)
        return std::nullopt;
    orders::OrderRecord order;
    order.key = object.value(QStringLiteral("key")).toString();
    order.orderedAt = timeFrom(object.value(QStringLiteral("orderedAt")));
    order.plant = *plant;
    for (const QJsonValue& pair : object.value(QStringLiteral("choices")).toArray())
        order.choices.push_back({pair.toArray().at(0).toString(), pair.toArray().at(1).toString()});
    order.totalText = object.value(QStringLiteral("totalText")).toString();
    order.total = pricing::Money::fromUnits(units);
    order.summaryLines = linesFrom(object.value(QStringLiteral("summaryLines")));
    order.customerLines = linesFrom(object.value(QStringLiteral("customerLines")));
    order.customer = customerFrom(object.value(QStringLiteral("customer")).toObject());
    order.faxRtf = bytesFrom(object.value(QStringLiteral("faxRtf")));
    order.printedAt = timeFrom(object.value(QStringLiteral("printedAt")));
    order.mailedAt = timeFrom(object.value(QStringLiteral("mailedAt")));
    order.mailedPdf = bytesFrom(object.value(QStringLiteral("mailedPdf")));
    // Kept before salespeople were recorded: none.
    order.salesperson = object.value(QStringLiteral("salesperson")).toString();
    order.priceList = {object.value(QStringLiteral("priceList")).toString(),
                       QDate::fromString(object.value(QStringLiteral("priceListFrom")).toString(), Qt::ISODate)};
    return order;
}

} // namespace

PendingOrders::PendingOrders(QString folder)
    : m_folder(std::move(folder))
{
}

// A key is the program's own UUID; anything else could name a path, and is no key.
QString PendingOrders::fileOf(const QString& key) const
{
    // The name is built from the parsed UUID, not from the key's own text, so a key written with
    // braces or in capitals leads to the same file. Text that does not parse gives a null UUID and
    // so an empty path, which callers must check for.
    const QUuid uuid = QUuid::fromString(key);
    return uuid.isNull() ? QString() : QDir(m_folder).filePath(uuid.toString(QUuid::WithoutBraces) + suffix);
}

bool PendingOrders::keep(const orders::OrderRecord& order)
{
    const QString path = fileOf(order.key);
    if (path.isEmpty() || !makePrivateFolder(m_folder))
        return false;
    // QSaveFile writes to a temporary file and puts it in the place of the old one on commit. Any
    // return before that leaves what was kept under the key untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Set before the write, so that the customer's details are not yet in the file when its
    // permissions are narrowed.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // A failed write skips the commit, and the temporary file is dropped with the object.
    return file.write(orderJson(order)) >= 0 && file.commit();
}

// Goes by file names without opening anything, so it can be true while orders() returns an empty
// list, as when the one file there cannot be parsed.
bool PendingOrders::holdsAny() const
{
    return !QDir(m_folder).entryList({QLatin1Char('*') + suffix}, QDir::Files).isEmpty();
}

std::vector<orders::OrderRecord> PendingOrders::orders() const
{
    std::vector<orders::OrderRecord> kept;
    for (const QFileInfo& entry : QDir(m_folder).entryInfoList({QLatin1Char('*') + suffix}, QDir::Files)) {
        QFile file(entry.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        std::optional<orders::OrderRecord> order = orderFrom(file.readAll());
        // The order must sit in the file that its own key leads to. A copy under another name
        // would otherwise list the order twice, and remove, which finds the file by key, would
        // leave that copy behind.
        if (order && fileOf(order->key) == entry.filePath())
            kept.push_back(std::move(*order));
    }
    // Orders placed at the same millisecond are sorted by key, so the result does not depend on
    // how the folder lists its files.
    std::sort(kept.begin(), kept.end(), [](const orders::OrderRecord& one, const orders::OrderRecord& other) {
        return std::pair(one.orderedAt, one.key) < std::pair(other.orderedAt, other.key);
    });
    return kept;
}

void PendingOrders::remove(const QString& key)
{
    const QString path = fileOf(key);
    if (!path.isEmpty())
        QFile::remove(path);
}

} // namespace history
