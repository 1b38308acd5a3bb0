// The frame the three plant windows share: menu, tool bar, selection column, price panel
// and total line, the price state, and the compressor and condenser fan sections.
#pragma once

#include "pricing/price_state.h"
#include "windows/compressor_section.h"
#include "windows/condenser_section.h"
#include "windows/window_host.h"
#include "windows/window_layout.h"

#include <QMainWindow>
#include <optional>
#include <vector>

class QLabel;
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

    void recompute_total();

public slots:
    void RRKcom1Change();
    void MEWScomChange();
    void zamow_tbClick();
    void pokaz_ceny_tbClick();
    void mail_tbClick();
    void help_tbClick();
    void Zamknij1Click();
    void Ofirmie1Click();

protected:
    ConfigWindow(const WindowLayout& layout, pricing::InverterPricing inverterPricing, WindowHost host,
                 QWidget* parent);

    // Runs the creation steps in their order; the derived window calls it once its own
    // sections exist, since it adds the evaporator side and heating steps.
    void FormCreate();
    virtual void createEvaporatorSideAndHeating() = 0;
    virtual void describeEvaporatorSideAndHeating(order::OrderSelection& selection) const = 0;

    QWidget* client() const { return m_clientArea; }

    pricing::PriceState m_state;

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormDeactivate();
    void FormClose();
    void buildMenu(const WindowLayout& layout);
    void buildToolBar(const WindowLayout& layout);
    std::vector<QWidget*> buildSelectionColumn(const WindowLayout& layout);
    void orderFocus(std::vector<QWidget*> chain);
    void buildPricePanel(const WindowLayout& layout);
    void buildTotalLine(const WindowLayout& layout);

    WindowHost m_host;
    QWidget* m_clientArea;
    QFrame* m_toolBar = nullptr;
    QToolButton* m_pokaz_ceny_tb = nullptr;
    std::vector<QToolButton*> m_toolButtons;
    QLabel* m_suma_lab = nullptr;
    std::optional<CompressorSection> m_compressorSection;
    std::optional<CondenserSection> m_condenserSection;
};

} // namespace windows
