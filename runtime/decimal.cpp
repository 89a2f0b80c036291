/*
 * Does exact decimal arithmetic on a 128-bit integer and a count of decimals: 12.50 is 1250 with
 * scale 2. Addition, comparison and division align the scales by multiplying with powers of ten,
 * while multiplication strips trailing zeros first. A result that does not fit throws, except in
 * `parse`, which returns empty.
 */
#include "runtime/decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <stdexcept>

namespace buydesk {
namespace {

using Units = Decimal::Units;

// 10^38 is the largest power of ten that a signed 128-bit integer can hold, its maximum being
// about 1.7 * 10^38.
constexpr int max_digits = 38;

constexpr auto powers_of_ten = [] {
    std::array<Units, max_digits + 1> powers{1};
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

constexpr Units power_of_ten(int exponent) { return powers_of_ten[static_cast<std::size_t>(exponent)]; }
constexpr Units magnitude(Units units) { return units < 0 ? -units : units; }
constexpr bool fits(Units units) { return -powers_of_ten.back() < units && units < powers_of_ten.back(); }

[[noreturn]] void overflow() { throw std::overflow_error("decimal overflow"); }

/// `units` times 10^`places`, if that fits.
std::optional<Units> shifted(Units units, int places) {
    // Zero may be shifted by any number of places, even more than the table of powers has.
    if (places == 0 || units == 0) return units;
    // Tested before multiplying, so the product cannot overflow. With 36 places only magnitudes
    // below 100 pass, as 99 * 10^36 has exactly 38 digits.
    if (places > max_digits || magnitude(units) >= power_of_ten(max_digits - places)) return std::nullopt;
    return units * power_of_ten(places);
}

Units shifted_or_throw(Units units, int places) {
    const auto result = shifted(units, places);
    if (!result) overflow();
    return *result;
}

/// Takes a leading sign off `text` and tells whether it was a minus.
bool take_sign(std::string_view& text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    return negative;
}

std::optional<int> parse_exponent(std::string_view text) {
    const bool negative = take_sign(text);
    // The narrow type limits the exponent to 255, and being unsigned it makes `from_chars` refuse
    // a second minus.
    unsigned char exponent = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), exponent);
    if (error != std::errc{} || end != text.end()) return std::nullopt;
    return negative ? -exponent : exponent;
}

/// Applies an exponent such as "e-3" to `units` and `scale`, if it is one and the result fits.
bool apply_exponent(std::string_view text, Units& units, int& scale) {
    if (text.front() != 'e' && text.front() != 'E') return false;
    const auto exponent = parse_exponent(text.substr(1));
    if (!exponent) return false;
    // A positive exponent first uses up the decimals, then adds zeros: "1.5e3" is 15 with scale 1,
    // so 15 is shifted by 2 to 1500 with scale 0. "1.5e-3" keeps 15 and gets scale 4.
    const auto scaled = shifted(units, std::max(*exponent - scale, 0));
    if (!scaled) return false;
    units = *scaled;
    scale = std::max(scale - *exponent, 0);
    return true;
}

std::string digits_of(Units units) {
    constexpr int chunk_digits = 18;  // 64-bit division is many times cheaper than 128-bit
    constexpr Units chunk = power_of_ten(chunk_digits);
    if (units < chunk) return std::to_string(static_cast<std::int64_t>(units));
    const std::string low = digits_of(units % chunk);
    // The low part is padded to 18 digits, or its leading zeros would be lost: 10^18 + 5 is "1",
    // seventeen zeros and "5". `units` must not be negative.
    return digits_of(units / chunk).append(chunk_digits - low.size(), '0').append(low);
}

}  // namespace

std::optional<Decimal> Decimal::parse(std::string_view text) {
    const bool negative = take_sign(text);
    // Every number read from the books passes here. Its digits are gathered 18 at a time in 64 bits,
    // which is several times cheaper than 128, and are then moved into the whole.
    constexpr int chunk_digits = 18;
    Units units = 0;
    std::uint64_t chunk = 0;
    int in_chunk = 0;
    int digits = 0;  // from the first that is not 0
    int scale = 0;
    bool has_digit = false;
    bool has_point = false;
    for (; !text.empty(); text.remove_prefix(1)) {
        const char c = text.front();
        if (c == '.' && !has_point) {
            has_point = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        has_digit = true;
        scale += has_point ? 1 : 0;
        // Leading zeros count toward the scale but not toward the 38 digits: "0.05" ends as 5 with
        // scale 2 and one digit.
        if (digits == 0 && c == '0') continue;
        if (++digits > max_digits) return std::nullopt;
        chunk = chunk * 10 + static_cast<unsigned>(c - '0');
        if (++in_chunk < chunk_digits) continue;
        units = units * power_of_ten(chunk_digits) + chunk;
        chunk = 0;
        in_chunk = 0;
    }
    if (!has_digit) return std::nullopt;
    // Moves the whole by just the digits still waiting: after 20 digits, one chunk of 18 is
    // already in `units` and 2 remain.
    units = units * power_of_ten(in_chunk) + chunk;

    if (!text.empty() && !apply_exponent(text, units, scale)) return std::nullopt;
    if (scale > max_digits) return std::nullopt;
    return Decimal{negative ? -units : units, scale};
}

std::string Decimal::to_string(int min_decimals) const {
    const Decimal plain = trimmed();
    const auto scale = static_cast<std::size_t>(plain.scale_);
    std::string text = digits_of(magnitude(plain.units_));
    // Makes sure that a digit stands before the point: 5 with scale 2 becomes "005", then "0.05".
    if (text.size() <= scale) text.insert(0, scale + 1 - text.size(), '0');
    if (scale > 0 || min_decimals > 0) text.insert(text.size() - scale, 1, '.');
    text.append(static_cast<std::size_t>(std::max(min_decimals - plain.scale_, 0)), '0');
    if (is_negative()) text.insert(0, 1, '-');
    return text;
}

std::int64_t Decimal::to_integer() const {
    // Integer division cuts toward zero, so -12.9 gives -12.
    const Units whole = units_ / power_of_ten(scale_);
    if (magnitude(whole) > std::numeric_limits<std::int64_t>::max()) overflow();
    return static_cast<std::int64_t>(whole);
}

double Decimal::to_double() const {
    return static_cast<double>(units_) / static_cast<double>(power_of_ten(scale_));
}

Decimal Decimal::trimmed() const {
    Decimal result = *this;
    while (result.scale_ > 0 && result.units_ % 10 == 0) {
        result.units_ /= 10;
        --result.scale_;
    }
    return result;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    const int scale = std::max(a.scale_, b.scale_);
    const Units left = shifted_or_throw(a.units_, scale - a.scale_);
    const Units right = shifted_or_throw(b.units_, scale - b.scale_);
    Units sum = 0;
    // Two numbers of 38 digits can add up to nearly 2 * 10^38, more than 128 bits hold, hence the
    // checked addition before `fits`.
    if (__builtin_add_overflow(left, right, &sum) || !fits(sum)) overflow();
    return {sum, scale};
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    // Trimming leaves more room for the product: 2.50 * 4.00 is computed as 25 * 4, which is 100
    // with scale 1.
    const Decimal left = a.trimmed();
    const Decimal right = b.trimmed();
    const int scale = left.scale_ + right.scale_;
    Units product = 0;
    if (__builtin_mul_overflow(left.units_, right.units_, &product) || !fits(product)) overflow();
    if (scale > max_digits) overflow();
    return {product, scale};
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    if (a.scale_ == b.scale_) return a.units_ <=> b.units_;
    // Swaps the operands so that below only `a`, with the fewer decimals, needs shifting; `0 <=>`
    // turns the answer round again.
    if (a.scale_ > b.scale_) return 0 <=> (b <=> a);
    // A number too large to be written with the other's decimals lies further from zero than it.
    const auto aligned = shifted(a.units_, b.scale_ - a.scale_);
    return aligned ? *aligned <=> b.units_ : a.units_ <=> 0;
}

Decimal divide(const Decimal& dividend, const Decimal& divisor, int decimals) {
    if (divisor.is_zero()) throw std::domain_error("division by zero");
    if (decimals < 0 || decimals > max_digits) overflow();
    // The places by which the integers must be shifted for their quotient to have `decimals`
    // decimals. When negative, the divisor grows instead: 12.345 by 1 to 2 places gives -1, so
    // 12345 is divided by 10.
    const int shift = decimals + divisor.scale_ - dividend.scale_;
    const Units numerator = shifted_or_throw(magnitude(dividend.units_), std::max(shift, 0));
    const Units denominator = shifted_or_throw(magnitude(divisor.units_), std::max(-shift, 0));
    const Units remainder = numerator % denominator;
    // Rounds up when the remainder is at least half the denominator, without doubling it, which
    // could overflow. 1 by 8 to 2 places is 100 / 8 = 12, remainder 4, and 4 >= 8 - 4 makes it 13,
    // or 0.13.
    const Units quotient = numerator / denominator + (remainder >= denominator - remainder ? 1 : 0);
    // The sign is put back only after rounding the magnitudes, so that -0.125 becomes -0.13 just
    // as 0.125 becomes 0.13.
    return {dividend.is_negative() == divisor.is_negative() ? quotient : -quotient, decimals};
}

}  // namespace buydesk
