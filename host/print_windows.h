#pragma once

#include "runtime/runtime.h"

namespace buydesk {

/// Defines `w_print` for a stored document and `w_print_prompt` for a graph. Both show the pages
/// as they are at opening, and send them to a printer or into a PDF file.
void define_print_windows(Runtime& runtime);

}  // namespace buydesk
