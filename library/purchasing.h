#pragma once

#include "framework/host.h"
#include "runtime/runtime.h"

namespace buydesk {

/// The one entry point of libbuydesk: defines the entry, audit, view and list windows of the four
/// document types and the two document pickers. `host` must outlive them.
void define_purchasing_windows(Runtime& runtime, Host& host);

}  // namespace buydesk
