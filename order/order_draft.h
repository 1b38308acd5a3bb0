// What a configuration window hands the wizard beside the summary lines, so that the order can
// be recorded and opened again: the plant, every choice and the total as shown.
#pragma once

#include "history/order_record.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace order {

struct OrderDraft {
    history::Plant plant = history::Plant::AirHandlingUnit;
    std::vector<history::Choice> choices;
    QString totalText;
    std::int64_t totalUnits = 0;
    // The customer of the order that the window's configuration was reopened from, if it was.
    std::optional<history::CustomerDetails> reopenedCustomer;
};

} // namespace order
