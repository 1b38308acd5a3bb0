/*
 * Shows the registry's price lists in a table and lets the user load or remove one. The registry
 * owns the data; the table is a copy that fillList rebuilds from scratch when the dialog is shown
 * and when the registry signals a change. The load and remove handlers therefore only call the
 * registry and do not touch the table. A list is identified by its name, read back from the
 * selected row, and m_today is asked anew for each decision, so a dialog left open past midnight
 * works with the new day.
 */
#include "windows/price_lists_dialog.h"

#include "platform/controls/enter_presses_button.h"
#include "platform/controls/fonts.h"
#include "platform/desktop/file_dialogs.h"
#include "platform/desktop/messages.h"
#include "price_lists/price_list_format.h"
#include "price_lists/price_list_registry.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace windows {

namespace {

// The order has to match both the header labels and the cells built in fillList. ColumnCount comes
// last so that it equals the number of columns, here 5.
enum Column { Name, ValidFrom, ValidUntil, Source, Standing, ColumnCount };

// Decodes UTF-8 explicitly, for captions with Polish letters.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QString standingText(pricing::Standing standing, const pricing::PriceList& list)
{
    switch (standing) {
    case pricing::Standing::InForce:
        return text("obowiązuje");
    case pricing::Standing::Waiting:
        return text("od ") + price_lists::dateText(list.validFrom);
    case pricing::Standing::Expired:
        return text("wygasł");
    case pricing::Standing::Superseded:
        return text("zastąpiony nowszym");
    }
    // Reached only by a value outside the four cases. Having no default in the switch lets the
    // compiler warn when a new standing is added.
    return {};
}

QPushButton* addButton(QBoxLayout* row, QWidget* dialog, const char* caption, const char* name)
{
    auto* button = new QPushButton(text(caption), dialog);
    button->setObjectName(QString::fromLatin1(name));
    // Enter presses the focused button, not the dialog's default one, which it has none of.
    button->setAutoDefault(false);
    platform::pressOnEnter(*button);
    row->addWidget(button);
    return button;
}

} // namespace

// The registry is held by reference and has to outlive the dialog. The date comes as a function,
// not a value, because it can change while the dialog exists.
PriceListsDialog::PriceListsDialog(price_lists::PriceListRegistry& registry, std::function<QDate()> today,
                                   QWidget* parent)
    : QDialog(parent)
    , m_registry(registry)
    , m_today(std::move(today))
    , m_list(new QTableWidget(0, ColumnCount, this))
    , m_lastFolder(QDir::homePath())
{
    setObjectName(QStringLiteral("Cenniki"));
    setWindowTitle(QStringLiteral("Cenniki"));
    setWindowModality(Qt::WindowModal);
    setFont(platform::windowFont());

    m_list->setObjectName(QStringLiteral("lista_cennikow"));
    m_list->setAccessibleName(QStringLiteral("Cenniki"));
    m_list->setHorizontalHeaderLabels({QStringLiteral("Nazwa"), text("Obowiązuje od"), text("Obowiązuje do"),
                                       text("Źródło"), QStringLiteral("Stan")});
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the buttons; the arrows move within the list.
    m_list->setTabKeyNavigation(false);
    m_list->setWordWrap(false);
    m_list->setShowGrid(false);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setFont(m_list->font());
    m_list->horizontalHeader()->setHighlightSections(false);
    m_list->horizontalHeader()->setSectionResizeMode(Name, QHeaderView::Stretch);
    m_list->setMinimumSize(620, 160);

    auto* buttons = new QHBoxLayout;
    QPushButton* load = addButton(buttons, this, "Wczytaj cennik...", "wczytaj_cennik_bt");
    m_removeButton = addButton(buttons, this, "Usuń", "usun_cennik_bt");
    buttons->addStretch();
    QPushButton* close = addButton(buttons, this, "Zamknij", "zamknij_cenniki_bt");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    // The row of buttons was made without a parent; adding it here hands it over to the outer
    // layout.
    layout->addLayout(buttons);
    setTabOrder(m_list, load);
    setTabOrder(load, m_removeButton);
    setTabOrder(m_removeButton, close);

    connect(load, &QPushButton::clicked, this, &PriceListsDialog::onLoadClicked);
    connect(m_removeButton, &QPushButton::clicked, this, &PriceListsDialog::onRemoveClicked);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QTableWidget::itemSelectionChanged, this, &PriceListsDialog::onSelectionChanged);
    // Refreshes the table after a load or a removal, whoever caused it.
    connect(&m_registry, &price_lists::PriceListRegistry::changed, this, &PriceListsDialog::fillList);
    fillList();
}

// Refills first, as standings depend on the day and may have changed since the last showing. open
// returns at once and does not wait for the dialog to close.
void PriceListsDialog::showLists()
{
    fillList();
    m_list->setFocus();
    open();
}

// The selection stays on the list it was on, or goes to the list in force.
void PriceListsDialog::fillList()
{
    // Taken as text before the rows are rebuilt, since setItem deletes the old items. The name is
    // remembered, not the row, because a list can move to another row.
    const QString selected = selectedName();
    // Read once, so that all rows are judged by the same day.
    const QDate today = m_today();
    const auto& lists = m_registry.lists();
    m_list->setRowCount(int(lists.size()));
    // -1 means the selected name has not been found; row 0 is the fallback when no list is in
    // force.
    int selectedRow = -1;
    int inForceRow = 0;
    for (std::size_t position = 0; position < lists.size(); ++position) {
        const price_lists::KnownPriceList& known = lists[position];
        const pricing::PriceList& list = *known.list;
        const pricing::Standing standing = m_registry.standing(position, today);
        const QStringList cells{
            QString::fromStdString(list.name),
            price_lists::dateText(list.validFrom),
            list.validUntil ? price_lists::dateText(*list.validUntil) : text("bezterminowo"),
            known.isBuiltIn() ? text("wbudowany w program") : text("plik %1").arg(known.fileName),
            standingText(standing, list),
        };
        const int row = int(position);
        // The table takes ownership of each new item and deletes the one it replaces.
        for (int column = 0; column < ColumnCount; ++column)
            m_list->setItem(row, column, new QTableWidgetItem(cells[column]));
        if (cells[Name] == selected)
            selectedRow = row;
        if (standing == pricing::Standing::InForce)
            inForceRow = row;
    }
    m_list->resizeColumnsToContents();
    m_list->horizontalHeader()->setSectionResizeMode(Name, QHeaderView::Stretch);
    // Example: of A, B and C, the selected B is removed and C is in force. No row matches B, so C,
    // now in row 1, is selected.
    m_list->selectRow(selectedRow >= 0 ? selectedRow : inForceRow);
    // Called explicitly because selecting an already selected row sends no signal, although that
    // row may now show another list and the button would keep its old state.
    onSelectionChanged();
}

// Whole rows are selected, one at a time, so the first selected item already gives the row.
// Without a selection the result is an empty string.
QString PriceListsDialog::selectedName() const
{
    const QList<QTableWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? QString() : m_list->item(selected.front()->row(), Name)->text();
}

void PriceListsDialog::onSelectionChanged()
{
    m_removeButton->setEnabled(m_registry.mayRemove(selectedName(), m_today()));
}

void PriceListsDialog::onLoadClicked()
{
    const QString path =
        platform::chooseFileToOpen(this, QStringLiteral("Wczytaj cennik"), m_lastFolder, text("Cenniki (*.json)"));
    // An empty path means the user cancelled.
    if (path.isEmpty())
        return;
    // Remembered before loading, so the next attempt starts in the same folder even if this file
    // is refused.
    m_lastFolder = QFileInfo(path).path();
    const QString refusal = m_registry.load(path);
    // load reports a refusal as text to show; an empty text means there is nothing to report.
    if (!refusal.isEmpty())
        platform::showError(this, refusal);
}

void PriceListsDialog::onRemoveClicked()
{
    const QString name = selectedName();
    // Checked again because the button's state dates from the last selection change or refill, and
    // the day may have changed since.
    if (!m_registry.mayRemove(name, m_today()))
        return;
    if (!platform::askYesNo(this, text("Usunąć cennik „%1” z tego komputera?").arg(name)))
        return;
    // Uses the name read before the question, so the list removed is the one the user was asked
    // about.
    m_registry.remove(name, m_today());
}

} // namespace windows
