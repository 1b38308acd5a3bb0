// The three plant windows: the shared frame plus each window's evaporator side and heating.
#pragma once

#include "windows/config_window.h"
#include "windows/evaporator_section.h"
#include "windows/heating_section.h"

#include <array>
#include <optional>

namespace windows {

// Air-handling-unit window: AHU fans and controller, the AHU switch, heating.
class AirHandlingUnitWindow : public ConfigWindow {
    Q_OBJECT
public:
    explicit AirHandlingUnitWindow(WindowHost host = {}, QWidget* parent = nullptr);

    orders::Plant plant() const override { return orders::Plant::AirHandlingUnit; }

    // Dereferences the optional without a check; it holds a section from the constructor on.
    std::uint8_t heatingCode() const { return m_heating->heatingCode(); }

public slots:
    void onEvaporatorChanged();
    // Also called directly when the window is repriced, so repeating it for an unchanged switch
    // position has to give the same result. It does, as it restores from the saved copies and
    // never alters them.
    void onAhuSwitchChanged();
    void onHeatingChanged();

protected:
    void createEvaporatorSideAndHeating() override;
    void describeEvaporatorSideAndHeating(fax::OrderSelection& selection) const override;
    void repriceEvaporatorSideAndHeating() override;

private:
    void setAhuControlsEnabled(bool enabled);

    // Pointers to widgets this class does not own. The AHU switch is deliberately absent: disabled
    // along with the rest, it could not be switched on again.
    std::array<QWidget*, 4> m_ahuControls;
    std::array<QLabel*, 3> m_ahuPriceLabels;
    // The sections refer to the base class's m_state, which outlives them because derived members
    // are destroyed first.
    std::optional<EvaporatorSection> m_evaporator;
    std::optional<HeatingSection> m_heating;
    // The last priced amounts, kept while the switch is off and m_state holds zeros. Whatever
    // reprices a section has to refresh its copy.
    pricing::Money m_savedEvaporatorSubtotal;
    pricing::Money m_savedHeatingSubtotal;
};

// Cold-store window: evaporator fans and temperature controller, heating or defrost.
class ColdStoreWindow : public ConfigWindow {
    Q_OBJECT
public:
    explicit ColdStoreWindow(WindowHost host = {}, QWidget* parent = nullptr);

    orders::Plant plant() const override { return orders::Plant::ColdStore; }

    std::uint8_t heatingCode() const { return m_heating->heatingCode(); }

public slots:
    void onEvaporatorChanged();
    void onHeatingChanged();

protected:
    void createEvaporatorSideAndHeating() override;
    void describeEvaporatorSideAndHeating(fax::OrderSelection& selection) const override;
    void repriceEvaporatorSideAndHeating() override;

private:
    // Empty only until the constructor body emplaces them; the handlers and hooks dereference them
    // unchecked.
    std::optional<EvaporatorSection> m_evaporator;
    std::optional<HeatingSection> m_heating;
};

// Chiller window: evaporator pumps and chiller controller; no heating.
class ChillerWindow : public ConfigWindow {
    Q_OBJECT
public:
    explicit ChillerWindow(WindowHost host = {}, QWidget* parent = nullptr);

    orders::Plant plant() const override { return orders::Plant::Chiller; }

public slots:
    void onPumpsChanged();

protected:
    void createEvaporatorSideAndHeating() override;
    void describeEvaporatorSideAndHeating(fax::OrderSelection& selection) const override;
    void repriceEvaporatorSideAndHeating() override;

private:
    // The chiller's only section; it covers the pumps and the controller.
    std::optional<EvaporatorSection> m_evaporator;
};

} // namespace windows
