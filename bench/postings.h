#pragma once

#include "bench/site.h"

namespace buydesk::bench {

// Each of these makes a new document of so many lines, has one side post it, looks at the books,
// and returns the cost of the posting.

double audit_receipt(Site& site, Side side, int lines);
double unaudit_receipt(Site& site, Side side, int lines);
double audit_return(Site& site, Side side, int lines);
double audit_invoice(Site& site, Side side, int lines);

}  // namespace buydesk::bench
