#pragma once

#include <filesystem>

namespace buydesk {

/// Where the files that come with the program lie, in an installation and in the build tree alike.
inline std::filesystem::path data_folder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "share/buydesk";
}

}  // namespace buydesk
