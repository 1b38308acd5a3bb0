#include "wizard/customer_completion.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStandardItemModel>

namespace wizard {

namespace {

// A few at most: the list helps to pick, not to browse the history.
constexpr int customersOffered = 5;
// One letter begins too many customers to help.
constexpr int lettersBeforeOffering = 2;
// Wider than the field: a line carries name, company and NIP.
constexpr int popupWidth = 380;

} // namespace

QString customerCaption(const orders::CustomerDetails& customer)
{
    QStringList parts;
    if (!customer.company.trimmed().isEmpty())
        parts << customer.company.trimmed();
    if (!customer.taxNumber.trimmed().isEmpty())
        parts << QStringLiteral("NIP ") + customer.taxNumber.trimmed();
    const QString name = customer.name.trimmed();
    if (parts.isEmpty())
        return name;
    const QString rest = parts.join(QStringLiteral(", "));
    return name.isEmpty() ? rest : name + QString::fromUtf8(" — ") + rest;
}

CustomerCompletion::CustomerCompletion(const QList<QLineEdit*>& fields, QObject* parent)
    : QObject(parent)
    , m_completer(new QCompleter(this))
    , m_model(new QStandardItemModel(this))
{
    // The list holds exactly what the finder found; the completer filters nothing itself.
    m_completer->setModel(m_model);
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_completer->setMaxVisibleItems(customersOffered);
    m_completer->popup()->setObjectName(QStringLiteral("klienci_lst"));
    m_completer->popup()->setAccessibleName(QString::fromUtf8("Wcześniejsi klienci"));
    m_completer->popup()->installEventFilter(this);
    for (QLineEdit* field : fields) {
        // Only the user's typing asks; a field filled in from a pick does not.
        connect(field, &QLineEdit::textEdited, this, [this, field](const QString& typed) { onEdited(field, typed); });
    }
    // The list belongs to the field it was offered under: it goes when the focus leaves both.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        QAbstractItemView* list = m_completer->popup();
        if (list->isVisible() && now && now != m_completer->widget() && now != list)
            list->hide();
    });
    connect(m_completer, qOverload<const QModelIndex&>(&QCompleter::activated), this, [this](const QModelIndex& index) {
        const int row = index.data(Qt::UserRole).toInt();
        if (row >= 0 && row < int(m_offered.size()))
            emit picked(m_offered[std::size_t(row)]);
    });
}

// Escape and Enter belong to the open list, not to the shortcuts of the window beneath it
// (Escape there closes the wizard).
bool CustomerCompletion::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_completer->popup() && event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)
            event->accept();
    }
    return QObject::eventFilter(watched, event);
}

void CustomerCompletion::setFinder(Finder finder)
{
    m_finder = std::move(finder);
}

QAbstractItemView* CustomerCompletion::popup() const
{
    return m_completer->popup();
}

void CustomerCompletion::onEdited(QLineEdit* field, const QString& typed)
{
    if (!m_finder || typed.trimmed().size() < lettersBeforeOffering) {
        m_completer->popup()->hide();
        return;
    }
    // Customers found for what the field no longer holds are not offered: a newer keystroke
    // has asked again. Nor under a field that the user has left meanwhile.
    m_finder(
        typed.trimmed(), customersOffered,
        [completion = QPointer(this), field = QPointer(field), typed](std::vector<orders::CustomerDetails> customers) {
            if (completion && field && field->text() == typed && field->hasFocus())
                completion->offer(field, std::move(customers));
        });
}

void CustomerCompletion::offer(QLineEdit* field, std::vector<orders::CustomerDetails> customers)
{
    m_offered = std::move(customers);
    m_model->clear();
    for (std::size_t row = 0; row < m_offered.size(); ++row) {
        auto* item = new QStandardItem(customerCaption(m_offered[row]));
        item->setData(int(row), Qt::UserRole);
        item->setToolTip(item->text());
        m_model->appendRow(item);
    }
    if (m_offered.empty()) {
        m_completer->popup()->hide();
        return;
    }
    m_completer->setWidget(field);
    m_completer->setCompletionPrefix(QString());
    m_completer->complete(QRect(0, 0, popupWidth, field->height()));
}

} // namespace wizard
