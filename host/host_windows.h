#pragma once

#include "host/application_host.h"

namespace buydesk {

/// Master data, pickers, payments, and the dialogs that search and sort a grid.
void define_host_windows(Runtime& runtime, ApplicationHost& host);

}  // namespace buydesk
