#pragma once

#include "bench/site.h"

namespace buydesk::bench {

/// Types into a receipt a product that its vendor has delivered at some time in the company's history.
double look_up_price(Site& site, Side side);

/// Takes a new order of so many lines into a receipt, from the picker's button to the filled lines.
double take_over_order(Site& site, Side side, int lines);

}  // namespace buydesk::bench
