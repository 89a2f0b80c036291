#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace buydesk {

/// An exact decimal number of up to 38 digits. Arithmetic that does not fit throws
/// `std::overflow_error`; nothing is ever rounded except by `divide` and `rounded`.
class Decimal {
public:
    constexpr Decimal() = default;
    constexpr Decimal(std::integral auto whole) : units_(whole) {}

    /// Reads "-12.50" or "1.0e+20". Empty when the text is no number or does not fit.
    static std::optional<Decimal> parse(std::string_view text);

    /// The plain form without trailing zeros, padded to `min_decimals`.
    std::string to_string(int min_decimals = 0) const;
    /// The whole part.
    std::int64_t to_integer() const;
    /// For drawing only.
    double to_double() const;

    /// The number of decimals, not counting trailing zeros.
    int decimals() const { return trimmed().scale_; }
    bool is_zero() const { return units_ == 0; }
    bool is_negative() const { return units_ < 0; }

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a) { return {-a.units_, a.scale_}; }
    friend Decimal operator-(const Decimal& a, const Decimal& b) { return a + -b; }
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }

    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) { return std::is_eq(a <=> b); }

    friend Decimal divide(const Decimal& dividend, const Decimal& divisor, int decimals);

    __extension__ using Units = __int128;

private:
    constexpr Decimal(Units units, int scale) : units_(units), scale_(scale) {}
    Decimal trimmed() const;

    Units units_ = 0;  // the number is units_ / 10^scale_
    int scale_ = 0;
};

/// The exact quotient rounded to `decimals` places, halves away from zero.
/// This is the only rounding rule of the books. The divisor must not be zero.
Decimal divide(const Decimal& dividend, const Decimal& divisor, int decimals);

inline Decimal rounded(const Decimal& number, int decimals) { return divide(number, 1, decimals); }
inline Decimal abs(const Decimal& number) { return number.is_negative() ? -number : number; }

}  // namespace buydesk
