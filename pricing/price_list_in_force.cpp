/*
 * Chooses the price list for a day in one pass over the validity periods, and derives a list's
 * standing from that same choice.
 */
#include "pricing/price_list_in_force.h"

namespace pricing {

namespace {

bool holdsOn(const Validity& list, Date day)
{
    return list.from <= day && (!list.until || day <= *list.until);
}

} // namespace

Validity validityOf(const PriceList& list)
{
    return {list.validFrom, list.validUntil};
}

std::optional<std::size_t> positionInForce(std::span<const Validity> lists, Date day)
{
    std::optional<std::size_t> found;
    for (std::size_t position = 0; position < lists.size(); ++position) {
        // With equal first days at positions 0 and 1, <= makes found end as 1.
        if (holdsOn(lists[position], day) && (!found || lists[*found].from <= lists[position].from))
            found = position;
    }
    return found;
}

Standing standingOn(std::span<const Validity> lists, std::size_t position, Date day)
{
    if (positionInForce(lists, day) == position)
        return Standing::InForce;
    // Reads without a bounds check, so position must be below lists.size().
    const Validity& list = lists[position];
    if (day < list.from)
        return Standing::Waiting;
    if (list.until && *list.until < day)
        return Standing::Expired;
    return Standing::Superseded;
}

} // namespace pricing
