// What a configuration window hands the wizard beside the summary lines, so that the order can
// be recorded and opened again: the plant, every choice and the total as shown.
#pragma once

#include "history/order_record.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace order {

struct OrderDraft {
    history::Plant plant = history::Plant::AirHandlingUnit;
    std::vector<history::Choice> choices;
    QString totalText;
    std::int64_t totalUnits = 0;
};

} // namespace order
