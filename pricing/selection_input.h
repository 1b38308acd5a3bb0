// Safe reading of the window's inputs for the price rules: a list position with no table entry
// finds nothing, and a typed count below zero prices as none.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace pricing {

// The entry of a price table at a list position; nothing for -1 (text typed into an editable
// list) or any position past the table, so that such a position never indexes the table.
template <typename Table>
constexpr std::optional<typename Table::value_type> entryAt(const Table& table, int position)
{
    if (position < 0 || static_cast<std::size_t>(position) >= table.size())
        return std::nullopt;
    return table[static_cast<std::size_t>(position)];
}

// A count as typed into a spin box, widened so that no product with it can overflow.
constexpr std::int64_t pricedCount(int count)
{
    return std::max<std::int64_t>(count, 0);
}

} // namespace pricing
