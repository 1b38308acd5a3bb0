#include "pricing/money.h"

namespace pricing {

std::string moneyText(Money amount)
{
    const std::int64_t units = amount.units();
    // Work on the magnitude as unsigned so that the most negative amount cannot overflow.
    const std::uint64_t magnitude =
        units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    std::string text = units < 0 ? "-" : "";
    text += std::to_string(magnitude / Money::unitsPerZloty);

    std::uint64_t fraction = magnitude % Money::unitsPerZloty;
    if (fraction == 0)
        return text;
    std::string digits = std::to_string(fraction);
    digits.insert(0, 4 - digits.size(), '0');
    digits.erase(digits.find_last_not_of('0') + 1);
    return text + "," + digits;
}

std::string priceLabelText(Money amount)
{
    return moneyText(amount) + " zł";
}

} // namespace pricing
