#pragma once

#include "bench/site.h"

namespace buydesk::bench {

/// Searches the list of receipts for the days that hold so many lines.
double list_lines(Site& site, Side side, int lines);

/// Sums all sales by month.
double graph_months(Site& site, Side side);

/// Sums the sales of one month by customer.
double graph_customers(Site& site, Side side);

}  // namespace buydesk::bench
