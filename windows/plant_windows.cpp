#include "plant_windows.h"

#include "order/order_summary.h"
#include "section_support.h"

#include <QLabel>

namespace windows {

namespace {

void describeFans(const QWidget* client, order::OrderSelection& selection)
{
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
    : ConfigWindow(airHandlingUnitLayout(), pricing::InverterPricing::PerFan, std::move(host), parent),
      centrala_com(findControl<platform::DropDown>(client(), "centrala_com")),
      ahuControls{findControl<QWidget>(client(), "IP_se"), findControl<QWidget>(client(), "IWCK_se"),
                  findControl<QWidget>(client(), "MEWC_com"), findControl<QWidget>(client(), "SC_com")},
      ahuPriceLabels{findControl<QLabel>(client(), "cen_ste_lab2"), findControl<QLabel>(client(), "cen_zab_lab2"),
                     findControl<QLabel>(client(), "cen_sty_lab2")}
{
    evaporator.emplace(EvaporatorSection::forFans(client(), state, pricing::ahuControllerPrice));
    heating.emplace(client(), state, *airHandlingUnitLayout().electricHeatingCode);
    connectChanges(this, client(), {"IP_se", "MEWC_com", "IWCK_se", "SC_com"}, &TForm1::IP_seChange);
    connectChanges(this, client(), {"centrala_com"}, &TForm1::centrala_comChange);
    connectChanges(this, client(), {"RGT_com", "MEG_com", "IG_se", "RZG_com"}, &TForm1::RGT_comChange);
    FormCreate();
}

void TForm1::createEvaporatorSideAndHeating()
{
    evaporator->initialize();
    saved_evaporator_subtotal = state.evaporator_subtotal;
    centrala_com->selectPosition(ahuSwitchOn);
    heating->initialize();
    saved_heating_subtotal = state.heating_subtotal;
}

void TForm1::IP_seChange()
{
    evaporator->change();
    saved_evaporator_subtotal = state.evaporator_subtotal;
    recompute_total();
}

void TForm1::RGT_comChange()
{
    heating->change();
    saved_heating_subtotal = state.heating_subtotal;
    recompute_total();
}

void TForm1::centrala_comChange()
{
    const auto position = static_cast<std::uint8_t>(centrala_com->selectedPosition());
    if (position == ahuSwitchOff) {
        state.evaporator_subtotal = pricing::Money();
        state.heating_subtotal = pricing::Money();
        setAhuControlsEnabled(false);
        heating->setAllControlsEnabled(false);
        heating->setPriceLabelsVisible(false);
    } else if (position == ahuSwitchOn) {
        state.heating_subtotal = saved_heating_subtotal;
        state.evaporator_subtotal = saved_evaporator_subtotal;
        setAhuControlsEnabled(true);
        heating->setAllControlsEnabled(true);
        heating->setHeaterControlsEnabled(heating->electricSelected());
        heating->setPriceLabelsVisible(true);
    }
    recompute_total();
}

void TForm1::setAhuControlsEnabled(bool enabled)
{
    for (QWidget* control : ahuControls)
        control->setEnabled(enabled);
    for (QLabel* label : ahuPriceLabels)
        label->setVisible(enabled);
}

void TForm1::describeEvaporatorSideAndHeating(order::OrderSelection& selection) const
{
    selection.kind = order::PlantKind::AirHandlingUnit;
    const int position = centrala_com->selectedPosition();
    selection.ahuSwitchedOn = static_cast<std::uint8_t>(position) == ahuSwitchOn;
    describeFans(client(), selection);
    describeHeating(client(), *heating, airHandlingUnitLayout(), selection);
}

Tmroznia_form::Tmroznia_form(WindowHost host, QWidget* parent)
    : ConfigWindow(coldStoreLayout(), pricing::InverterPricing::PerFan, std::move(host), parent)
{
    evaporator.emplace(EvaporatorSection::forFans(client(), state, pricing::coldStoreControllerPrice));
    heating.emplace(client(), state, *coldStoreLayout().electricHeatingCode);
    connectChanges(this, client(), {"IP_se", "MEWC_com", "IWCK_se", "SC_com"}, &Tmroznia_form::IP_seChange);
    connectChanges(this, client(), {"RGT_com", "MEG_com", "IG_se", "RZG_com"}, &Tmroznia_form::RGT_comChange);
    FormCreate();
}

void Tmroznia_form::createEvaporatorSideAndHeating()
{
    evaporator->initialize();
    heating->initialize();
}

void Tmroznia_form::IP_seChange()
{
    evaporator->change();
    recompute_total();
}

void Tmroznia_form::RGT_comChange()
{
    heating->change();
    recompute_total();
}

void Tmroznia_form::describeEvaporatorSideAndHeating(order::OrderSelection& selection) const
{
    selection.kind = order::PlantKind::ColdStore;
    describeFans(client(), selection);
    describeHeating(client(), *heating, coldStoreLayout(), selection);
}

Tchiller_form::Tchiller_form(WindowHost host, QWidget* parent)
    : ConfigWindow(chillerLayout(), pricing::InverterPricing::Once, std::move(host), parent)
{
    evaporator.emplace(EvaporatorSection::forPumps(client(), state, pricing::chillerControllerPrice));
    connectChanges(this, client(), {"MEPP_com", "IPP_se", "SC_com"}, &Tchiller_form::MEPP_comChange);
    FormCreate();
}

void Tchiller_form::createEvaporatorSideAndHeating()
{
    evaporator->initialize();
}

void Tchiller_form::MEPP_comChange()
{
    evaporator->change();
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
