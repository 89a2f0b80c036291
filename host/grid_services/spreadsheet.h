#pragma once

#include <filesystem>
#include <optional>

#include "runtime/grid.h"

namespace buydesk {

/// What a sheet holds below its row of captions.
inline constexpr int rows_of_full_sheet = 1'048'575;

/// Writes what the grid shows as an .xlsx file, going on to a further sheet when one is full.
/// Throws `Refusal` if it fails; a file that was there is then left as it was. So it does, before writing
/// anything, for a `file` that is the open `books_file` or one of the files that the engine keeps beside it.
void export_spreadsheet(const Grid& grid, const std::filesystem::path& file,
                        const std::optional<std::filesystem::path>& books_file,
                        int rows_per_sheet = rows_of_full_sheet);

}  // namespace buydesk
