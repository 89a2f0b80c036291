/*
 * Works out column widths by cutting all columns wider than a common cap down to it.
 */
#include "desktop/printing/column_widths.h"

#include <algorithm>
#include <numeric>

namespace buydesk {
namespace {

/// About three and nine Chinese characters.
constexpr double narrowest_text = 45;
constexpr double comfortable_text = 118;

double sum(const std::vector<double>& widths) { return std::reduce(widths.begin(), widths.end()); }

std::vector<double> capped(const std::vector<ColumnNeed>& needs, double cap, bool numbers_too = false) {
    std::vector<double> widths;
    for (const auto& [width, is_number] : needs) {
        widths.push_back(is_number && !numbers_too ? width : std::min(width, cap));
    }
    return widths;
}

}  // namespace

double comfortable_width(const std::vector<ColumnNeed>& needs) {
    return sum(capped(needs, comfortable_text));
}

std::vector<double> column_widths(const std::vector<ColumnNeed>& needs, double total) {
    // Numbers come under the cap only if the table is too wide even with its texts cut to 45.
    const bool numbers_too = sum(capped(needs, narrowest_text)) > total;
    // Lowering the cap takes from the widest first: texts of 300 and 100 and a number of 50, in a
    // total of 250, end at a cap of 100.
    double cap = total;
    while (cap > 1 && sum(capped(needs, cap, numbers_too)) > total) --cap;

    std::vector<double> widths = capped(needs, cap, numbers_too);
    // Makes the widths add up to the total, so a table with room to spare is widened.
    const double stretch = total / sum(widths);
    for (double& width : widths) width *= stretch;
    return widths;
}

}  // namespace buydesk
