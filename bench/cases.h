#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace buydesk::bench {

/// Where one engine keeps the two companies. The cases add documents to them.
struct Companies {
    std::string large;
    std::string small;
};

/// Runs the cases whose names begin with `prefix`. Each gives `figures` the line
/// "name ours_ms floor_ms ratio", and each posting on a server tells `notes` its round trips.
void run_cases(const Companies& companies, std::string_view prefix, std::ostream& figures,
               std::ostream& notes);

}  // namespace buydesk::bench
