#pragma once

#include "host/pickers/lookup_window.h"

namespace buydesk {

/// The product picker, the batch picker, the price history and the stock view.
std::vector<Lookup> lookups();

}  // namespace buydesk
