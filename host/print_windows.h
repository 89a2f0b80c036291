#pragma once

#include <filesystem>
#include <optional>

#include "runtime/runtime.h"

namespace buydesk {

/// Defines `w_print` for a stored document and `w_print_prompt` for a graph. Both show the pages
/// as they are at opening, and send them to a printer or into a PDF file, which is never the open
/// `books_file` or one of its companions.
void define_print_windows(Runtime& runtime, const std::optional<std::filesystem::path>& books_file);

}  // namespace buydesk
