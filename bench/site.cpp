/*
 * Opens one company twice, through the workstation's windows and through a bare connection, and
 * measures jobs on either. A job is bracketed by two gauge readings, and whatever prepares it runs
 * before the first. The helpers type, audit and close documents, and each step goes through
 * verify, which throws so that a failed job yields no figure.
 */
#include "bench/site.h"

#include <unordered_set>

#include "bench/company.h"
#include "framework/names.h"

namespace buydesk::bench {

Site::Site(const std::string& location, Gauge gauge)
    : workstation_(open_database(location, {.create = false}), screen_),
      bare_(is_server_address(location) ? bare_postgresql(location) : bare_sqlite(location)),
      gauge_(std::move(gauge)) {}

double Site::measure(const std::function<void()>& job) {
    // Settling comes before the first reading, so its work is not charged to the job.
    bare_->settle();
    const double before = gauge_();
    job();
    return gauge_() - before;
}

double Site::measure(const Floor& floor) {
    bare_->prepare(floor.warm_up);
    bare_->run(floor.warm_up);
    // All trips are prepared up front, which leaves just their execution inside the measurement.
    for (const Trip& trip : floor.trips) bare_->prepare(trip);
    std::size_t rows = 0;
    const double cost = measure([&] {
        for (const Trip& trip : floor.trips) rows += bare_->run(trip);
    });
    verify(rows >= floor.least_rows, "the floor reads its rows");
    return cost;
}

void Site::verify(bool holds, std::string_view claim) const {
    if (holds) return;
    throw std::runtime_error(
        concat("it is not so that ", claim, " (last message: ", screen_.last_message, ")"));
}

Decimal Site::figure(std::string_view sql, const Arguments& arguments) {
    // An answer without rows gives an empty Record, and a null field or an empty Record ends as 0,
    // so callers cannot tell these from a real zero.
    return sqlca().select_one(sql, arguments).value_or(Record{}).number(0).value_or(0);
}

int Site::random_below(int limit) { return static_cast<int>(random_() % static_cast<unsigned>(limit)); }

Clerk Site::start(const DocumentType& type, const std::string& vendor) {
    Clerk clerk = Clerk::at(workstation_, type);
    verify(clerk.type(col::vendor_id, vendor), "the vendor is accepted");
    return clerk;
}

Clerk Site::type_document(const DocumentType& type, const std::string& vendor, int lines) {
    std::unordered_set<int> products;
    std::vector<TypedLine> typed;
    while (std::ssize(typed) < lines) {
        const int product = random_below(product_count);
        // A repeated product fails to insert and is drawn again, so lines must not exceed
        // product_count or the loop would never end. Quantities run from 2 to 201.
        if (products.insert(product).second)
            typed.push_back({product_id(product), std::to_string(2 + random_below(200))});
    }
    Clerk clerk = start(type, vendor);
    verify(clerk.enter(typed), "the lines are accepted");
    return clerk;
}

std::string Site::finish(const Clerk& clerk) {
    verify(clerk.press("cb_check") == Outcome::done, "the document is audited");
    std::string id = clerk.id();
    close_windows();
    return id;
}

void Site::close_windows() {
    // The answer stays at no afterwards, so a later job that needs a yes has to set it again.
    screen_.answer = Answer::no;
    verify(workstation_.runtime().close_all() == Outcome::done, "the windows close");
}

}  // namespace buydesk::bench
