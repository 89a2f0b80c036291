#pragma once

#include "host/master_data/record_kind.h"

namespace buydesk {

/// All rights and all depots, each with a yes or no for one user.
Detail granted_rights();
Detail granted_depots();

}  // namespace buydesk
