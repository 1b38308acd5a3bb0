/*
 * Holds the rows read so far and extends or replaces them from the history's thread. A change of
 * search or sort goes into m_query and reaches the rows by a reload; reload, refresh and fetchMore
 * all end in read, which numbers its request. An answer whose number is no longer the newest is
 * dropped, and the others go through showRead, which appends a page or resets the model with the
 * kept rows and the new ones. m_complete and m_reading decide whether the view may ask for more.
 */
#include "history_view/history_list_model.h"

#include "history/history_thread.h"

#include <QColor>

#include <algorithm>

namespace history_view {

namespace {

// clang-format off
constexpr struct {
    // A column's number indexes this table, so its entries must stand in the order of
    // HistoryListModel::Column; the assertion below compares their number, not their order.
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
    {"Sprzedawca",  history::ListColumn::Salesperson,  Qt::AscendingOrder},
    {"Usunięto",    history::ListColumn::Removed,      Qt::DescendingOrder},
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
    case HistoryListModel::Salesperson:
        return row.salesperson.isEmpty() ? QString::fromUtf8("—") : row.salesperson;
    case HistoryListModel::Removed:
        return row.removedBy.isEmpty() ? orderDate(row.removedAt)
                                       : orderDate(row.removedAt) + QStringLiteral(", ") + row.removedBy;
    }
    return QString();
}

// Amounts line up on their right edge, as in a price list.
QVariant alignment(int column)
{
    // An empty QVariant leaves the alignment of the other columns to the view.
    return column == HistoryListModel::Total ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
}

} // namespace

QString orderDate(const QDateTime& orderedAt)
{
    // An invalid date gives an empty string, so a row without a removal date has a blank cell.
    return orderedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString sentText(const QDateTime& printedAt, const QDateTime& mailedAt)
{
    if (printedAt.isNull() && mailedAt.isNull())
        return QString::fromUtf8("—");
    // The later of the two wins: printed at 14:35 and mailed at 14:30 reads "wydruk", and on equal
    // times the e-mail is named.
    if (mailedAt.isNull() || (!printedAt.isNull() && printedAt > mailedAt))
        return QStringLiteral("wydruk ") + orderDate(printedAt);
    return QStringLiteral("e-mail ") + orderDate(mailedAt);
}

HistoryListModel::HistoryListModel(history::HistoryThread& history, QObject* parent)
    : QAbstractTableModel(parent)
    , m_history(history)
{
}

int HistoryListModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int HistoryListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant HistoryListModel::data(const QModelIndex& index, int role) const
{
    // The row is checked before order(), whose at() throws on a row past the end.
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const history::OrderListRow& row = order(index.row());
    // Roles and columns not answered in this block fall through, so an unreadable order still
    // shows its date, plant and customer from the list row.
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
    // A refresh may have taken the row out already; then there is nothing left to do.
    const std::optional<int> row = rowOf(orderId);
    if (!row)
        return;
    beginRemoveRows(QModelIndex(), *row, *row);
    m_rows.erase(m_rows.begin() + *row);
    endRemoveRows();
}

void HistoryListModel::markUnreadable(std::int64_t orderId, const QString& reason)
{
    // Kept by the order's id and not by row, so the mark holds through reloads, sorts and
    // searches, even while the order is not listed.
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
    // The header view asks for this when a column is first clicked, to choose the direction it
    // sorts in.
    if (role == Qt::InitialSortOrderRole)
        return int(columns[section].firstClick);
    return QVariant();
}

bool HistoryListModel::canFetchMore(const QModelIndex& parent) const
{
    // One read at a time: a page goes after rows that no other read is replacing.
    return !parent.isValid() && !m_complete && !m_reading;
}

void HistoryListModel::fetchMore(const QModelIndex& parent)
{
    // Checked again because a caller may come here without asking canFetchMore first; a second
    // read would void the one running.
    if (canFetchMore(parent))
        read(Read::Page, m_rows.size(), pageSize);
}

void HistoryListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ColumnCount)
        return;
    m_query.sortColumn = columns[column].sortedBy;
    m_query.descending = order == Qt::DescendingOrder;
    // Before the first reload the sort is just remembered, so a view that sorts while it is being
    // set up does not open the history.
    if (m_loaded)
        reload();
}

// Sets the query and reads nothing: the rows change at the next reload().
void HistoryListModel::showBin()
{
    m_query.inBin = true;
    m_query.sortColumn = history::ListColumn::Removed;
    m_query.descending = true;
}

void HistoryListModel::setSearch(const QString& text)
{
    m_query.search = text;
    reload();
}

void HistoryListModel::reload()
{
    m_loaded = true;
    read(Read::Reload, 0, pageSize);
}

void HistoryListModel::refresh(int firstShown, int shown)
{
    if (!m_loaded)
        return;
    // With row 40 the first shown and 15 rows showing, the 40 rows above are kept and 115 are
    // asked for. The minimum covers a list that has become shorter than that.
    const std::size_t kept = std::min(std::size_t(std::max(firstShown, 0)), m_rows.size());
    read(Read::Refresh, kept, std::max(shown, 0) + pageSize);
}

void HistoryListModel::read(Read kind, std::size_t kept, int asked)
{
    const std::uint64_t generation = ++m_generation;
    // The history's thread reads this atomic, while m_generation stays on the model's side. The
    // shared pointer keeps it alive for a request that outlasts the model.
    m_newestRead->store(generation);
    m_reading = true;
    // A read starts after a row's position and not at a row count, so orders added or removed
    // above do not make it skip or repeat any. With 200 rows kept, it starts after row 199.
    const std::optional<history::ListPosition> after =
        kept == 0 ? std::nullopt : std::optional(m_rows[kept - 1].position);
    m_history.ask(
        this,
        [query = m_query, after, asked, generation,
         newest = m_newestRead](history::OrderHistory& history) -> std::optional<std::vector<history::OrderListRow>> {
            // A newer read is waiting behind this one: its rows would never show.
            if (newest->load() != generation)
                return std::nullopt;
            return history.listPage(query, after, asked);
        },
        [this, kind, kept, after, asked, generation](std::optional<std::vector<history::OrderListRow>> rows,
                                                     const history::HistoryProblem& problem) {
            if (generation != m_generation || !rows)
                return;
            m_reading = false;
            if (readFailed(problem))
                // The rows kept may answer another search or sort: no page of this one goes
                // after them until a read succeeds.
                m_complete = true;
            else
                showRead(kind, keptUpTo(after, kept), asked, std::move(*rows));
            // A page does not announce itself: the rows above it have not moved, so the listener
            // has no scroll position to put back.
            if (kind != Read::Page)
                emit listRead(kind == Read::Refresh, problem);
        });
}

// The rows read after this position go after the row that holds it, wherever a removal meanwhile
// has moved it; after as many rows as before where that row itself is gone.
std::size_t HistoryListModel::keptUpTo(const std::optional<history::ListPosition>& after, std::size_t kept) const
{
    if (!after)
        return 0;
    // If 40 rows were kept and one above has since been dropped, the row is found at 38 and 39
    // rows are kept.
    if (const std::optional<int> row = rowOf(after->id))
        return std::size_t(*row) + 1;
    return std::min(kept, m_rows.size());
}

void HistoryListModel::showRead(Read kind, std::size_t kept, int asked, std::vector<history::OrderListRow> rows)
{
    if (kind == Read::Page) {
        // A full page leaves the end open: with exactly 200 orders, a third read brings no rows
        // and closes the list.
        m_complete = rows.size() < std::size_t(asked);
        // An empty insertion would announce a last row that lies before the first.
        if (rows.empty())
            return;
        beginInsertRows(QModelIndex(), rowCount(), rowCount() + int(rows.size()) - 1);
        m_rows.insert(m_rows.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
        endInsertRows();
        return;
    }
    // The kept rows are copied, not moved: until the reset begins, m_rows must stay whole, since
    // the window reads the selected order from it when the reset is announced.
    std::vector<history::OrderListRow> shown(m_rows.begin(), m_rows.begin() + std::ptrdiff_t(kept));
    shown.insert(shown.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    // With 40 rows kept and 115 asked for, fewer than 155 in all means that the list has ended.
    showRows(std::move(shown), int(kept) + asked);
}

void HistoryListModel::showRows(std::vector<history::OrderListRow> rows, int asked)
{
    beginResetModel();
    m_rows = std::move(rows);
    // A short read is the list's end.
    m_complete = m_rows.size() < std::size_t(asked);
    endResetModel();
}

bool HistoryListModel::readFailed(const history::HistoryProblem& problem)
{
    // Compared with the last reason told, so the same failure at every refresh is signalled once
    // and the recovery once.
    if (problem.reason != m_readProblem) {
        m_readProblem = problem.reason;
        emit readProblemChanged(problem.reason);
    }
    return !problem.reason.isEmpty();
}

std::optional<int> HistoryListModel::rowOf(std::int64_t orderId) const
{
    // Searches row by row; the number found holds until the rows next change.
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        if (m_rows[row].id == orderId)
            return int(row);
    }
    return std::nullopt;
}

} // namespace history_view
