#include "history/order_rows.h"

#include "history/history_fault.h"
#include "history/search_words.h"
#include "history/sql_statement.h"
#include "history/word_index.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaType>

#include <algorithm>

namespace history {

namespace {

const QString lineSeparator = QStringLiteral("\n");

// Qt's drivers bind a null QString or QByteArray as NULL; an empty field is empty text.
QVariant textValue(const QString& text)
{
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

QVariant timeValue(const QDateTime& time)
{
    return time.isValid() ? QVariant(time.toMSecsSinceEpoch()) : QVariant(QMetaType::fromType<qint64>());
}

// The sent_at column: the time in milliseconds, 0 for never.
qint64 sentTime(const QDateTime& time)
{
    return time.isValid() ? time.toMSecsSinceEpoch() : 0;
}

// sent_at moved on to a time bound twice, never back.
const QString laterSentTime = QStringLiteral("sent_at = CASE WHEN sent_at > ? THEN sent_at ELSE ? END");

QDateTime timeFrom(const QVariant& value)
{
    return value.isNull() ? QDateTime() : QDateTime::fromMSecsSinceEpoch(value.toLongLong());
}

// The RTF compresses about tenfold; qCompress's stream leads with the length.
QVariant faxValue(const QByteArray& bytes)
{
    return QVariant(qCompress(bytes));
}

QByteArray faxFrom(const QVariant& stored, const QVariant& compressed)
{
    const QByteArray bytes = stored.toByteArray();
    return compressed.toBool() ? qUncompress(bytes) : bytes;
}

// An order from before keys were given has none: NULL, which the unique index admits many times.
QVariant keyValue(const QString& key)
{
    return key.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(key);
}

// No PDF is NULL.
QVariant pdfValue(const QByteArray& bytes)
{
    return bytes.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(bytes);
}

void bind(QSqlQuery& query, std::initializer_list<QVariant> values)
{
    for (const QVariant& value : values)
        query.addBindValue(value);
}

// The choices as a JSON array of [control, value] pairs, which keeps their order, as an object
// would not.
QString choicesText(const std::vector<orders::Choice>& choices)
{
    QJsonArray pairs;
    for (const orders::Choice& choice : choices)
        pairs.append(QJsonArray{choice.control, choice.value});
    return QString::fromUtf8(QJsonDocument(pairs).toJson(QJsonDocument::Compact));
}

std::vector<orders::Choice> choicesFrom(const QString& text)
{
    std::vector<orders::Choice> choices;
    const QJsonArray pairs = QJsonDocument::fromJson(text.toUtf8()).array();
    for (const QJsonValue& pair : pairs) {
        const QJsonArray controlAndValue = pair.toArray();
        choices.push_back({controlAndValue.at(0).toString(), controlAndValue.at(1).toString()});
    }
    return choices;
}

QStringList linesFrom(const QString& text)
{
    return text.isEmpty() ? QStringList() : text.split(lineSeparator);
}

// Runs the statement, which changes at most the order's row; HistoryFault where it is gone.
void executeOnOrder(QSqlQuery& query)
{
    execute(query);
    if (query.numRowsAffected() == 0)
        throw orderGone();
}

QString insertStatement(const TableRow& row, const QString& returning)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)%4")
        .arg(row.table, row.columns.join(QStringLiteral(", ")),
             QStringList(row.columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")), returning);
}

// The order's rows and search words, under the id given or under a new one; the id it has.
std::int64_t insertRows(const QSqlDatabase& database, const orders::OrderRecord& order, std::optional<std::int64_t> id,
                        std::optional<int> commonWordOrders)
{
    const OrderKeys keys = orderKeys(order);
    const TableRow row = orderRow(order, keys, id);
    QSqlQuery insert = prepared(database, insertStatement(row, QStringLiteral(" RETURNING id")));
    for (const QVariant& value : row.values)
        insert.addBindValue(value);
    execute(insert);
    if (!insert.next())
        throw SqlFailure{insert.lastError()};
    const std::int64_t newId = insert.value(0).toLongLong();
    insert.finish();

    for (const TableRow& part : orderPartRows(order, newId)) {
        QSqlQuery partInsert = prepared(database, insertStatement(part, {}));
        for (const QVariant& value : part.values)
            partInsert.addBindValue(value);
        execute(partInsert);
    }

    // The newest id stands for the number of orders: cheap to read, and near enough.
    indexOrderWords(database, newId, keys.searchWords, commonWordOrders.value_or(commonWordThreshold(newId)));
    return newId;
}

void deleteRows(const QSqlDatabase& database, std::int64_t id)
{
    unindexOrderWords(database, id);
    QSqlQuery query = prepared(database, QStringLiteral("DELETE FROM orders WHERE id = ?"));
    bind(query, {qint64(id)});
    execute(query);
}

// The print and mail times of the order already under the key, where there is one.
struct KeptOrder {
    std::int64_t id = 0;
    QDateTime printedAt, mailedAt;
    QByteArray mailedPdf;
};

std::optional<KeptOrder> orderUnderKey(const QSqlDatabase& database, const QString& key)
{
    if (key.isEmpty())
        return std::nullopt;
    QSqlQuery query = prepared(database, QStringLiteral("SELECT o.id, o.printed_at, o.mailed_at, f.mailed_pdf FROM "
                                                        "orders o LEFT JOIN order_faxes f ON f.order_id = o.id "
                                                        "WHERE o.order_key = ?"));
    bind(query, {key});
    execute(query);
    if (!query.next())
        return std::nullopt;
    return KeptOrder{query.value(0).toLongLong(), timeFrom(query.value(1)), timeFrom(query.value(2)),
                     query.value(3).toByteArray()};
}

// The later of two times; a null time is never later.
QDateTime later(const QDateTime& one, const QDateTime& other)
{
    return one.isNull() || (!other.isNull() && other > one) ? other : one;
}

} // namespace

TableRow orderRow(const orders::OrderRecord& order, const OrderKeys& keys, std::optional<std::int64_t> id)
{
    const orders::CustomerDetails& customer = order.customer;
    const QDateTime orderedAt = order.orderedAt.isValid() ? order.orderedAt : QDateTime::currentDateTime();
    TableRow row{QStringLiteral("orders"),
                 {QStringLiteral("ordered_at"),     QStringLiteral("plant"),       QStringLiteral("customer_name"),
                  QStringLiteral("company"),        QStringLiteral("tax_number"),  QStringLiteral("address"),
                  QStringLiteral("phone"),          QStringLiteral("fax"),         QStringLiteral("email"),
                  QStringLiteral("total_text"),     QStringLiteral("total_units"), QStringLiteral("printed_at"),
                  QStringLiteral("mailed_at"),      QStringLiteral("sent_at"),     QStringLiteral("name_key"),
                  QStringLiteral("company_key"),    QStringLiteral("name_sort"),   QStringLiteral("company_sort"),
                  QStringLiteral("order_key"),      QStringLiteral("salesperson"), QStringLiteral("salesperson_sort"),
                  QStringLiteral("removed_at"),     QStringLiteral("removed_by"),  QStringLiteral("price_list"),
                  QStringLiteral("price_list_from")},
                 {orderedAt.toMSecsSinceEpoch(),
                  orders::plantKey(order.plant),
                  textValue(customer.name),
                  textValue(customer.company),
                  textValue(customer.taxNumber),
                  textValue(customer.address),
                  textValue(customer.phone),
                  textValue(customer.fax),
                  textValue(customer.email),
                  textValue(order.totalText),
                  qint64(order.total.units()),
                  timeValue(order.printedAt),
                  timeValue(order.mailedAt),
                  qint64(std::max(sentTime(order.printedAt), sentTime(order.mailedAt))),
                  textValue(keys.nameKey),
                  textValue(keys.companyKey),
                  textValue(keys.nameSort),
                  textValue(keys.companySort),
                  keyValue(order.key),
                  textValue(order.salesperson),
                  textValue(keys.salespersonSort),
                  timeValue(order.removedAt),
                  textValue(order.removedBy),
                  textValue(order.priceList.name),
                  textValue(order.priceList.validFrom.toString(Qt::ISODate))}};
    if (id) {
        row.columns.prepend(QStringLiteral("id"));
        row.values.prepend(qint64(*id));
    }
    return row;
}

std::vector<TableRow> orderPartRows(const orders::OrderRecord& order, std::int64_t id)
{
    return {{QStringLiteral("order_details"),
             {QStringLiteral("order_id"), QStringLiteral("choices"), QStringLiteral("summary"),
              QStringLiteral("customer_lines")},
             {qint64(id), choicesText(order.choices), textValue(order.summaryLines.join(lineSeparator)),
              textValue(order.customerLines.join(lineSeparator))}},
            {QStringLiteral("order_faxes"),
             {QStringLiteral("order_id"), QStringLiteral("fax_rtf"), QStringLiteral("mailed_pdf"),
              QStringLiteral("fax_compressed")},
             {qint64(id), faxValue(order.faxRtf), pdfValue(order.mailedPdf), true}}};
}

std::int64_t insertOrder(const QSqlDatabase& database, const orders::OrderRecord& order,
                         std::optional<int> commonWordOrders)
{
    return insertRows(database, order, std::nullopt, commonWordOrders);
}

std::int64_t keepOrder(const QSqlDatabase& database, const orders::OrderRecord& order)
{
    const std::optional<KeptOrder> kept = orderUnderKey(database, order.key);
    if (!kept)
        return insertRows(database, order, std::nullopt, std::nullopt);
    // A print or an e-mail noted meanwhile, from the history window, is not undone.
    orders::OrderRecord merged = order;
    merged.printedAt = later(kept->printedAt, order.printedAt);
    merged.mailedAt = later(kept->mailedAt, order.mailedAt);
    if (merged.mailedAt == kept->mailedAt && merged.mailedAt != order.mailedAt)
        merged.mailedPdf = kept->mailedPdf;
    deleteRows(database, kept->id);
    return insertRows(database, merged, kept->id, std::nullopt);
}

void copyOrder(const QSqlDatabase& database, const orders::OrderRecord& order)
{
    insertRows(database, order, order.id, std::nullopt);
}

std::optional<orders::OrderRecord> selectOrder(const QSqlDatabase& database, std::int64_t id)
{
    QSqlQuery query = prepared(database, QStringLiteral("SELECT o.ordered_at, o.plant, o.customer_name, o.company, "
                                                        "o.tax_number, o.address, o.phone, o.fax, o.email, "
                                                        "o.total_text, o.total_units, o.printed_at, o.mailed_at, "
                                                        "d.choices, d.summary, d.customer_lines, f.fax_rtf, "
                                                        "f.mailed_pdf, o.order_key, f.fax_compressed, o.salesperson, "
                                                        "o.removed_at, o.removed_by, o.price_list, "
                                                        "o.price_list_from FROM orders o "
                                                        "JOIN order_details d ON d.order_id = o.id "
                                                        "JOIN order_faxes f ON f.order_id = o.id WHERE o.id = ?"));
    bind(query, {qint64(id)});
    execute(query);
    if (!query.next())
        return std::nullopt;

    orders::OrderRecord order;
    order.id = id;
    order.orderedAt = timeFrom(query.value(0));
    // The schema admits only the plants this program knows.
    order.plant = orders::plantFromKey(query.value(1).toString()).value_or(orders::Plant::AirHandlingUnit);
    order.customer = {query.value(2).toString(), query.value(3).toString(), query.value(4).toString(),
                      query.value(5).toString(), query.value(6).toString(), query.value(7).toString(),
                      query.value(8).toString()};
    order.totalText = query.value(9).toString();
    order.total = pricing::Money::fromUnits(query.value(10).toLongLong());
    order.printedAt = timeFrom(query.value(11));
    order.mailedAt = timeFrom(query.value(12));
    order.choices = choicesFrom(query.value(13).toString());
    order.summaryLines = linesFrom(query.value(14).toString());
    order.customerLines = linesFrom(query.value(15).toString());
    order.faxRtf = faxFrom(query.value(16), query.value(19));
    order.mailedPdf = query.value(17).toByteArray();
    order.key = query.value(18).toString();
    order.salesperson = query.value(20).toString();
    order.removedAt = timeFrom(query.value(21));
    order.removedBy = query.value(22).toString();
    order.priceList = {query.value(23).toString(), QDate::fromString(query.value(24).toString(), Qt::ISODate)};
    return order;
}

void updatePrinted(const QSqlDatabase& database, std::int64_t id, const QDateTime& at)
{
    QSqlQuery query = prepared(database, QStringLiteral("UPDATE orders SET printed_at = ?, ") + laterSentTime
                                             + QStringLiteral(" WHERE id = ?"));
    bind(query, {timeValue(at), sentTime(at), sentTime(at), qint64(id)});
    executeOnOrder(query);
}

void updateMailed(const QSqlDatabase& database, std::int64_t id, const QDateTime& at, const QByteArray& pdf)
{
    QSqlQuery order = prepared(database, QStringLiteral("UPDATE orders SET mailed_at = ?, ") + laterSentTime
                                             + QStringLiteral(" WHERE id = ?"));
    bind(order, {timeValue(at), sentTime(at), sentTime(at), qint64(id)});
    executeOnOrder(order);
    QSqlQuery fax = prepared(database, QStringLiteral("UPDATE order_faxes SET mailed_pdf = ? WHERE order_id = ?"));
    bind(fax, {pdfValue(pdf), qint64(id)});
    executeOnOrder(fax);
}

void deleteOrder(const QSqlDatabase& database, std::int64_t id)
{
    deleteRows(database, id);
}

void updateRemoved(const QSqlDatabase& database, std::int64_t id, const QDateTime& at, const QString& by)
{
    QSqlQuery query =
        prepared(database, QStringLiteral("UPDATE orders SET removed_at = ?, removed_by = ? WHERE id = ?"));
    bind(query, {timeValue(at), textValue(by), qint64(id)});
    // An order that is gone already is no failure to remove, as deleting it would not be.
    if (at.isValid())
        execute(query);
    else
        executeOnOrder(query);
}

int deleteRemovedBefore(const QSqlDatabase& database, const QDateTime& before)
{
    QSqlQuery query = prepared(database, QStringLiteral("SELECT id FROM orders WHERE removed_at < ?"));
    bind(query, {before.toMSecsSinceEpoch()});
    execute(query);
    std::vector<std::int64_t> ids;
    while (query.next())
        ids.push_back(query.value(0).toLongLong());
    for (const std::int64_t id : ids)
        deleteRows(database, id);
    return int(ids.size());
}

namespace {

// Past this many orders in the typed range, the newest orders are read instead of the range.
constexpr int manyOrders = 2000;
// Of the newest orders, at most this many are read for customers of a common beginning.
constexpr int newestOrdersRead = 5000;
// A customer's repeat orders come together; more rows than customers are read for them.
constexpr int rowsPerCustomer = 20;

const QString customerColumns =
    QStringLiteral("customer_name, company, tax_number, address, phone, fax, email, name_key, company_key");

// Whether more than manyOrders orders have a name or a company in the range: counted through
// the two keys' indexes alone, and no further than that.
bool rangeHoldsMany(const QSqlDatabase& database, const QString& from, const QString& to)
{
    for (const QString& key : {QStringLiteral("name_key"), QStringLiteral("company_key")}) {
        QSqlQuery count = prepared(database, QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM orders WHERE %1 >= ? "
                                                            "AND %1 < ? LIMIT %2) AS found")
                                                 .arg(key)
                                                 .arg(manyOrders + 1));
        count.addBindValue(from);
        count.addBindValue(to);
        execute(count);
        if (count.next() && count.value(0).toInt() > manyOrders)
            return true;
    }
    return false;
}

} // namespace

// A beginning that few orders have is looked up through the keys' indexes and its orders
// sorted by time; one that many have (the first letters of a common name) is found soonest
// among the newest orders, read in their time order.
std::vector<orders::CustomerDetails> recentCustomers(const QSqlDatabase& database, const QString& typed, int limit)
{
    const QString beginning = foldedText(typed);
    const bool common = beginning.isEmpty() || rangeHoldsMany(database, beginning, termRangeEnd(beginning));
    // The customers of orders in the bin are not offered.
    const QString select = QStringLiteral("SELECT %1 FROM orders WHERE removed_at IS NULL ").arg(customerColumns);
    const QString newestFirst = QStringLiteral("ORDER BY ordered_at DESC, id DESC LIMIT ?");
    QSqlQuery query = prepared(database, common ? select + newestFirst
                                                : select
                                                      + QStringLiteral("AND ((name_key >= ? AND name_key < ?) "
                                                                       "OR (company_key >= ? AND company_key < ?)) ")
                                                      + newestFirst);
    for (int key = 0; key < 2 && !common; ++key) {
        query.addBindValue(beginning);
        query.addBindValue(termRangeEnd(beginning));
    }
    query.addBindValue(common ? newestOrdersRead : limit * rowsPerCustomer);
    execute(query);
    std::vector<orders::CustomerDetails> customers;
    while (int(customers.size()) < limit && query.next()) {
        if (!query.value(7).toString().startsWith(beginning) && !query.value(8).toString().startsWith(beginning))
            continue;
        orders::CustomerDetails customer{
            query.value(0).toString(), query.value(1).toString(), query.value(2).toString(), query.value(3).toString(),
            query.value(4).toString(), query.value(5).toString(), query.value(6).toString()};
        if (std::find(customers.begin(), customers.end(), customer) == customers.end())
            customers.push_back(std::move(customer));
    }
    return customers;
}

} // namespace history
