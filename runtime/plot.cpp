/*
 * Turns a figure into text as its value format asks.
 */
#include "runtime/plot.h"

#include "runtime/column.h"

namespace buydesk {

std::string Plot::formatted(const Decimal& value) const {
    const std::size_t point = value_format.find('.');
    // "#,##0.00" has 8 characters and its point at 5, so 8 - 5 - 1 = 2 decimals.
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(value_format.size() - point - 1);
    const Decimal shown = rounded(value, decimals);
    return value_format.find(',') == std::string::npos ? shown.to_string(decimals) : grouped(shown, decimals);
}

}  // namespace buydesk
