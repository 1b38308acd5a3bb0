// The order summary: the lines of text that describe a configuration window's selection and
// its estimated total, built from the controls' texts without touching any widget.
#pragma once

#include "pricing/money.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace order {

enum class PlantKind { AirHandlingUnit, ColdStore, Chiller };

// The texts of a configuration window's controls, copied unchanged, and the window's state
// that the summary reads. Fields a window does not have stay empty.
struct OrderSelection {
    PlantKind kind;
    QString MEKcom1, RRKcom1, RZKcom1, IKse1, SKLPcom1, MEWScom, IWed, SWScom;
    bool ahuSwitchedOn = true;                // low 8 bits of centrala_com's position == 0
    QString IP_se, MEWC_com, IWCK_se, SC_com; // AHU and cold store; SC_com also chiller
    QString IPP_se, MEPP_com;                 // chiller
    QString RGT_com, MEG_com, IG_se, RZG_com;
    std::uint8_t heating_type = 0;
    std::uint8_t electricHeatingCode = 0; // heating_type of "Elektryczne" in the window's list
    pricing::Money total_price;
};

// The summary lines, top to bottom: data lines with their 40-character labels, the blank
// separating line and the price line.
QStringList orderSummaryLines(const OrderSelection& selection);

} // namespace order
