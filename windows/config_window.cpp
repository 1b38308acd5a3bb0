#include "windows/config_window.h"

#include "order/order_summary.h"
#include "order/zamow_form.h"
#include "platform/drop_down.h"
#include "platform/enter_presses_button.h"
#include "platform/focus_cue.h"
#include "platform/fonts.h"
#include "platform/lazy_icon.h"
#include "platform/shell.h"
#include "platform/spin_edit.h"
#include "platform/window_placement.h"
#include "settings/links.h"
#include "windows/section_support.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QToolButton>
#include <algorithm>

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

QLabel* addCaption(QWidget* client, int left, int top, const char* caption)
{
    auto* label = new QLabel(text(caption), client);
    label->move(left, top);
    label->adjustSize();
    label->resize(label->width(), captionHeight);
    return label;
}

QWidget* addControl(QWidget* client, const SelectionRow& row)
{
    QWidget* control = nullptr;
    QStringList items;
    for (const char* item : row.items)
        items << text(item);
    switch (row.kind) {
    case ControlKind::EditableDropDown:
        control = new platform::DropDown(platform::DropDown::Style::Editable, items, client);
        break;
    case ControlKind::PickOnlyDropDown:
        control = new platform::DropDown(platform::DropDown::Style::PickOnly, items, client);
        break;
    case ControlKind::SpinBox:
        control = new platform::SpinEdit(1, row.maximum, row.maxLength, client);
        break;
    case ControlKind::FixedCaption:
        return addCaption(client, row.left, row.top, row.control);
    }
    control->setObjectName(QString::fromLatin1(row.control));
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
    , m_clientArea(new QWidget(this))
{
    setObjectName(QString::fromLatin1(layout.objectName));
    setWindowTitle(QStringLiteral("Skarvel "));
    setFont(platform::windowFont());
    setCentralWidget(m_clientArea);
    m_clientArea->setAutoFillBackground(true);
    buildMenu(layout);
    buildToolBar(layout);
    orderFocus(buildSelectionColumn(layout));
    buildPricePanel(layout);
    buildTotalLine(layout);
    m_compressorSection.emplace(m_clientArea, m_state);
    m_condenserSection.emplace(m_clientArea, m_state, inverterPricing);
    connectChanges(this, m_clientArea, {"MEKcom1", "IKse1", "RRKcom1", "RZKcom1", "SKLPcom1"},
                   &ConfigWindow::RRKcom1Change);
    connectChanges(this, m_clientArea, {"MEWScom", "IWed", "SWScom"}, &ConfigWindow::MEWScomChange);
    platform::frameKeyboardFocus(*this);
    setFixedSize(layout.clientSize.width(), layout.clientSize.height() + menuBar()->sizeHint().height());
    platform::centreWhenFirstShown(*this, m_host.mainWindowScreen);
}

void ConfigWindow::buildMenu(const WindowLayout& layout)
{
    auto addItem = [this](QMenu* menu, const char* name, const QString& caption, auto slot) {
        QAction* action = menu->addAction(caption, this, slot);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    auto addSeparator = [](QMenu* menu, const char* name) {
        menu->addSeparator()->setObjectName(QString::fromLatin1(name));
    };

    QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("&Plik"));
    addItem(fileMenu, "Zamw1", text("Zamów..."), &ConfigWindow::zamow_tbClick)
        ->setIcon(platform::lazyIcon(QStringLiteral(":/menu/order.jpg")));
    addSeparator(fileMenu, "N1");
    addItem(fileMenu, "Zamknij1", QStringLiteral("Zamknij"), &ConfigWindow::Zamknij1Click);

    QMenu* infoMenu = menuBar()->addMenu(QStringLiteral("Info"));
    addItem(infoMenu, "Help1", text(layout.helpMenuText), &ConfigWindow::help_tbClick)
        ->setIcon(platform::lazyIcon(QStringLiteral(":/menu/help.jpg")));
    addSeparator(infoMenu, "N2");
    addItem(infoMenu, "Ofirmie1", text(layout.aboutMenuText), &ConfigWindow::Ofirmie1Click);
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
        const char* hint;
        void (ConfigWindow::*slot)();
    };
    const ToolButton buttons[] = {
        {"zamow_tb", 0, 0, "Złóż zamówienie...", &ConfigWindow::zamow_tbClick},
        {"pokaz_ceny_tb", 39, 1, "Pokaż ceny", &ConfigWindow::pokaz_ceny_tbClick},
        {"mail_tb", 86, 3, layout.mailHint, &ConfigWindow::mail_tbClick},
        {"help_tb", 133, 2, layout.helpHint, &ConfigWindow::help_tbClick},
    };
    for (const ToolButton& tool : buttons) {
        auto* button = new QToolButton(m_toolBar);
        button->setObjectName(QString::fromLatin1(tool.name));
        button->setAutoRaise(true);
        button->setGeometry(tool.left, 1, 39, 38);
        button->setIconSize(QSize(32, 32));
        button->setIcon(platform::lazyIcon(QStringLiteral(":/toolbar/%1.jpg").arg(tool.picture)));
        button->setToolTip(text(tool.hint));
        button->setAccessibleName(text(tool.hint));
        platform::pressOnEnter(*button);
        connect(button, &QToolButton::clicked, this, tool.slot);
        m_toolButtons.push_back(button);
    }
    m_pokaz_ceny_tb = m_toolBar->findChild<QToolButton*>(QStringLiteral("pokaz_ceny_tb"));
    m_pokaz_ceny_tb->setCheckable(true);
}

std::vector<QWidget*> ConfigWindow::buildSelectionColumn(const WindowLayout& layout)
{
    std::vector<SelectionRow> rows = sharedSelectionRows();
    rows.insert(rows.end(), layout.rows.begin(), layout.rows.end());
    std::vector<std::pair<int, QWidget*>> tabOrder;
    for (const SelectionRow& row : rows) {
        QLabel* caption = addCaption(m_clientArea, row.captionLeft, row.captionTop, row.caption);
        QWidget* control = addControl(m_clientArea, row);
        if (row.kind == ControlKind::FixedCaption)
            continue;
        caption->setBuddy(control);
        control->setAccessibleName(text(row.caption).trimmed());
        tabOrder.emplace_back(row.tabIndex, control);
    }
    std::sort(tabOrder.begin(), tabOrder.end(),
              [](const auto& left, const auto& right) { return left.first < right.first; });
    for (const SeparatorLine& line : layout.lines)
        addSeparatorLine(m_clientArea, line);
    std::vector<QWidget*> controls;
    for (const auto& [tabIndex, control] : tabOrder)
        controls.push_back(control);
    return controls;
}

// The window opens with the focus on the first selection control; Tab walks the selection
// controls in their order and then the tool buttons.
void ConfigWindow::orderFocus(std::vector<QWidget*> chain)
{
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
    panel->setGeometry(400, 48, 321, layout.pricePanelHeight);

    std::vector<PriceRow> rows = sharedPriceRows();
    rows.insert(rows.end(), layout.priceRows.begin(), layout.priceRows.end());
    for (const PriceRow& row : rows) {
        QLabel* caption = addCaption(m_clientArea, 416, row.top, row.caption);
        if (row.toolTip)
            caption->setToolTip(text(row.toolTip));
        auto* price = new QLabel(m_clientArea);
        price->setObjectName(QString::fromLatin1(row.label));
        price->setGeometry(648, row.top, 72, captionHeight);
        attachRowCaption(price, caption);
    }
}

void ConfigWindow::buildTotalLine(const WindowLayout& layout)
{
    QLabel* caption =
        addCaption(m_clientArea, layout.total.captionLeft, layout.total.top, "Cena orientacyjna (netto):");
    m_suma_lab = new QLabel(m_clientArea);
    m_suma_lab->setObjectName(QStringLiteral("suma_lab"));
    QFont bold = m_suma_lab->font();
    bold.setBold(true);
    m_suma_lab->setFont(bold);
    m_suma_lab->setGeometry(layout.total.labelLeft, layout.total.top, 120, captionHeight);
    attachRowCaption(m_suma_lab, caption);
}

void ConfigWindow::FormCreate()
{
    m_compressorSection->initialize();
    m_condenserSection->initialize();
    createEvaporatorSideAndHeating();
    recompute_total();
}

void ConfigWindow::recompute_total()
{
    showPrice(m_suma_lab, m_state.recomputeTotal());
}

void ConfigWindow::RRKcom1Change()
{
    m_compressorSection->change();
    recompute_total();
}

void ConfigWindow::MEWScomChange()
{
    m_condenserSection->change();
    recompute_total();
}

void ConfigWindow::zamow_tbClick()
{
    order::Tzamow_form* orderWindow = m_host.orderWindow ? m_host.orderWindow() : nullptr;
    if (!orderWindow)
        return;
    // The order button takes no focus, so a list may still hold a typed text that is none of
    // its items: it shows its item again, and is repriced, before the summary reads it.
    for (auto* list : m_clientArea->findChildren<platform::DropDown*>(Qt::FindDirectChildrenOnly))
        list->showSelectedItem();
    order::OrderSelection selection;
    auto textOf = [this](const char* name) { return controlText(m_clientArea, name); };
    selection.MEKcom1 = textOf("MEKcom1");
    selection.RRKcom1 = textOf("RRKcom1");
    selection.RZKcom1 = textOf("RZKcom1");
    selection.IKse1 = textOf("IKse1");
    selection.SKLPcom1 = textOf("SKLPcom1");
    selection.MEWScom = textOf("MEWScom");
    selection.IWed = textOf("IWed");
    selection.SWScom = textOf("SWScom");
    selection.total_price = m_state.total_price;
    describeEvaporatorSideAndHeating(selection);
    orderWindow->showOrderSummary(order::orderSummaryLines(selection));
}

void ConfigWindow::pokaz_ceny_tbClick()
{
    // On a small screen the widened window moves left as far as it must to stay whole on it.
    platform::setOuterWidthOnScreen(*this, m_pokaz_ceny_tb->isChecked() ? widthWithPrices : widthWithoutPrices);
}

void ConfigWindow::mail_tbClick()
{
    platform::openLink(links::mailLink(settings::order_contact_address, links::order_subject));
}

void ConfigWindow::help_tbClick()
{
    platform::openLink(links::helpLink());
}

void ConfigWindow::Zamknij1Click()
{
    close();
}

void ConfigWindow::Ofirmie1Click()
{
    if (m_host.showAboutBox)
        m_host.showAboutBox();
}

bool ConfigWindow::event(QEvent* event)
{
    // Only another window of this program taking over counts; switching to another
    // program leaves no active window of ours.
    if (event->type() == QEvent::WindowDeactivate && QApplication::activeWindow()
        && QApplication::activeWindow() != this)
        FormDeactivate();
    return QMainWindow::event(event);
}

void ConfigWindow::FormDeactivate()
{
    recompute_total();
}

void ConfigWindow::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        FormClose();
}

void ConfigWindow::FormClose()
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
