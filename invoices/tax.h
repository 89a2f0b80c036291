#pragma once

#include <optional>
#include <string_view>

#include "runtime/decimal.h"

namespace buydesk {

/// Values of an invoice's `invoice_type`. Only a VAT invoice carries tax that can be set off.
namespace invoice_kind {
inline constexpr std::string_view slip = "0";
inline constexpr std::string_view plain = "1";
inline constexpr std::string_view vat = "2";
}  // namespace invoice_kind

/// The tax contained in `amount` at `rate` percent, to the cent. The rate must not be -100.
inline std::optional<Decimal> contained_tax(std::optional<Decimal> amount, std::optional<Decimal> rate) {
    if (!amount || !rate) return std::nullopt;
    return divide(*amount * *rate, *rate + 100, 2);
}

}  // namespace buydesk
