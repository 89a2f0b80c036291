/*
 * Picks a round step and lays out ticks from zero down past the low end, then up past the high
 * end.
 */
#include "desktop/drawing/value_scale.h"

#include <algorithm>

namespace buydesk {
namespace {

Decimal round_step(const Decimal& range, int steps) {
    for (Decimal power = 1;; power = power * 10) {
        for (const int factor : {1, 2, 5}) {
            if (power * factor * steps >= range) return power * factor;
        }
    }
}

}  // namespace

std::vector<Decimal> round_ticks(const Decimal& low, const Decimal& high, int steps) {
    // From -30 to 100 in 5 steps the range is 130: 20 * 5 is too little, 50 * 5 enough, so the
    // ticks are -50, 0, 50 and 100.
    const Decimal step =
        round_step(std::max<Decimal>(high, 0) - std::min<Decimal>(low, 0), std::max(steps, 1));
    Decimal first = 0;
    while (first > low) first -= step;

    std::vector<Decimal> ticks{first};
    while (ticks.size() < 2 || ticks.back() < std::max<Decimal>(high, 0))
        ticks.push_back(ticks.back() + step);
    return ticks;
}

}  // namespace buydesk
