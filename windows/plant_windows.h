// The three plant windows: the shared frame plus each window's evaporator side and heating.
#pragma once

#include "config_window.h"
#include "evaporator_section.h"
#include "heating_section.h"

#include <array>
#include <optional>

class QLabel;

namespace platform {
class DropDown;
}

namespace windows {

// Air-handling-unit window: AHU fans and controller, the AHU switch, heating.
class TForm1 : public ConfigWindow {
    Q_OBJECT
public:
    explicit TForm1(WindowHost host = {}, QWidget* parent = nullptr);

    std::uint8_t heatingType() const { return heating->heatingType(); }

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
    platform::DropDown* centrala_com;
    std::array<QWidget*, 4> ahuControls;
    std::array<QLabel*, 3> ahuPriceLabels;
    std::optional<EvaporatorSection> evaporator;
    std::optional<HeatingSection> heating;
    pricing::Money saved_evaporator_subtotal;
    pricing::Money saved_heating_subtotal;
};

// Cold-store window: evaporator fans and temperature controller, heating or defrost.
class Tmroznia_form : public ConfigWindow {
    Q_OBJECT
public:
    explicit Tmroznia_form(WindowHost host = {}, QWidget* parent = nullptr);

    std::uint8_t heatingType() const { return heating->heatingType(); }

public slots:
    void IP_seChange();
    void RGT_comChange();

protected:
    void createEvaporatorSideAndHeating() override;
    void describeEvaporatorSideAndHeating(order::OrderSelection& selection) const override;

private:
    std::optional<EvaporatorSection> evaporator;
    std::optional<HeatingSection> heating;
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
    std::optional<EvaporatorSection> evaporator;
};

} // namespace windows
