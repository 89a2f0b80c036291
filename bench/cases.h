#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace buydesk::bench {

/// Runs the cases whose names begin with `prefix` on the large company at `location`, to which they add
/// documents. Each gives `figures` the line "name ours_ms floor_ms ratio", and each posting on a server
/// tells `notes` its round trips.
void run_cases(const std::string& location, std::string_view prefix, std::ostream& figures,
               std::ostream& notes);

}  // namespace buydesk::bench
