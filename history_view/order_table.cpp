/*
 * Builds the order table in two stages, along with the buttons that go with it. orderTable creates
 * the view on the caller's model and settles how it selects, moves and sorts; sizeRowsAndColumns
 * later measures sample texts in the view's current font, so its widths hold only until that font
 * changes. The samples stand in for real content, so the list may still be empty when it is sized.
 */
#include "history_view/order_table.h"

#include "history_view/history_list_model.h"
#include "platform/controls/enter_presses_button.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

namespace history_view {

namespace {

// Room beside a column's widest text for the cell's margins and the header's sort sign.
constexpr int columnPadding = 24;
// Names have no widest text to measure, so these two columns get plain pixel widths that do not
// follow the font.
constexpr int customerNameWidth = 150;
constexpr int salespersonWidth = 140;

// Texts as wide as the widest a column shows, to size the columns by.
int widthFor(const QFontMetrics& metrics, const QStringList& texts)
{
    // An empty list gives the padding alone; texts of 90 and 110 pixels give 110 + 24 = 134.
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest + columnPadding;
}

QStringList plantCaptions()
{
    // Taken from the list of all plants, so a plant added there is measured too.
    QStringList captions;
    for (orders::Plant plant : orders::allPlants)
        captions << orders::plantCaption(plant);
    return captions;
}

} // namespace

QTableView* orderTable(QWidget* window, HistoryListModel* model, const char* objectName, int sortedColumn)
{
    auto* list = new QTableView(window);
    list->setObjectName(QString::fromLatin1(objectName));
    list->setAccessibleName(QString::fromUtf8("Zamówienia"));
    list->setModel(model);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the buttons; the arrows move within the list.
    list->setTabKeyNavigation(false);
    list->setFocusPolicy(Qt::StrongFocus);
    list->setWordWrap(false);
    list->setShowGrid(false);
    list->setAlternatingRowColors(true);
    list->verticalHeader()->hide();
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The model has to be set by now: the header has no sections to give a resize mode until it
    // is. The company column takes whatever width the others leave.
    QHeaderView* header = list->horizontalHeader();
    header->setHighlightSections(false);
    header->setSectionResizeMode(HistoryListModel::Company, QHeaderView::Stretch);
    // The indicator comes before sorting is enabled, because enabling it sorts at once by the
    // column and direction the header shows.
    header->setSortIndicator(sortedColumn, Qt::DescendingOrder);
    list->setSortingEnabled(true);
    return list;
}

void sizeRowsAndColumns(QTableView& list)
{
    const QFontMetrics metrics = list.fontMetrics();
    list.verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
    QHeaderView* header = list.horizontalHeader();
    // The desktop's theme gives headers a font of their own.
    header->setFont(list.font());
    const QString date = QStringLiteral("0000-00-00 00:00");
    header->resizeSection(HistoryListModel::OrderedAt, widthFor(metrics, {date}));
    header->resizeSection(HistoryListModel::Plant, widthFor(metrics, plantCaptions()));
    header->resizeSection(HistoryListModel::CustomerName, customerNameWidth);
    header->resizeSection(HistoryListModel::Total,
                          widthFor(metrics, {QString::fromUtf8("000 000,00 zł"), QStringLiteral("Cena netto")}));
    header->resizeSection(HistoryListModel::Sent,
                          widthFor(metrics, {QStringLiteral("e-mail ") + date, QStringLiteral("wydruk ") + date}));
    header->resizeSection(HistoryListModel::Salesperson, salespersonWidth);
    // Room for a date and a name together: a date 100 pixels wide gives 100 + 24 + 140 = 264.
    header->resizeSection(HistoryListModel::Removed, widthFor(metrics, {date}) + salespersonWidth);
}

// The caption is read as UTF-8 for its Polish letters, while the object name must keep to Latin-1.
QPushButton* historyButton(QWidget* window, const char* name, const char* caption)
{
    auto* result = new QPushButton(QString::fromUtf8(caption), window);
    result->setObjectName(QString::fromLatin1(name));
    result->setAccessibleName(result->text());
    platform::pressOnEnter(*result);
    return result;
}

} // namespace history_view
