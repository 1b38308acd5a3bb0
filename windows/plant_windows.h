// The three plant windows: the shared frame plus each window's evaporator side and heating.
#pragma once

#include "windows/config_window.h"
#include "windows/evaporator_section.h"
#include "windows/heating_section.h"

#include <array>
#include <optional>

class QLabel;

namespace platform {
class DropDown;
} // namespace platform

namespace windows {

// Air-handling-unit window: AHU fans and controller, the AHU switch, heating.
class TForm1 : public ConfigWindow {
    Q_OBJECT
public:
    explicit TForm1(WindowHost host = {}, QWidget* parent = nullptr);

    std::uint8_t heatingType() const { return m_heating->heatingType(); }

public slots:
    void IP_seChange();
    void centrala_comChange();
    void RGT_comChange();

protected:
    void createEvaporatorSideAndHeating() override;
    void describeEvaporatorSideAndHeating(order::OrderSelection& selection) const override;

private:
    void setAhuControlsEnabled(bool enabled);

    // Found once: the switch runs on every change of centrala_com.
    platform::DropDown* m_centrala_com;
    std::array<QWidget*, 4> m_ahuControls;
    std::array<QLabel*, 3> m_ahuPriceLabels;
    std::optional<EvaporatorSection> m_evaporator;
    std::optional<HeatingSection> m_heating;
    pricing::Money m_saved_evaporator_subtotal;
    pricing::Money m_saved_heating_subtotal;
};

// Cold-store window: evaporator fans and temperature controller, heating or defrost.
class Tmroznia_form : public ConfigWindow {
    Q_OBJECT
public:
    explicit Tmroznia_form(WindowHost host = {}, QWidget* parent = nullptr);

    std::uint8_t heatingType() const { return m_heating->heatingType(); }

public slots:
    void IP_seChange();
    void RGT_comChange();

protected:
    void createEvaporatorSideAndHeating() override;
    void describeEvaporatorSideAndHeating(order::OrderSelection& selection) const override;

private:
    std::optional<EvaporatorSection> m_evaporator;
    std::optional<HeatingSection> m_heating;
};

// Chiller window: evaporator pumps and chiller controller; no heating.
class Tchiller_form : public ConfigWindow {
    Q_OBJECT
public:
    explicit Tchiller_form(WindowHost host = {}, QWidget* parent = nullptr);

public slots:
    void MEPP_comChange();

protected:
    void createEvaporatorSideAndHeating() override;
    void describeEvaporatorSideAndHeating(order::OrderSelection& selection) const override;

private:
    std::optional<EvaporatorSection> m_evaporator;
};

} // namespace windows
