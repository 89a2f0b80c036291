/*
 * Collects sums per category and series, then hands them out month by month or largest first, each
 * category with a part for every shown series. `add` fills the categories and the weight of each
 * series; the other methods only read them. `series`, `by_month` and `ranked` all start from
 * `named_series`, so part i of a category belongs to label i as long as no `add` comes between the
 * calls.
 */
#include "runtime/graph_sums.h"

#include <algorithm>
#include <chrono>
#include <unordered_set>

#include "runtime/connection.h"
#include "runtime/text.h"

namespace buydesk {
namespace {

std::string or_unclassified(const std::string& key) { return key.empty() ? "未分类" : key; }

std::chrono::year_month month_of(const std::string& date) {
    const auto time = DateTime::parse(date);
    if (!time) throw DatabaseError(DatabaseError::Kind::other, concat("无法识别的数据 ", date));
    return time->calendar_date().year() / time->calendar_date().month();
}

std::string label_of(std::chrono::year_month month) {
    return concat(zero_padded(int{month.year()}, 4), "-", zero_padded(unsigned{month.month()}, 2));
}

}  // namespace

void GraphSums::add(std::string category, std::string name, const std::optional<std::string>& series,
                    const Decimal& value) {
    if (name.empty()) name = or_unclassified(category);
    // The key is copied here, so that it can still be moved into the new entry below. A later call
    // for the same category adds to its total and replaces its name.
    const auto [position, is_new] = positions_.try_emplace(category, categories_.size());
    if (is_new) categories_.push_back({.key = std::move(category), .name = {}, .total = {}, .parts = {}});
    Sums& sums = categories_[position->second];
    sums.name = std::move(name);
    sums.total += value;
    if (!series) return;
    sums.parts.emplace_back(*series, value);
    // Absolute values give a series of +500 and -500 the weight 1000, where a plain sum would give
    // 0.
    weights_[*series] += abs(value);
}

std::vector<std::string> GraphSums::series() const {
    std::vector<std::string> labels = named_series();
    // Only the labels are replaced; `category` matches the parts by the raw keys.
    std::ranges::transform(labels, labels.begin(), or_unclassified);
    const std::size_t others = weights_.size() - labels.size();
    if (others > 0) labels.push_back(concat("其余 ", std::to_string(others), " 类"));
    return labels;
}

std::vector<Plot::Category> GraphSums::by_month() const {
    if (categories_.empty()) return {};
    std::map<std::chrono::year_month, Sums> months;
    for (const Sums& sums : categories_) months.emplace(month_of(sums.key), sums);

    const std::vector<std::string> named = named_series();
    std::vector<Plot::Category> result;
    // `months[month]` adds an empty entry for a gap: 2023-11 and 2024-02 give four categories, two
    // of them empty.
    for (auto month = months.begin()->first; month <= months.rbegin()->first;
         month += std::chrono::months{1}) {
        result.push_back(category(label_of(month), months[month], named));
    }
    return result;
}

std::vector<Plot::Category> GraphSums::ranked() const {
    std::vector<const Sums*> entries;
    entries.reserve(categories_.size());
    // A name that several categories bear is shown with each one's key.
    std::unordered_set<std::string_view> names;
    std::unordered_set<std::string_view> shared;
    names.reserve(categories_.size());
    for (const Sums& sums : categories_) {
        entries.push_back(&sums);
        if (!names.emplace(sums.name).second) shared.emplace(sums.name);
    }
    // The largest first, and among equals by key. One three-way comparison of the totals does for both.
    std::ranges::sort(entries, [](const Sums* a, const Sums* b) {
        const auto order = a->total <=> b->total;
        return order == 0 ? a->key < b->key : order > 0;
    });

    const std::vector<std::string> named = named_series();
    std::vector<Plot::Category> result;
    result.reserve(entries.size());
    for (const Sums* sums : entries) {
        // The entry without a category has no key to show, so its name stays bare.
        const bool is_shared = !sums->key.empty() && shared.contains(sums->name);
        result.push_back(
            category(is_shared ? concat(sums->name, "(", sums->key, ")") : sums->name, *sums, named));
    }
    return result;
}

std::vector<std::string> GraphSums::named_series() const {
    std::vector<std::string> named;
    for (const auto& [series, weight] : weights_) named.push_back(series);
    if (named.size() > Plot::most_named_series) {
        // Heaviest first, with equal weights left in the map's key order. After the cut the
        // remaining ones go back to key order.
        std::ranges::stable_sort(named, std::greater{},
                                 [this](const auto& each) { return weights_.at(each); });
        named.resize(Plot::most_named_series);
        std::ranges::sort(named);
    }
    return named;
}

Plot::Category GraphSums::category(std::string label, const Sums& sums,
                                   const std::vector<std::string>& named) const {
    // With 5 series, all named, min(5, 6) leaves no place for others. With 20 series and 16 named,
    // min(20, 17) gives 17 places, the last at index 16.
    std::vector<Decimal> parts(std::min(weights_.size(), named.size() + 1));
    // A series that is not named is "found" one past the end, which is the place of the others.
    for (const auto& [series, value] : sums.parts) {
        parts[static_cast<std::size_t>(std::ranges::find(named, series) - named.begin())] += value;
    }
    return {std::move(label), sums.total, std::move(parts)};
}

}  // namespace buydesk
