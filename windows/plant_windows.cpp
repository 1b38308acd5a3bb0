/*
 * Joins the evaporator and heating sections to the shared window frame for the three plants. A
 * constructor emplaces its sections, connects their controls to the window's handlers and then
 * calls initializeSections. A user change runs a handler, which lets the section reprice and store
 * its subtotal in m_state and only then calls recomputeTotal. The air-handling unit also keeps
 * copies of both subtotals, so that its switch can take them out of m_state and put them back
 * without repricing.
 */
#include "windows/plant_windows.h"

#include "fax/order_summary.h"
#include "platform/controls/drop_down.h"
#include "platform/controls/spin_edit.h"
#include "windows/section_support.h"

#include <QLabel>

namespace windows {

namespace {

// Copies the texts the controls show, not numbers. It dereferences all four handles, so it suits
// only windows that have fan rows; the chiller fills its pump fields itself.
void describeFans(const WindowControls& controls, fax::OrderSelection& selection)
{
    selection.evaporatorCount = controls.evaporatorCount->text();
    selection.evaporatorFanPower = controls.evaporatorFanPower->text();
    selection.evaporatorFanCount = controls.evaporatorFanCount->text();
    selection.controller = controls.controller->text();
}

void describeHeating(const WindowControls& controls, const HeatingSection& heating, const WindowLayout& layout,
                     fax::OrderSelection& selection)
{
    selection.heatingTypeText = controls.heatingType->text();
    selection.heaterPower = controls.heaterPower->text();
    selection.heaterCount = controls.heaterCount->text();
    selection.heaterSwitching = controls.heaterSwitching->text();
    selection.heatingCode = heating.heatingCode();
    // The layout has to hold an electric code, since dereferencing an empty optional is undefined.
    // Only the two windows with heating come here.
    selection.electricHeatingCode = *layout.electricHeatingCode;
}

} // namespace

// The initialiser list already copies handles out of controls(), so the base class has to have
// made the widgets by the time its constructor returns.
AirHandlingUnitWindow::AirHandlingUnitWindow(WindowHost host, QWidget* parent)
    : ConfigWindow(airHandlingUnitLayout(), pricing::InverterPricing::PerFan, std::move(host), parent)
    , m_ahuControls{controls().evaporatorCount, controls().evaporatorFanCount, controls().evaporatorFanPower,
                    controls().controller}
    , m_ahuPriceLabels{controls().controllerPrice, controls().evaporatorProtectionPrice,
                       controls().evaporatorContactorsPrice}
{
    // emplace rather than assignment: a section holds a reference to the price state, which makes
    // it impossible to assign.
    m_evaporator.emplace(EvaporatorSection::forFans(controls(), m_state, pricing::ControllerList::AirHandlingUnit));
    m_heating.emplace(controls(), m_state, *airHandlingUnitLayout().electricHeatingCode);
    connectChanges(this, &AirHandlingUnitWindow::onEvaporatorChanged, controls().evaporatorCount,
                   controls().evaporatorFanPower, controls().evaporatorFanCount, controls().controller);
    connectChanges(this, &AirHandlingUnitWindow::onAhuSwitchChanged, controls().ahuSwitch);
    connectChanges(this, &AirHandlingUnitWindow::onHeatingChanged, controls().heatingType, controls().heaterPower,
                   controls().heaterCount, controls().heaterSwitching);
    // Comes after both emplace calls, because createEvaporatorSideAndHeating dereferences the two
    // sections.
    initializeSections();
}

// Each copy is taken right after its section's initialize. Without them, switching the unit off
// and on before any other change would bring back empty amounts instead of the initial ones.
void AirHandlingUnitWindow::createEvaporatorSideAndHeating()
{
    m_evaporator->initialize(priceList());
    m_savedEvaporatorSubtotal = m_state.evaporator_subtotal;
    controls().ahuSwitch->selectPosition(ahuSwitchOn);
    m_heating->initialize(priceList());
    m_savedHeatingSubtotal = m_state.heating_subtotal;
}

// The copy has to follow change, which writes the new subtotal. If it were left out, the next
// switch to on would restore the amount from before this change.
void AirHandlingUnitWindow::onEvaporatorChanged()
{
    m_evaporator->change(priceList());
    m_savedEvaporatorSubtotal = m_state.evaporator_subtotal;
    recomputeTotal();
}

void AirHandlingUnitWindow::onHeatingChanged()
{
    m_heating->change(priceList());
    m_savedHeatingSubtotal = m_state.heating_subtotal;
    recomputeTotal();
}

// Off clears only the live subtotals and keeps the saved ones. With 500 and 300 saved, off puts
// zero for both into the total, and on brings back 500 and 300. The total is recomputed in either
// case.
void AirHandlingUnitWindow::onAhuSwitchChanged()
{
    // A position that is neither on nor off after narrowing, such as -1, which becomes 255, leaves
    // subtotals and controls untouched.
    const auto position = static_cast<std::uint8_t>(controls().ahuSwitch->selectedPosition());
    if (position == ahuSwitchOff) {
        m_state.evaporator_subtotal = pricing::Money();
        m_state.heating_subtotal = pricing::Money();
        setAhuControlsEnabled(false);
        m_heating->setAllControlsEnabled(false);
        m_heating->setPriceLabelsVisible(false);
    } else if (position == ahuSwitchOn) {
        m_state.heating_subtotal = m_savedHeatingSubtotal;
        m_state.evaporator_subtotal = m_savedEvaporatorSubtotal;
        setAhuControlsEnabled(true);
        m_heating->setAllControlsEnabled(true);
        // Has to follow setAllControlsEnabled(true), which has just enabled the heater controls
        // whatever the type; this disables them again unless electric heating is selected.
        m_heating->setHeaterControlsEnabled(m_heating->electricSelected());
        m_heating->setPriceLabelsVisible(true);
    }
    recomputeTotal();
}

// Each handler fetches priceList() anew and recomputes the total, so the last call decides what is
// shown. With the unit switched on, that call merely puts back the subtotals the first two have
// just saved.
void AirHandlingUnitWindow::repriceEvaporatorSideAndHeating()
{
    onEvaporatorChanged();
    onHeatingChanged();
    // Last: switched off, it sets aside what the two before have just priced.
    onAhuSwitchChanged();
}

void AirHandlingUnitWindow::setAhuControlsEnabled(bool enabled)
{
    for (QWidget* control : m_ahuControls)
        control->setEnabled(enabled);
    for (QLabel* label : m_ahuPriceLabels)
        label->setVisible(enabled);
}

void AirHandlingUnitWindow::describeEvaporatorSideAndHeating(fax::OrderSelection& selection) const
{
    selection.plant = plant();
    const int position = controls().ahuSwitch->selectedPosition();
    selection.ahuSwitchedOn = static_cast<std::uint8_t>(position) == ahuSwitchOn;
    // The fan and heating texts are filled in even when the unit is switched off, so a reader of
    // the selection has to look at ahuSwitchedOn before using them.
    describeFans(controls(), selection);
    describeHeating(controls(), *m_heating, airHandlingUnitLayout(), selection);
}

ColdStoreWindow::ColdStoreWindow(WindowHost host, QWidget* parent)
    : ConfigWindow(coldStoreLayout(), pricing::InverterPricing::PerFan, std::move(host), parent)
{
    m_evaporator.emplace(EvaporatorSection::forFans(controls(), m_state, pricing::ControllerList::ColdStore));
    m_heating.emplace(controls(), m_state, *coldStoreLayout().electricHeatingCode);
    connectChanges(this, &ColdStoreWindow::onEvaporatorChanged, controls().evaporatorCount,
                   controls().evaporatorFanPower, controls().evaporatorFanCount, controls().controller);
    connectChanges(this, &ColdStoreWindow::onHeatingChanged, controls().heatingType, controls().heaterPower,
                   controls().heaterCount, controls().heaterSwitching);
    initializeSections();
}

void ColdStoreWindow::createEvaporatorSideAndHeating()
{
    m_evaporator->initialize(priceList());
    m_heating->initialize(priceList());
}

// There is no switch here that could take the evaporator side out of the price, so the subtotal in
// m_state is the only copy and nothing has to be saved.
void ColdStoreWindow::onEvaporatorChanged()
{
    m_evaporator->change(priceList());
    recomputeTotal();
}

void ColdStoreWindow::onHeatingChanged()
{
    m_heating->change(priceList());
    recomputeTotal();
}

void ColdStoreWindow::repriceEvaporatorSideAndHeating()
{
    onEvaporatorChanged();
    onHeatingChanged();
}

void ColdStoreWindow::describeEvaporatorSideAndHeating(fax::OrderSelection& selection) const
{
    selection.plant = plant();
    describeFans(controls(), selection);
    describeHeating(controls(), *m_heating, coldStoreLayout(), selection);
}

ChillerWindow::ChillerWindow(WindowHost host, QWidget* parent)
    : ConfigWindow(chillerLayout(), pricing::InverterPricing::Once, std::move(host), parent)
{
    // Only the evaporator section is created: the chiller layout has no heating, so the heating
    // handles stay null and a HeatingSection would have no widgets to work on.
    m_evaporator.emplace(EvaporatorSection::forPumps(controls(), m_state, pricing::ControllerList::Chiller));
    connectChanges(this, &ChillerWindow::onPumpsChanged, controls().pumpPower, controls().pumpCount,
                   controls().controller);
    initializeSections();
}

void ChillerWindow::createEvaporatorSideAndHeating()
{
    m_evaporator->initialize(priceList());
}

void ChillerWindow::onPumpsChanged()
{
    m_evaporator->change(priceList());
    recomputeTotal();
}

// One handler is enough, as the pumps and the controller are priced together by the same section.
void ChillerWindow::repriceEvaporatorSideAndHeating()
{
    onPumpsChanged();
}

// Sets only the plant, pump and controller fields; the fan and heating fields keep whatever the
// caller's selection held.
void ChillerWindow::describeEvaporatorSideAndHeating(fax::OrderSelection& selection) const
{
    selection.plant = plant();
    selection.pumpCount = controls().pumpCount->text();
    selection.pumpPower = controls().pumpPower->text();
    selection.controller = controls().controller->text();
}

} // namespace windows
