#pragma once

#include "host/master_data/record_kind.h"

namespace buydesk {

/// The prices agreed with a vendor, one line for each product.
Detail agreed_prices();

}  // namespace buydesk
