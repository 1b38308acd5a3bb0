// Past customers offered while the user types a name or a company on the customer page: a
// short list under the field, newest first, each with its company and NIP. Picking one hands
// its seven fields on; Escape, or typing on, leaves the field as typed.
#pragma once

#include "orders/order.h"

#include <QObject>

#include <functional>
#include <vector>

class QAbstractItemView;
class QCompleter;
class QLineEdit;
class QStandardItemModel;

namespace wizard {

class CustomerCompletion : public QObject {
    Q_OBJECT
public:
    // Hands `offer` at most `limit` customers whose name or company begins with the typed text,
    // newest first, when it has found them.
    using Offer = std::function<void(std::vector<orders::CustomerDetails> customers)>;
    using Finder = std::function<void(const QString& typed, int limit, Offer offer)>;

    // Offers past customers under each of the fields as the user types into it.
    CustomerCompletion(const QList<QLineEdit*>& fields, QObject* parent);

    void setFinder(Finder finder);
    // Offers these customers under the field now, as typing would.
    void offer(QLineEdit* field, std::vector<orders::CustomerDetails> customers);
    // The list of customers offered, shown or not.
    QAbstractItemView* popup() const;

signals:
    void picked(const orders::CustomerDetails& customer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onEdited(QLineEdit* field, const QString& typed);

    QCompleter* const m_completer;
    QStandardItemModel* const m_model;
    Finder m_finder;
    std::vector<orders::CustomerDetails> m_offered;
};

// A customer as one line of the list: "Jan Nowak — Chłodnictwo Nowak, NIP 123-456-32-18".
QString customerCaption(const orders::CustomerDetails& customer);

} // namespace wizard
