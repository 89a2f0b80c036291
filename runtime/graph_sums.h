#pragma once

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/plot.h"

namespace buydesk {

/// Collects the sums that a database delivers in any order, and arranges them for a `Plot`.
class GraphSums {
public:
    /// An empty category or series stands for the rows that have none.
    void add(std::string category, std::string name, const std::optional<std::string>& series,
             const Decimal& value);

    std::vector<std::string> series() const;
    /// From the first month to the last, those without rows included. The categories are dates.
    std::vector<Plot::Category> by_month() const;
    /// The largest first. A category is shown by its name, if it has one.
    std::vector<Plot::Category> ranked() const;

private:
    struct Sums {
        std::string key;
        std::string name;
        Decimal total;
        std::vector<std::pair<std::string, Decimal>> parts;
    };

    /// The series that are shown under their own names, in the order of those.
    std::vector<std::string> named_series() const;
    Plot::Category category(std::string label, const Sums& sums, const std::vector<std::string>& named) const;

    /// In the order in which they first came, side by side, so that a graph of thousands of customers
    /// walks and sorts them without chasing a map's scattered nodes.
    std::vector<Sums> categories_;
    std::unordered_map<std::string, std::size_t> positions_;
    /// How much of the picture each series takes, above and below the axis.
    std::map<std::string, Decimal> weights_;
};

}  // namespace buydesk
