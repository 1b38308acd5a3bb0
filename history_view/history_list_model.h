// The order history's list: one row per recorded order, read from the history a page at a time
// as the view scrolls down to it, never all at once, and read again from the top whenever the
// search or the sort order changes. Every read runs on the history's thread and shows when it is
// answered; a newer read makes the older ones void, and one not yet begun is never run.
#pragma once

#include "history/order_list.h"

#include <QAbstractTableModel>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace history {
class HistoryThread;
struct HistoryProblem;
} // namespace history

namespace history_view {

// How the history names an order's date in its list, titles and messages: local time, to the
// minute, "2024-05-06 14:30".
QString orderDate(const QDateTime& orderedAt);
// What the "Wysłano" column says of an order: how its fax last went out and when ("wydruk
// 2024-05-06 14:35", "e-mail …"), "—" while it has not.
QString sentText(const QDateTime& printedAt, const QDateTime& mailedAt);

class HistoryListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The columns, in the order they show.
    // Removed shows in the bin only, Sent outside it.
    enum Column { OrderedAt, Plant, CustomerName, Company, Total, Sent, Salesperson, Removed, ColumnCount };

    // Rows read at a time: more than a window shows, few enough to read at once.
    static constexpr int pageSize = 100;

    // Reads nothing until reload(): the history is opened when its list is first shown.
    explicit HistoryListModel(history::HistoryThread& history, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Lists the orders that the text matches; empty lists every order.
    void setSearch(const QString& text);
    // Lists the orders in the bin, the last removed first, instead of the others.
    void showBin();
    // Reads the list again from the top, its first page at once.
    void reload();
    // Whether a read has been asked and not yet answered.
    bool isReading() const { return m_reading; }
    // What the list shows: its search and sort.
    const history::ListQuery& query() const { return m_query; }
    // Reads again the rows from the first one shown on, as many as show and a page more, so
    // that orders recorded, changed or removed meanwhile show where the user is; the rows above
    // stay as they were, and those further down are read again as the view scrolls to them.
    // However far the list was scrolled, that is one read of a page or two.
    void refresh(int firstShown, int shown);

    // Takes the removed order's row out, where the rows read again did not include it (it lay
    // above those shown).
    void dropRemoved(std::int64_t orderId);

    // The order could not be read, for the reason given: its row says so for as long as it is
    // listed, and everything else stays as it is.
    void markUnreadable(std::int64_t orderId, const QString& reason);
    bool isUnreadable(std::int64_t orderId) const { return m_unreadable.count(orderId) > 0; }

    const history::OrderListRow& order(int row) const { return m_rows.at(std::size_t(row)); }
    // The row that shows the order, among those read so far.
    std::optional<int> rowOf(std::int64_t orderId) const;

signals:
    // The list could not be read as asked: why, for the user; empty once it could be again.
    // The rows read before stay.
    void readProblemChanged(const QString& reason);
    // A reload() or refresh() was answered and its rows, if it could read them, are shown.
    void listRead(bool refreshed, const history::HistoryProblem& problem);

private:
    enum class Read { Reload, Refresh, Page };
    // Reads the rows after the first `kept` rows, at most `asked`, and shows them as the read
    // wants once they come.
    void read(Read kind, std::size_t kept, int asked);
    std::size_t keptUpTo(const std::optional<history::ListPosition>& after, std::size_t kept) const;
    void showRead(Read kind, std::size_t kept, int asked, std::vector<history::OrderListRow> rows);
    void showRows(std::vector<history::OrderListRow> rows, int asked);
    // Whether the read failed; tells a change of that.
    bool readFailed(const history::HistoryProblem& problem);

    history::HistoryThread& m_history;
    history::ListQuery m_query;
    std::vector<history::OrderListRow> m_rows;
    bool m_loaded = false;
    bool m_complete = true;
    bool m_reading = false;
    // The newest read asked; the history's thread skips an older one that it has not begun.
    std::uint64_t m_generation = 0;
    std::shared_ptr<std::atomic<std::uint64_t>> m_newestRead = std::make_shared<std::atomic<std::uint64_t>>(0);
    QString m_readProblem;
    std::map<std::int64_t, QString> m_unreadable;
};

} // namespace history_view
