#include "windows/plant_windows.h"

#include "order/order_summary.h"
#include "windows/section_support.h"

#include <QLabel>

namespace windows {

namespace {

void describeFans(const QWidget* client, order::OrderSelection& selection)
{
    selection.IP_se = controlText(client, "IP_se");
    selection.MEWC_com = controlText(client, "MEWC_com");
    selection.IWCK_se = controlText(client, "IWCK_se");
    selection.SC_com = controlText(client, "SC_com");
}

void describeHeating(const QWidget* client, const HeatingSection& heating, const WindowLayout& layout,
                     order::OrderSelection& selection)
{
    selection.RGT_com = controlText(client, "RGT_com");
    selection.MEG_com = controlText(client, "MEG_com");
    selection.IG_se = controlText(client, "IG_se");
    selection.RZG_com = controlText(client, "RZG_com");
    selection.heating_type = heating.heatingType();
    selection.electricHeatingCode = *layout.electricHeatingCode;
}

} // namespace

TForm1::TForm1(WindowHost host, QWidget* parent)
    : ConfigWindow(airHandlingUnitLayout(), pricing::InverterPricing::PerFan, std::move(host), parent)
    , m_centrala_com(findControl<platform::DropDown>(client(), "centrala_com"))
    , m_ahuControls{findControl<QWidget>(client(), "IP_se"), findControl<QWidget>(client(), "IWCK_se"),
                    findControl<QWidget>(client(), "MEWC_com"), findControl<QWidget>(client(), "SC_com")}
    , m_ahuPriceLabels{findControl<QLabel>(client(), "cen_ste_lab2"), findControl<QLabel>(client(), "cen_zab_lab2"),
                       findControl<QLabel>(client(), "cen_sty_lab2")}
{
    m_evaporator.emplace(EvaporatorSection::forFans(client(), m_state, pricing::ahuControllerPrice));
    m_heating.emplace(client(), m_state, *airHandlingUnitLayout().electricHeatingCode);
    connectChanges(this, client(), {"IP_se", "MEWC_com", "IWCK_se", "SC_com"}, &TForm1::IP_seChange);
    connectChanges(this, client(), {"centrala_com"}, &TForm1::centrala_comChange);
    connectChanges(this, client(), {"RGT_com", "MEG_com", "IG_se", "RZG_com"}, &TForm1::RGT_comChange);
    FormCreate();
}

void TForm1::createEvaporatorSideAndHeating()
{
    m_evaporator->initialize();
    m_saved_evaporator_subtotal = m_state.evaporator_subtotal;
    m_centrala_com->selectPosition(ahuSwitchOn);
    m_heating->initialize();
    m_saved_heating_subtotal = m_state.heating_subtotal;
}

void TForm1::IP_seChange()
{
    m_evaporator->change();
    m_saved_evaporator_subtotal = m_state.evaporator_subtotal;
    recompute_total();
}

void TForm1::RGT_comChange()
{
    m_heating->change();
    m_saved_heating_subtotal = m_state.heating_subtotal;
    recompute_total();
}

void TForm1::centrala_comChange()
{
    const auto position = static_cast<std::uint8_t>(m_centrala_com->selectedPosition());
    if (position == ahuSwitchOff) {
        m_state.evaporator_subtotal = pricing::Money();
        m_state.heating_subtotal = pricing::Money();
        setAhuControlsEnabled(false);
        m_heating->setAllControlsEnabled(false);
        m_heating->setPriceLabelsVisible(false);
    } else if (position == ahuSwitchOn) {
        m_state.heating_subtotal = m_saved_heating_subtotal;
        m_state.evaporator_subtotal = m_saved_evaporator_subtotal;
        setAhuControlsEnabled(true);
        m_heating->setAllControlsEnabled(true);
        m_heating->setHeaterControlsEnabled(m_heating->electricSelected());
        m_heating->setPriceLabelsVisible(true);
    }
    recompute_total();
}

void TForm1::setAhuControlsEnabled(bool enabled)
{
    for (QWidget* control : m_ahuControls)
        control->setEnabled(enabled);
    for (QLabel* label : m_ahuPriceLabels)
        label->setVisible(enabled);
}

void TForm1::describeEvaporatorSideAndHeating(order::OrderSelection& selection) const
{
    selection.kind = order::PlantKind::AirHandlingUnit;
    const int position = m_centrala_com->selectedPosition();
    selection.ahuSwitchedOn = static_cast<std::uint8_t>(position) == ahuSwitchOn;
    describeFans(client(), selection);
    describeHeating(client(), *m_heating, airHandlingUnitLayout(), selection);
}

Tmroznia_form::Tmroznia_form(WindowHost host, QWidget* parent)
    : ConfigWindow(coldStoreLayout(), pricing::InverterPricing::PerFan, std::move(host), parent)
{
    m_evaporator.emplace(EvaporatorSection::forFans(client(), m_state, pricing::coldStoreControllerPrice));
    m_heating.emplace(client(), m_state, *coldStoreLayout().electricHeatingCode);
    connectChanges(this, client(), {"IP_se", "MEWC_com", "IWCK_se", "SC_com"}, &Tmroznia_form::IP_seChange);
    connectChanges(this, client(), {"RGT_com", "MEG_com", "IG_se", "RZG_com"}, &Tmroznia_form::RGT_comChange);
    FormCreate();
}

void Tmroznia_form::createEvaporatorSideAndHeating()
{
    m_evaporator->initialize();
    m_heating->initialize();
}

void Tmroznia_form::IP_seChange()
{
    m_evaporator->change();
    recompute_total();
}

void Tmroznia_form::RGT_comChange()
{
    m_heating->change();
    recompute_total();
}

void Tmroznia_form::describeEvaporatorSideAndHeating(order::OrderSelection& selection) const
{
    selection.kind = order::PlantKind::ColdStore;
    describeFans(client(), selection);
    describeHeating(client(), *m_heating, coldStoreLayout(), selection);
}

Tchiller_form::Tchiller_form(WindowHost host, QWidget* parent)
    : ConfigWindow(chillerLayout(), pricing::InverterPricing::Once, std::move(host), parent)
{
    m_evaporator.emplace(EvaporatorSection::forPumps(client(), m_state, pricing::chillerControllerPrice));
    connectChanges(this, client(), {"MEPP_com", "IPP_se", "SC_com"}, &Tchiller_form::MEPP_comChange);
    FormCreate();
}

void Tchiller_form::createEvaporatorSideAndHeating()
{
    m_evaporator->initialize();
}

void Tchiller_form::MEPP_comChange()
{
    m_evaporator->change();
    recompute_total();
}

void Tchiller_form::describeEvaporatorSideAndHeating(order::OrderSelection& selection) const
{
    selection.kind = order::PlantKind::Chiller;
    selection.IPP_se = controlText(client(), "IPP_se");
    selection.MEPP_com = controlText(client(), "MEPP_com");
    selection.SC_com = controlText(client(), "SC_com");
}

} // namespace windows
