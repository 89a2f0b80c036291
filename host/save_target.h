#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace buydesk {

/// The file that saving to `typed` writes, its links followed as the system follows them. Refused in the
/// words of `verb` ("导出", "保存"), by the name as typed, where that would replace books (those open in
/// `books_file` among them) or where the links lead to no file at all.
std::filesystem::path save_target(const std::filesystem::path& typed,
                                  const std::optional<std::filesystem::path>& books_file,
                                  std::string_view verb);

}  // namespace buydesk
