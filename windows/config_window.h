// The frame the three plant windows share: menu, tool bar, selection column, price panel
// and total line, the price state, and the compressor and condenser fan sections.
#pragma once

#include "pricing/price_state.h"
#include "windows/compressor_section.h"
#include "windows/condenser_section.h"
#include "windows/window_controls.h"
#include "windows/window_host.h"
#include "windows/window_layout.h"

#include <QMainWindow>
#include <optional>
#include <vector>

class QAction;
class QToolButton;
class QFrame;

namespace order {
struct OrderSelection;
} // namespace order

namespace windows {

class ConfigWindow : public QMainWindow {
    Q_OBJECT
public:
    const pricing::PriceState& priceState() const { return m_state; }

    void recomputeTotal();

public slots:
    void onCompressorChanged();
    void onCondenserChanged();
    void onOrderClicked();
    void onShowPricesToggled();
    void onMailClicked();
    void onHelpClicked();
    void onCloseClicked();
    void onAboutClicked();

protected:
    ConfigWindow(const WindowLayout& layout, pricing::InverterPricing inverterPricing, WindowHost host,
                 QWidget* parent);

    // Runs the creation steps in their order; the derived window calls it once its own
    // sections exist, since it adds the evaporator side and heating steps.
    void initializeSections();
    virtual void createEvaporatorSideAndHeating() = 0;
    virtual void describeEvaporatorSideAndHeating(order::OrderSelection& selection) const = 0;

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
    std::vector<QWidget*> buildSelectionColumn(const WindowLayout& layout);
    void orderFocus(std::vector<QWidget*> chain);
    void buildPricePanel(const WindowLayout& layout);
    void buildTotalLine(const WindowLayout& layout);

    WindowHost m_host;
    QWidget* m_clientArea;
    QFrame* m_toolBar = nullptr;
    QAction* m_orderAction = nullptr;
    QAction* m_showPricesAction = nullptr;
    QAction* m_mailAction = nullptr;
    QAction* m_helpAction = nullptr;
    std::vector<QToolButton*> m_toolButtons;
    WindowControls m_controls;
    std::optional<CompressorSection> m_compressorSection;
    std::optional<CondenserSection> m_condenserSection;
};

} // namespace windows
