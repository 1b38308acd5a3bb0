// The frame the three plant windows share: menu, tool bar, selection column, price panel
// and total line, the price state, and the compressor and condenser fan sections.
#pragma once

#include "orders/order.h"
#include "pricing/price_list.h"
#include "pricing/price_state.h"
#include "windows/compressor_section.h"
#include "windows/condenser_section.h"
#include "windows/window_controls.h"
#include "windows/window_host.h"
#include "windows/window_layout.h"

#include <QMainWindow>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QToolButton;
class QFrame;
class QLabel;

namespace fax {
struct OrderSelection;
} // namespace fax

namespace wizard {
class SalespersonDialog;
} // namespace wizard

namespace windows {

class PriceListsDialog;

class ConfigWindow : public QMainWindow {
    Q_OBJECT
public:
    const pricing::PriceState& priceState() const { return m_state; }
    virtual orders::Plant plant() const = 0;

    // The list the window prices with: the built-in list until it is given another, or with the
    // program's lists (WindowHost::priceLists) the one in force, looked up again as they change and
    // as the window is activated on a later day.
    const pricing::PriceList& priceList() const { return *m_priceList; }
    // Prices every section again from its controls as they stand, with the given list.
    void setPriceList(std::shared_ptr<const pricing::PriceList> priceList);

    void recomputeTotal();

    // Every selection control, keyed by its object name, in the window's tab order: a list's
    // selected item, a spin box's text.
    std::vector<orders::Choice> choices() const;
    // Sets each control to the order's choice and reprices the window as the user's picks of the
    // same would; the next order from the window offers the order's customer. A choice that
    // today's window cannot take, for a control it does not have or a value that is none of the
    // list's items, leaves the control as it is; those come back, each as the control's caption
    // and the stored value, for the user to be told.
    QStringList restoreOrder(const orders::OrderRecord& order);
    // The user has changed a choice since the window was created, last had an order restored
    // or last ordered: work that reopening another order would lose.
    bool hasChangesNotOrdered() const;

public slots:
    void onCompressorChanged();
    void onCondenserChanged();
    void onOrderClicked();
    void onShowPricesToggled();
    void onMailClicked();
    void onHelpClicked();
    void onCloseClicked();
    void onAboutClicked();
    void onOrderHistoryClicked();
    void onSettingsClicked();
    void onPriceListsClicked();

protected:
    ConfigWindow(const WindowLayout& layout, pricing::InverterPricing inverterPricing, WindowHost host,
                 QWidget* parent);

    // Runs the creation steps in their order; the derived window calls it once its own
    // sections exist, since it adds the evaporator side and heating steps.
    void initializeSections();
    virtual void createEvaporatorSideAndHeating() = 0;
    virtual void describeEvaporatorSideAndHeating(fax::OrderSelection& selection) const = 0;
    // Runs the change handlers of the evaporator side and heating, as a user's change of each
    // section's controls would.
    virtual void repriceEvaporatorSideAndHeating() = 0;

    const WindowControls& controls() const { return m_controls; }

    pricing::PriceState m_state;

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onDeactivated();
    void onClosed();
    QAction* addCommand(const QString& caption, const char* hint, const QString& picture,
                        void (ConfigWindow::*handler)());
    void buildCommands(const WindowLayout& layout);
    void buildMenu(const WindowLayout& layout);
    void buildToolBar(const WindowLayout& layout);
    void buildSelectionColumn(const WindowLayout& layout);
    QWidget* controlOf(const SelectionRow& row) const;
    const SelectionRow* rowNamed(const QString& objectName) const;
    bool restoreChoice(const SelectionRow& row, const QString& value);
    void orderFocus();
    void repriceAllSections();
    void buildPricePanel(const WindowLayout& layout);
    void buildTotalLine(const WindowLayout& layout);
    QDate today() const;
    // Takes the list that the program's lists put in force today, where it is another.
    void takePriceListInForce();
    void showPriceListName();

    WindowHost m_host;
    std::shared_ptr<const pricing::PriceList> m_priceList;
    QDate m_priceListDay; // the day the list in force was last looked up
    QLabel* m_priceListLabel = nullptr;
    PriceListsDialog* m_priceListsDialog = nullptr; // made when first asked for
    QWidget* m_clientArea;
    QFrame* m_toolBar = nullptr;
    wizard::SalespersonDialog* m_settingsDialog = nullptr; // made when first asked for
    QAction* m_orderAction = nullptr;
    QAction* m_showPricesAction = nullptr;
    QAction* m_mailAction = nullptr;
    QAction* m_helpAction = nullptr;
    std::vector<QToolButton*> m_toolButtons;
    WindowControls m_controls;
    // The rows of the selection controls, in tab order; the choices of an order are theirs.
    std::vector<const SelectionRow*> m_selectionRows;
    std::optional<CompressorSection> m_compressorSection;
    std::optional<CondenserSection> m_condenserSection;
    // The choices as the window was created, last restored or last ordered.
    std::vector<orders::Choice> m_choicesKept;
    std::optional<orders::CustomerDetails> m_reopenedCustomer;
};

} // namespace windows
