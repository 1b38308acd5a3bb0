#include "windows/config_window.h"

#include "fax/order_summary.h"
#include "orders/order.h"
#include "platform/controls/drop_down.h"
#include "platform/controls/enter_presses_button.h"
#include "platform/controls/focus_cue.h"
#include "platform/controls/fonts.h"
#include "platform/controls/spin_edit.h"
#include "platform/desktop/shell.h"
#include "platform/desktop/window_placement.h"
#include "platform/images/lazy_icon.h"
#include "price_lists/price_list_registry.h"
#include "settings/links.h"
#include "windows/price_lists_dialog.h"
#include "windows/section_support.h"
#include "wizard/order_wizard.h"
#include "wizard/salesperson_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QToolButton>
#include <algorithm>
#include <variant>

namespace windows {

namespace {

constexpr int toolBarHeight = 41;
constexpr int widthWithPrices = 735;
constexpr int widthWithoutPrices = 405;
constexpr int captionHeight = 13;

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QString toolBarPicture(int number)
{
    return QStringLiteral(":/toolbar/%1.jpg").arg(number);
}

QLabel* addCaption(QWidget* client, int left, int top, const char* caption)
{
    auto* label = new QLabel(text(caption), client);
    label->move(left, top);
    label->adjustSize();
    label->resize(label->width(), captionHeight);
    return label;
}

// Makes the row's drop-down list or spin box and hands it to the member of `controls` that the
// row names.
QWidget* makeControl(QWidget* client, const SelectionRow& row, WindowControls& controls)
{
    if (const auto* handle = std::get_if<ListHandle>(&row.control)) {
        QStringList items;
        for (const char* item : row.items)
            items << text(item);
        const auto style = row.pickOnly ? platform::DropDown::Style::PickOnly : platform::DropDown::Style::Editable;
        return controls.*(*handle) = new platform::DropDown(style, items, client);
    }
    return controls.*std::get<SpinBoxHandle>(row.control) =
               new platform::SpinEdit(1, row.maximum, row.maxLength, client);
}

// The row's control, or for a fixed text a caption of its own.
QWidget* addControl(QWidget* client, const SelectionRow& row, WindowControls& controls)
{
    if (const auto* fixed = std::get_if<FixedText>(&row.control))
        return addCaption(client, row.left, row.top, fixed->text);
    QWidget* control = makeControl(client, row, controls);
    control->setObjectName(QString::fromLatin1(row.objectName));
    // Each kind of control has its own fixed height.
    control->setGeometry(row.left, row.top, row.width, control->height());
    control->setEnabled(row.enabledAtCreation);
    return control;
}

// A screen reader takes a price label's amount for its name, which follows every change, and
// the row from its caption: the label is the caption's buddy and has it as description.
void attachRowCaption(QLabel* price, QLabel* caption)
{
    caption->setBuddy(price);
    price->setAccessibleDescription(caption->text());
}

void addSeparatorLine(QWidget* client, const SeparatorLine& line)
{
    constexpr int boxHeight = 9;
    auto* frame = new QFrame(client);
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setGeometry(line.left, line.bottomEdge ? line.top + boxHeight - 2 : line.top, 377, 2);
}

} // namespace

ConfigWindow::ConfigWindow(const WindowLayout& layout, pricing::InverterPricing inverterPricing, WindowHost host,
                           QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_host(std::move(host))
    // The built-in list lives as long as the program: shared with no owner.
    , m_priceList(std::shared_ptr<void>(), &pricing::builtInPriceList())
    , m_clientArea(new QWidget(this))
{
    setObjectName(QString::fromLatin1(layout.objectName));
    setWindowTitle(QStringLiteral("Skarvel "));
    setFont(platform::windowFont());
    setCentralWidget(m_clientArea);
    m_clientArea->setAutoFillBackground(true);
    buildCommands(layout);
    buildMenu(layout);
    buildToolBar(layout);
    buildSelectionColumn(layout);
    orderFocus();
    buildPricePanel(layout);
    buildTotalLine(layout);
    m_compressorSection.emplace(m_controls, m_state);
    m_condenserSection.emplace(m_controls, m_state, inverterPricing);
    connectChanges(this, &ConfigWindow::onCompressorChanged, m_controls.compressorPower, m_controls.compressorCount,
                   m_controls.starterType, m_controls.compressorProtection, m_controls.lpControl);
    connectChanges(this, &ConfigWindow::onCondenserChanged, m_controls.condenserFanPower, m_controls.condenserFanCount,
                   m_controls.condenserFanControl);
    if (m_host.priceLists)
        connect(m_host.priceLists, &price_lists::PriceListRegistry::changed, this, &ConfigWindow::takePriceListInForce);
    platform::frameKeyboardFocus(*this);
    setFixedSize(layout.clientSize.width(), layout.clientSize.height() + menuBar()->sizeHint().height());
    platform::centreWhenFirstShown(*this, m_host.mainWindowScreen);
}

// One action per command, shared by its menu item and its tool button. The tool tip is the tool
// button's hint; the menu does not show it. The action's icon is the menu's small picture, or
// for a command of the tool bar alone its button's picture.
QAction* ConfigWindow::addCommand(const QString& caption, const char* hint, const QString& picture,
                                  void (ConfigWindow::*handler)())
{
    auto* action = new QAction(platform::lazyIcon(picture), caption, this);
    action->setToolTip(text(hint));
    connect(action, &QAction::triggered, this, handler);
    return action;
}

void ConfigWindow::buildCommands(const WindowLayout& layout)
{
    m_orderAction = addCommand(text("Zamów..."), "Złóż zamówienie...", QStringLiteral(":/menu/order.jpg"),
                               &ConfigWindow::onOrderClicked);
    m_orderAction->setObjectName(QStringLiteral("Zamw1"));
    m_showPricesAction =
        addCommand(text("Pokaż ceny"), "Pokaż ceny", toolBarPicture(1), &ConfigWindow::onShowPricesToggled);
    m_showPricesAction->setCheckable(true);
    m_mailAction = addCommand(text(layout.mailHint), layout.mailHint, toolBarPicture(3), &ConfigWindow::onMailClicked);
    m_helpAction = addCommand(text(layout.helpMenuText), layout.helpHint, QStringLiteral(":/menu/help.jpg"),
                              &ConfigWindow::onHelpClicked);
    m_helpAction->setObjectName(QStringLiteral("Help1"));
}

void ConfigWindow::buildMenu(const WindowLayout& layout)
{
    auto addItem = [this](QMenu* menu, const char* name, const QString& caption, auto slot) {
        QAction* item = menu->addAction(caption, this, slot);
        item->setObjectName(QString::fromLatin1(name));
        return item;
    };
    auto addSeparator = [](QMenu* menu, const char* name) {
        menu->addSeparator()->setObjectName(QString::fromLatin1(name));
    };

    QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("&Plik"));
    fileMenu->addAction(m_orderAction);
    addItem(fileMenu, "HistoriaZamowien1", text("Historia zamówień..."), &ConfigWindow::onOrderHistoryClicked)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    addItem(fileMenu, "Ustawienia1", QStringLiteral("Ustawienia..."), &ConfigWindow::onSettingsClicked);
    addItem(fileMenu, "Cenniki1", QStringLiteral("Cenniki..."), &ConfigWindow::onPriceListsClicked)
        ->setEnabled(m_host.priceLists != nullptr);
    addSeparator(fileMenu, "N1");
    addItem(fileMenu, "Zamknij1", QStringLiteral("Zamknij"), &ConfigWindow::onCloseClicked);

    QMenu* infoMenu = menuBar()->addMenu(QStringLiteral("Info"));
    infoMenu->addAction(m_helpAction);
    addSeparator(infoMenu, "N2");
    addItem(infoMenu, "Ofirmie1", text(layout.aboutMenuText), &ConfigWindow::onAboutClicked);
}

void ConfigWindow::buildToolBar(const WindowLayout& layout)
{
    m_toolBar = new QFrame(m_clientArea);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setFrameShape(QFrame::StyledPanel);
    m_toolBar->setFrameShadow(QFrame::Sunken);
    m_toolBar->setGeometry(0, 0, layout.clientSize.width(), toolBarHeight);

    struct ToolButton {
        const char* name;
        int left;
        int picture;
        QAction* command;
    };
    const ToolButton buttons[] = {
        {"zamow_tb", 0, 0, m_orderAction},
        {"pokaz_ceny_tb", 39, 1, m_showPricesAction},
        {"mail_tb", 86, 3, m_mailAction},
        {"help_tb", 133, 2, m_helpAction},
    };
    for (const ToolButton& tool : buttons) {
        auto* button = new QToolButton(m_toolBar);
        button->setObjectName(QString::fromLatin1(tool.name));
        button->setAutoRaise(true);
        button->setGeometry(tool.left, 1, 39, 38);
        button->setIconSize(QSize(32, 32));
        button->setDefaultAction(tool.command);
        // The button takes the action's icon, which for a command of the menu too is the menu's
        // small picture; it shows its own larger one. QToolButton takes the action's icon again
        // whenever the action changes: only the price toggle does, as it is checked, and its
        // icon is its button's picture already.
        button->setIcon(platform::lazyIcon(toolBarPicture(tool.picture)));
        // The hint names the button for a screen reader, as it does for the mouse.
        button->setAccessibleName(tool.command->toolTip());
        platform::pressOnEnter(*button);
        m_toolButtons.push_back(button);
    }
}

// The rows stay where the layout tables keep them, for the life of the program.
void ConfigWindow::buildSelectionColumn(const WindowLayout& layout)
{
    std::vector<const SelectionRow*> rows;
    for (const SelectionRow& row : sharedSelectionRows())
        rows.push_back(&row);
    for (const SelectionRow& row : layout.rows)
        rows.push_back(&row);
    for (const SelectionRow* row : rows) {
        QLabel* caption = addCaption(m_clientArea, row->captionLeft, row->captionTop, row->caption);
        QWidget* control = addControl(m_clientArea, *row, m_controls);
        if (std::holds_alternative<FixedText>(row->control))
            continue;
        caption->setBuddy(control);
        control->setAccessibleName(text(row->caption).trimmed());
        m_selectionRows.push_back(row);
    }
    std::sort(m_selectionRows.begin(), m_selectionRows.end(),
              [](const SelectionRow* left, const SelectionRow* right) { return left->tabIndex < right->tabIndex; });
    for (const SeparatorLine& line : layout.lines)
        addSeparatorLine(m_clientArea, line);
}

QWidget* ConfigWindow::controlOf(const SelectionRow& row) const
{
    if (const auto* list = std::get_if<ListHandle>(&row.control))
        return m_controls.*(*list);
    return m_controls.*std::get<SpinBoxHandle>(row.control);
}

// The window opens with the focus on the first selection control; Tab walks the selection
// controls in their order and then the tool buttons.
void ConfigWindow::orderFocus()
{
    std::vector<QWidget*> chain;
    for (const SelectionRow* row : m_selectionRows)
        chain.push_back(controlOf(*row));
    chain.insert(chain.end(), m_toolButtons.begin(), m_toolButtons.end());
    for (std::size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
    chain.front()->setFocus(Qt::OtherFocusReason);
}

void ConfigWindow::buildPricePanel(const WindowLayout& layout)
{
    auto* panel = new QFrame(m_clientArea);
    panel->setObjectName(QStringLiteral("Bevel1"));
    panel->setFrameShape(QFrame::Box);
    panel->setFrameShadow(QFrame::Sunken);
    // Below the price rows, the name of the list they come from.
    constexpr int priceListRowHeight = 18;
    panel->setGeometry(400, 48, 321, layout.pricePanelHeight + priceListRowHeight);
    m_priceListLabel = new QLabel(m_clientArea);
    m_priceListLabel->setObjectName(QStringLiteral("cennik_lab"));
    m_priceListLabel->setGeometry(416, 48 + layout.pricePanelHeight + 1, 289, captionHeight);

    std::vector<PriceRow> rows = sharedPriceRows();
    rows.insert(rows.end(), layout.priceRows.begin(), layout.priceRows.end());
    for (const PriceRow& row : rows) {
        QLabel* caption = addCaption(m_clientArea, 416, row.top, row.caption);
        if (row.toolTip)
            caption->setToolTip(text(row.toolTip));
        auto* price = m_controls.*row.label = new QLabel(m_clientArea);
        price->setObjectName(QString::fromLatin1(row.objectName));
        price->setGeometry(648, row.top, 72, captionHeight);
        attachRowCaption(price, caption);
    }
}

void ConfigWindow::buildTotalLine(const WindowLayout& layout)
{
    QLabel* caption =
        addCaption(m_clientArea, layout.total.captionLeft, layout.total.top, "Cena orientacyjna (netto):");
    QLabel* total = m_controls.totalPrice = new QLabel(m_clientArea);
    total->setObjectName(QStringLiteral("suma_lab"));
    QFont bold = total->font();
    bold.setBold(true);
    total->setFont(bold);
    total->setGeometry(layout.total.labelLeft, layout.total.top, 120, captionHeight);
    attachRowCaption(total, caption);
}

void ConfigWindow::initializeSections()
{
    if (m_host.priceLists) {
        m_priceListDay = today();
        m_priceList = m_host.priceLists->inForce(m_priceListDay);
    }
    showPriceListName();
    m_compressorSection->initialize(*m_priceList);
    m_condenserSection->initialize(*m_priceList);
    createEvaporatorSideAndHeating();
    recomputeTotal();
    m_choicesKept = choices();
}

void ConfigWindow::recomputeTotal()
{
    showPrice(m_controls.totalPrice, m_state.recomputeTotal());
}

std::vector<orders::Choice> ConfigWindow::choices() const
{
    std::vector<orders::Choice> result;
    for (const SelectionRow* row : m_selectionRows) {
        QString value;
        if (const auto* handle = std::get_if<ListHandle>(&row->control)) {
            const platform::DropDown* list = m_controls.*(*handle);
            const int position = list->selectedPosition();
            value = position >= 0 ? list->itemText(position) : list->text();
        } else {
            value = (m_controls.*std::get<SpinBoxHandle>(row->control))->text();
        }
        result.push_back({QString::fromLatin1(row->objectName), value});
    }
    return result;
}

QStringList ConfigWindow::restoreOrder(const orders::OrderRecord& order)
{
    QStringList notRestored;
    for (const orders::Choice& choice : order.choices) {
        const SelectionRow* row = rowNamed(choice.control);
        if (row && restoreChoice(*row, choice.value))
            continue;
        const QString control = row ? text(row->caption).trimmed() : choice.control;
        notRestored << text("%1 „%2”").arg(control, choice.value);
    }
    // The controls were set silently, so that no section is priced from a half-restored
    // window (a soft start beside the old compressor power would be set back); now every
    // section is priced once from all of them.
    repriceAllSections();
    m_choicesKept = choices();
    m_reopenedCustomer = order.customer;
    return notRestored;
}

void ConfigWindow::setPriceList(std::shared_ptr<const pricing::PriceList> priceList)
{
    m_priceList = std::move(priceList);
    showPriceListName();
    repriceAllSections();
}

QDate ConfigWindow::today() const
{
    return m_host.today ? m_host.today() : QDate::currentDate();
}

void ConfigWindow::takePriceListInForce()
{
    m_priceListDay = today();
    std::shared_ptr<const pricing::PriceList> inForce = m_host.priceLists->inForce(m_priceListDay);
    if (inForce != m_priceList)
        setPriceList(std::move(inForce));
}

void ConfigWindow::showPriceListName()
{
    const QString caption = QStringLiteral("Cennik: ") + QString::fromStdString(m_priceList->name);
    m_priceListLabel->setText(
        m_priceListLabel->fontMetrics().elidedText(caption, Qt::ElideRight, m_priceListLabel->width()));
    m_priceListLabel->setToolTip(caption);
    m_priceListLabel->setAccessibleName(caption);
}

// As the user's change of each section would, the AHU switch last, as it decides what counts.
void ConfigWindow::repriceAllSections()
{
    onCompressorChanged();
    onCondenserChanged();
    repriceEvaporatorSideAndHeating();
}

bool ConfigWindow::hasChangesNotOrdered() const
{
    return choices() != m_choicesKept;
}

const SelectionRow* ConfigWindow::rowNamed(const QString& objectName) const
{
    const auto found = std::find_if(m_selectionRows.begin(), m_selectionRows.end(), [&](const SelectionRow* row) {
        return QLatin1String(row->objectName) == objectName;
    });
    return found == m_selectionRows.end() ? nullptr : *found;
}

bool ConfigWindow::restoreChoice(const SelectionRow& row, const QString& value)
{
    if (const auto* handle = std::get_if<ListHandle>(&row.control)) {
        platform::DropDown* list = m_controls.*(*handle);
        const int position = list->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (position < 0)
            return false;
        list->selectPosition(position);
        // A text that the user was typing over the same item goes too.
        if (list->isEditable())
            list->setEditText(value);
        return true;
    }
    return (m_controls.*std::get<SpinBoxHandle>(row.control))->setTypedText(value);
}

void ConfigWindow::onCompressorChanged()
{
    m_compressorSection->change(*m_priceList);
    recomputeTotal();
}

void ConfigWindow::onCondenserChanged()
{
    m_condenserSection->change(*m_priceList);
    recomputeTotal();
}

void ConfigWindow::onOrderClicked()
{
    wizard::OrderWizard* orderWindow = m_host.orderWindow ? m_host.orderWindow() : nullptr;
    if (!orderWindow)
        return;
    // The order button takes no focus, so a list may still hold a typed text that is none of
    // its items, and a spin box a count out of its range or no number at all: each shows what
    // it stands for, and is repriced, before the summary reads it. A disabled box counts in
    // neither the price nor the summary, and its section must not be priced from it.
    for (auto* list : m_clientArea->findChildren<platform::DropDown*>(Qt::FindDirectChildrenOnly))
        list->showSelectedItem();
    for (auto* box : m_clientArea->findChildren<platform::SpinEdit*>(Qt::FindDirectChildrenOnly)) {
        if (box->isEnabled())
            box->settle();
    }
    fax::OrderSelection selection;
    selection.compressorPower = m_controls.compressorPower->text();
    selection.starterType = m_controls.starterType->text();
    selection.compressorProtection = m_controls.compressorProtection->text();
    selection.compressorCount = m_controls.compressorCount->text();
    selection.lpControl = m_controls.lpControl->text();
    selection.condenserFanPower = m_controls.condenserFanPower->text();
    selection.condenserFanCount = m_controls.condenserFanCount->text();
    selection.condenserFanControl = m_controls.condenserFanControl->text();
    selection.totalPrice = m_state.total_price;
    describeEvaporatorSideAndHeating(selection);
    m_choicesKept = choices();
    const pricing::Date from = m_priceList->validFrom;
    orderWindow->showOrderSummary(fax::orderSummaryLines(selection), {plant(),
                                                                      m_choicesKept,
                                                                      m_state.total_price,
                                                                      m_reopenedCustomer,
                                                                      {QString::fromStdString(m_priceList->name),
                                                                       QDate(from.year, from.month, from.day)}});
}

void ConfigWindow::onShowPricesToggled()
{
    // On a small screen the widened window moves left as far as it must to stay whole on it.
    platform::setOuterWidthOnScreen(*this, m_showPricesAction->isChecked() ? widthWithPrices : widthWithoutPrices);
}

void ConfigWindow::onMailClicked()
{
    platform::openLink(links::mailLink(settings::order_contact_address, links::order_subject));
}

void ConfigWindow::onHelpClicked()
{
    platform::openLink(links::helpLink());
}

void ConfigWindow::onCloseClicked()
{
    close();
}

void ConfigWindow::onAboutClicked()
{
    if (m_host.showAboutBox)
        m_host.showAboutBox();
}

void ConfigWindow::onSettingsClicked()
{
    if (!m_settingsDialog)
        m_settingsDialog = new wizard::SalespersonDialog(this);
    m_settingsDialog->showCurrent();
}

void ConfigWindow::onPriceListsClicked()
{
    if (!m_priceListsDialog)
        m_priceListsDialog = new PriceListsDialog(
            *m_host.priceLists, [this] { return today(); }, this);
    m_priceListsDialog->showLists();
}

void ConfigWindow::onOrderHistoryClicked()
{
    if (m_host.showOrderHistory)
        m_host.showOrderHistory();
}

bool ConfigWindow::event(QEvent* event)
{
    // Only another window of this program taking over counts; switching to another
    // program leaves no active window of ours.
    if (event->type() == QEvent::WindowDeactivate && QApplication::activeWindow()
        && QApplication::activeWindow() != this)
        onDeactivated();
    if (event->type() == QEvent::WindowActivate && m_host.priceLists) {
        // A window left open overnight prices with the list that came into force at midnight.
        if (today() != m_priceListDay)
            takePriceListInForce();
        // A list that another computer of the office loaded meanwhile comes in.
        m_host.priceLists->readKept();
    }
    return QMainWindow::event(event);
}

void ConfigWindow::onDeactivated()
{
    recomputeTotal();
}

void ConfigWindow::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        onClosed();
}

void ConfigWindow::onClosed()
{
    hide();
    if (m_host.closeMainWindow)
        m_host.closeMainWindow();
}

void ConfigWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    m_toolBar->resize(m_clientArea->width(), toolBarHeight);
}

} // namespace windows
