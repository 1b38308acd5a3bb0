#include "history_view/history_list_model.h"

#include "history/order_history.h"

#include <QColor>

#include <algorithm>

namespace history_view {

namespace {

// clang-format off
constexpr struct {
    const char* caption;
    history::ListColumn sortedBy;
    Qt::SortOrder firstClick; // the newest and the dearest first, names from A
} columns[] = {
    {"Data",        history::ListColumn::OrderedAt,    Qt::DescendingOrder},
    {"Instalacja",  history::ListColumn::Plant,        Qt::AscendingOrder},
    {"Zamawiający", history::ListColumn::CustomerName, Qt::AscendingOrder},
    {"Firma",       history::ListColumn::Company,      Qt::AscendingOrder},
    {"Cena netto",  history::ListColumn::Total,        Qt::DescendingOrder},
    {"Wysłano",     history::ListColumn::Sent,         Qt::DescendingOrder},
};
// clang-format on
static_assert(std::size(columns) == HistoryListModel::ColumnCount);

QString text(const history::OrderListRow& row, int column)
{
    switch (column) {
    case HistoryListModel::OrderedAt:
        return orderDate(row.orderedAt);
    case HistoryListModel::Plant:
        return orders::plantCaption(row.plant);
    case HistoryListModel::CustomerName:
        return row.customerName;
    case HistoryListModel::Company:
        return row.company;
    case HistoryListModel::Total:
        return row.totalText;
    case HistoryListModel::Sent:
        return sentText(row.printedAt, row.mailedAt);
    }
    return QString();
}

// Amounts line up on their right edge, as in a price list.
QVariant alignment(int column)
{
    return column == HistoryListModel::Total ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
}

} // namespace

QString orderDate(const QDateTime& orderedAt)
{
    return orderedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString sentText(const QDateTime& printedAt, const QDateTime& mailedAt)
{
    if (printedAt.isNull() && mailedAt.isNull())
        return QString::fromUtf8("—");
    if (mailedAt.isNull() || (!printedAt.isNull() && printedAt > mailedAt))
        return QStringLiteral("wydruk ") + orderDate(printedAt);
    return QStringLiteral("e-mail ") + orderDate(mailedAt);
}

HistoryListModel::HistoryListModel(history::OrderHistory& history, QObject* parent)
    : QAbstractTableModel(parent)
    , m_history(history)
{
}

int HistoryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int HistoryListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant HistoryListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const history::OrderListRow& row = order(index.row());
    const auto unreadable = m_unreadable.find(row.id);
    if (unreadable != m_unreadable.end()) {
        // The reason, longer than the column, is in the row's tool tip.
        if (role == Qt::DisplayRole && index.column() == Sent)
            return QString::fromUtf8("nieczytelne");
        if (role == Qt::ToolTipRole)
            return QString::fromUtf8("Tego zamówienia nie można odczytać: %1.").arg(unreadable->second);
        if (role == Qt::ForegroundRole)
            return QColor(Qt::darkRed);
    }
    if (role == Qt::DisplayRole)
        return text(row, index.column());
    if (role == Qt::TextAlignmentRole)
        return alignment(index.column());
    return QVariant();
}

void HistoryListModel::dropRemoved(std::int64_t orderId)
{
    const std::optional<int> row = rowOf(orderId);
    if (!row)
        return;
    beginRemoveRows(QModelIndex(), *row, *row);
    m_rows.erase(m_rows.begin() + *row);
    endRemoveRows();
}

void HistoryListModel::markUnreadable(std::int64_t orderId, const QString& reason)
{
    m_unreadable[orderId] = reason;
    if (const std::optional<int> row = rowOf(orderId))
        emit dataChanged(index(*row, 0), index(*row, ColumnCount - 1));
}

QVariant HistoryListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return QVariant();
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(columns[section].caption);
    if (role == Qt::TextAlignmentRole)
        return alignment(section);
    if (role == Qt::InitialSortOrderRole)
        return int(columns[section].firstClick);
    return QVariant();
}

bool HistoryListModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !m_complete;
}

void HistoryListModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    std::vector<history::OrderListRow> page = readPage();
    if (!m_readProblem.isEmpty() || page.empty())
        return;
    beginInsertRows(QModelIndex(), rowCount(), rowCount() + int(page.size()) - 1);
    m_rows.insert(m_rows.end(), std::make_move_iterator(page.begin()), std::make_move_iterator(page.end()));
    endInsertRows();
}

void HistoryListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ColumnCount)
        return;
    m_query.sortColumn = columns[column].sortedBy;
    m_query.descending = order == Qt::DescendingOrder;
    if (m_loaded)
        reload();
}

void HistoryListModel::setSearch(const QString& text)
{
    m_query.search = text;
    reload();
}

void HistoryListModel::reload()
{
    m_loaded = true;
    if (std::optional<std::vector<history::OrderListRow>> rows = readAfter(0, pageSize))
        showRows(std::move(*rows), pageSize);
}

void HistoryListModel::refresh(int firstShown, int shown)
{
    if (!m_loaded)
        return;
    const std::size_t kept = std::min(std::size_t(std::max(firstShown, 0)), m_rows.size());
    const int asked = std::max(shown, 0) + pageSize;
    std::optional<std::vector<history::OrderListRow>> fresh = readAfter(kept, asked);
    if (!fresh)
        return;
    std::vector<history::OrderListRow> rows(m_rows.begin(), m_rows.begin() + std::ptrdiff_t(kept));
    rows.insert(rows.end(), std::make_move_iterator(fresh->begin()), std::make_move_iterator(fresh->end()));
    showRows(std::move(rows), int(kept) + asked);
}

std::optional<std::vector<history::OrderListRow>> HistoryListModel::readAfter(std::size_t kept, int rows)
{
    const std::optional<history::ListPosition> after =
        kept == 0 ? std::nullopt : std::optional(m_rows[kept - 1].position);
    std::vector<history::OrderListRow> read = m_history.listPage(m_query, after, rows);
    if (!readFailed())
        return read;
    // The rows kept may answer another search or sort: no page of this one goes after them
    // until a read succeeds.
    m_complete = true;
    return std::nullopt;
}

void HistoryListModel::showRows(std::vector<history::OrderListRow> rows, int asked)
{
    beginResetModel();
    m_rows = std::move(rows);
    // A short read is the list's end.
    m_complete = m_rows.size() < std::size_t(asked);
    endResetModel();
}

std::vector<history::OrderListRow> HistoryListModel::readPage()
{
    const std::optional<history::ListPosition> after =
        m_rows.empty() ? std::nullopt : std::optional(m_rows.back().position);
    std::vector<history::OrderListRow> page = m_history.listPage(m_query, after, pageSize);
    m_complete = !readFailed() && page.size() < std::size_t(pageSize);
    return page;
}

bool HistoryListModel::readFailed()
{
    const QString reason = m_history.problem().reason;
    if (reason != m_readProblem) {
        m_readProblem = reason;
        emit readProblemChanged(reason);
    }
    return !reason.isEmpty();
}

std::optional<int> HistoryListModel::rowOf(std::int64_t orderId) const
{
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].id == orderId)
            return int(row);
    }
    return std::nullopt;
}

} // namespace history_view
