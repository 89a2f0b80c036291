#pragma once

#include <vector>

namespace buydesk {

struct ColumnNeed {
    /// At which no text of the column has to be broken over lines.
    double width;
    bool is_number;
};

/// The width at which only long names and remarks have to be broken.
double comfortable_width(const std::vector<ColumnNeed>& needs);

/// Shares `total` among the columns of a printed table. When it is too little, the widest give way,
/// and numbers only if the texts would else be left unreadably narrow.
std::vector<double> column_widths(const std::vector<ColumnNeed>& needs, double total);

}  // namespace buydesk
