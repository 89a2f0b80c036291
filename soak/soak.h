#pragma once

#include <ostream>
#include <string>

namespace buydesk {

struct SoakPlan {
    /// Empty books, or where to make them.
    std::string database;
    unsigned workstations = 4;
    /// Of all workstations together.
    unsigned actions = 10'000;
    unsigned seed = 1;
};

/// Has random clerks work at once, each in a process of its own, and reports to `out`. True when the
/// books balance, the log tells every committed action once and in order, and only the rules of the trade
/// refused any.
bool soak(const SoakPlan& plan, std::ostream& out);

}  // namespace buydesk
