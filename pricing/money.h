// Money: an amount of złoty held as a signed 64-bit count of ten-thousandths,
// with the exact arithmetic and the text forms the price labels show.
#pragma once

#include <cstdint>
#include <string>

namespace pricing {

// A decimal factor with one decimal place, such as the cabinet count factor 1.7 (17 tenths).
struct DecimalFactor {
    std::int64_t tenths;

    constexpr bool operator==(const DecimalFactor&) const = default;
};

class Money {
public:
    static constexpr std::int64_t unitsPerZloty = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(std::int64_t units) { return Money(units); }
    static constexpr Money fromZloty(std::int64_t zloty) { return Money(zloty * unitsPerZloty); }
    // fromGrosze(10335) is 103,35 zł.
    static constexpr Money fromGrosze(std::int64_t grosze) { return Money(grosze * (unitsPerZloty / 100)); }

    constexpr std::int64_t units() const { return m_units; }

    constexpr Money operator+(Money other) const { return Money(m_units + other.m_units); }
    constexpr Money& operator+=(Money other)
    {
        m_units += other.m_units;
        return *this;
    }
    constexpr Money times(std::int64_t count) const { return Money(m_units * count); }

    // Exact decimal product, rounded to the nearest unit with ties to the even unit.
    constexpr Money times(DecimalFactor factor) const
    {
        const std::int64_t product = m_units * factor.tenths;
        std::int64_t quotient = product / 10;
        const std::int64_t remainder = product % 10;
        const std::int64_t twiceRemainder = 2 * (remainder < 0 ? -remainder : remainder);
        const std::int64_t away = product < 0 ? -1 : 1;
        if (twiceRemainder > 10 || (twiceRemainder == 10 && quotient % 2 != 0))
            quotient += away;
        return Money(quotient);
    }

    constexpr bool operator==(const Money&) const = default;
    constexpr bool operator<(Money other) const { return m_units < other.m_units; }

private:
    constexpr explicit Money(std::int64_t units)
        : m_units(units)
    {
    }
    std::int64_t m_units = 0;
};

// Price tables write their amounts as 91_zl or 10335_gr (103,35 zł); elsewhere they come in
// with `using namespace pricing::literals`.
inline namespace literals {
constexpr Money operator""_zl(unsigned long long zloty)
{
    return Money::fromZloty(static_cast<std::int64_t>(zloty));
}
constexpr Money operator""_gr(unsigned long long grosze)
{
    return Money::fromGrosze(static_cast<std::int64_t>(grosze));
}
} // namespace literals

// "103,35", "1000", "0,0005": shortest decimal form, comma separator, no grouping.
std::string moneyText(Money amount);

// Money text followed by " zł", as every price label shows it.
std::string priceLabelText(Money amount);

} // namespace pricing
