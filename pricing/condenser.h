// Condenser fan section price rule: contactors and protection per fan motor, and the fan control.
#pragma once

#include "pricing/money.h"
#include "pricing/motors.h"
#include "pricing/price_list.h"

namespace pricing {

// How "Falownik FCM" is priced: one inverter per fan, or one for all fans (chiller window).
enum class InverterPricing { PerFan, Once };

// List positions and the count as the window reads them; -1 means no selected item.
struct CondenserSelection {
    int powerPosition;
    int count;
    int controlPosition;
};

struct CondenserPrices : MotorSwitchgear {
    Money fanControl;
    Money subtotal;
};

CondenserPrices initialCondenserPrices(const PriceList& priceList);

// Amounts whose list has no selected item keep their value from previous.
CondenserPrices priceCondenserFans(const CondenserSelection& selection, const CondenserPrices& previous,
                                   InverterPricing inverterPricing, const PriceList& priceList);

} // namespace pricing
