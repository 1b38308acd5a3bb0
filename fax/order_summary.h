// The order summary: the lines of text that describe a configuration window's selection and
// its estimated total, built from the controls' texts without touching any widget.
#pragma once

#include "orders/plant.h"
#include "pricing/money.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace fax {

// The texts of a configuration window's controls, copied unchanged, and the window's state
// that the summary reads. Fields a window does not have stay empty.
struct OrderSelection {
    orders::Plant plant;
    QString compressorPower, starterType, compressorProtection, compressorCount, lpControl;
    QString condenserFanPower, condenserFanCount, condenserFanControl;
    // Low 8 bits of centrala_com's position == 0.
    bool ahuSwitchedOn = true;
    // The air-handling unit's and the cold store's evaporator fans; the chiller's pumps.
    QString evaporatorCount, evaporatorFanPower, evaporatorFanCount;
    QString pumpCount, pumpPower;
    QString controller;
    QString heatingTypeText, heaterPower, heaterCount, heaterSwitching;
    std::uint8_t heatingCode = 0;         // heating_type: low 8 bits of the heating type's position
    std::uint8_t electricHeatingCode = 0; // heatingCode of "Elektryczne" in the window's list
    pricing::Money totalPrice;
};

// The summary lines, top to bottom: data lines with their 40-character labels, the blank
// separating line and the price line.
QStringList orderSummaryLines(const OrderSelection& selection);

} // namespace fax
