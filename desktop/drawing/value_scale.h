#pragma once

#include <vector>

#include "runtime/decimal.h"

namespace buydesk {

/// Evenly spaced whole numbers, 1, 2 or 5 times a power of ten apart, that enclose `low`, `high` and 0.
/// There are at least two, and no more than `steps` + 2.
std::vector<Decimal> round_ticks(const Decimal& low, const Decimal& high, int steps);

}  // namespace buydesk
