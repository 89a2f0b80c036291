#pragma once

#include <functional>
#include <random>

#include "bench/bare.h"
#include "host/clerk.h"
#include "host/unattended_screen.h"

namespace buydesk::bench {

/// A reading that only rises: a clock, or a count of round trips.
using Gauge = std::function<double()>;

/// Who does a job.
enum class Side { ours, floor };

/// The bare statements of a job.
struct Floor {
    /// Run beforehand and not measured. They fill the cache as the clerk's typing does for the windows.
    Trip warm_up = {};
    std::vector<Trip> trips;
    /// How many rows the answers have to hold.
    std::size_t least_rows;
};

/// One company, reached both through the windows and through the bare engine.
class Site {
public:
    Site(const std::string& location, Gauge gauge);

    UnattendedScreen& screen() { return screen_; }
    Workstation& workstation() { return workstation_; }
    Transaction& sqlca() { return workstation_.sqlca(); }
    Dialect dialect() const { return bare_->dialect(); }

    /// Both return how far the job has moved the gauge.
    double measure(const std::function<void()>& job);
    double measure(const Floor& floor);

    /// Ends the benchmark unless `holds`: the figure of a job that was not done is worth nothing.
    void verify(bool holds, std::string_view claim) const;
    /// The first field of a query's first row; 0 for null.
    Decimal figure(std::string_view sql, const Arguments& arguments = {});
    int random_below(int limit);

    /// Opens an entry window and types the vendor.
    Clerk start(const DocumentType& type, const std::string& vendor);
    /// As `start`, and types lines of as many different products, taken at random.
    Clerk type_document(const DocumentType& type, const std::string& vendor, int lines);
    /// Audits the clerk's document, closes the windows and returns its id.
    std::string finish(const Clerk& clerk);
    /// Drops whatever is unsaved.
    void close_windows();

private:
    UnattendedScreen screen_;
    Workstation workstation_;
    std::unique_ptr<Bare> bare_;
    Gauge gauge_;
    std::minstd_rand random_;
};

}  // namespace buydesk::bench
