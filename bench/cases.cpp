#include "bench/cases.h"

#include <algorithm>
#include <iomanip>

#include "bench/entry.h"
#include "bench/postings.h"
#include "bench/reports.h"
#include "bench/wiretap.h"

namespace buydesk::bench {
namespace {

/// The first rounds prepare the statements and fill the caches. They do not count.
constexpr int warm_up_rounds = 3;

struct Case {
    std::string_view name;
    int rounds;
    /// Does the job once on the large company, and returns its cost.
    std::function<double(Site&, Side)> trial;
    /// Whether its round trips on a server are counted too, once more on a wiretap.
    bool counts_round_trips = false;
};

Case posting(std::string_view name, int rounds, double (*post)(Site&, Side, int), int lines) {
    return {name, rounds, [post, lines](Site& site, Side side) { return post(site, side, lines); }, true};
}

/// Those that only read come first, while the company is as it was built.
std::vector<Case> all_cases() {
    return {
        {"list_100k", 11, [](Site& site, Side side) { return list_lines(site, side, 100'000); }},
        {"graph_month", 7, graph_months},
        {"graph_customer", 31, graph_customers},
        {"price_lookup", 501, look_up_price, true},
        {"take_over_2000", 11, [](Site& site, Side side) { return take_over_order(site, side, 2'000); }},
        posting("audit_20", 101, audit_receipt, 20),
        posting("audit_200", 31, audit_receipt, 200),
        posting("audit_2000", 11, audit_receipt, 2'000),
        posting("unaudit_200", 31, unaudit_receipt, 200),
        posting("return_200", 31, audit_return, 200),
        posting("invoice_200", 31, audit_invoice, 200),
    };
}

double milliseconds() {
    return std::chrono::duration<double, std::milli>{std::chrono::steady_clock::now().time_since_epoch()}
        .count();
}

double median(std::vector<double> costs) {
    std::ranges::sort(costs);
    return costs.at(costs.size() / 2);
}

struct Medians {
    double ours;
    double floor;
};

/// The two sides take turns, so that whatever else the machine does weighs on both.
Medians measure(Site& site, const Case& each, int warm_up, int rounds) {
    std::vector<double> ours;
    std::vector<double> floor;
    for (int round = -warm_up; round < rounds; ++round) {
        const double our_cost = each.trial(site, Side::ours);
        const double floor_cost = each.trial(site, Side::floor);
        if (round < 0) continue;
        ours.push_back(our_cost);
        floor.push_back(floor_cost);
    }
    return {median(ours), median(floor)};
}

Medians count_round_trips(const std::string& address, const Case& each) {
    const Wiretap tap{address};
    Site tapped{tap.address(), [&tap] { return tap.round_trips(); }};
    return measure(tapped, each, 0, 1);
}

}  // namespace

void run_cases(const std::string& location, std::string_view prefix, std::ostream& figures,
               std::ostream& notes) {
    const bool on_server = is_server_address(location);
    Site large{location, milliseconds};
    const auto name_of = [on_server](const Case& each) {
        return concat(on_server ? "postgresql." : "sqlite.", each.name);
    };
    std::vector<Case> cases = all_cases();
    std::erase_if(cases, [&](const Case& each) { return !name_of(each).starts_with(prefix); });
    if (cases.empty()) throw std::invalid_argument(concat("no case begins with ", prefix));

    for (const Case& each : cases) {
        const std::string name = name_of(each);
        const Medians times = measure(large, each, warm_up_rounds, each.rounds);
        figures << name << std::fixed << std::setprecision(3) << ' ' << times.ours << ' ' << times.floor
                << ' ' << std::setprecision(2) << times.ours / times.floor << '\n'
                << std::flush;
        if (!on_server || !each.counts_round_trips) continue;
        const Medians trips = count_round_trips(location, each);
        notes << "# " << name << ": " << trips.ours << " round trips, the floor " << trips.floor << '\n';
    }
}

}  // namespace buydesk::bench
