#include "desktop/printing/column_widths.h"

#include <algorithm>
#include <numeric>

namespace buydesk {
namespace {

/// About three Chinese characters.
constexpr double narrowest_text = 45;

double sum(const std::vector<double>& widths) { return std::reduce(widths.begin(), widths.end()); }

}  // namespace

std::vector<double> column_widths(const std::vector<ColumnNeed>& needs, double total) {
    const auto capped = [&](double cap, bool numbers_too) {
        std::vector<double> widths;
        for (const auto& [width, is_number] : needs)
            widths.push_back(is_number && !numbers_too ? width : std::min(width, cap));
        return widths;
    };
    const bool numbers_too = sum(capped(narrowest_text, false)) > total;
    double cap = total;
    while (cap > 1 && sum(capped(cap, numbers_too)) > total) --cap;

    std::vector<double> widths = capped(cap, numbers_too);
    const double stretch = total / sum(widths);
    for (double& width : widths) width *= stretch;
    return widths;
}

}  // namespace buydesk
