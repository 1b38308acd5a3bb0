// Which price list prices on a given day, and how each known list stands on that day. Plain data:
// the dates of each list, in the order the lists became known.
#pragma once

#include "pricing/price_list.h"

#include <cstddef>
#include <optional>
#include <span>

namespace pricing {

struct Validity {
    Date from;
    std::optional<Date> until; // the last day it holds; none: it holds until a newer list comes
};

Validity validityOf(const PriceList& list);

// The list in force on `day`: of those whose first day has come and whose last has not passed,
// the one with the latest first day; of two with the same first day, the one known later.
// None when no list holds on that day.
std::optional<std::size_t> positionInForce(std::span<const Validity> lists, Date day);

enum class Standing {
    InForce,
    Waiting,    // its first day has not come
    Expired,    // its last day has passed
    Superseded, // it holds, but a newer list does too
};

Standing standingOn(std::span<const Validity> lists, std::size_t position, Date day);

} // namespace pricing
