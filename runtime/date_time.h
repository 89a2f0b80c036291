#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace buydesk {

/// A wall-clock moment to the second, in the years 1 to 9999. A plain date is its midnight.
class DateTime {
public:
    /// The workstation's own clock.
    static DateTime now();
    /// Empty when there is no such day.
    static std::optional<DateTime> from_date(int year, int month, int day);
    /// Reads "2026-03-01" and "2026-03-01 14:30:00"; a fraction of a second is dropped.
    static std::optional<DateTime> parse(std::string_view text);

    /// The form that `parse` reads. Midnight is written as the bare date, which sorts before
    /// every other spelling of that day and so makes a sound bound where dates are stored as text.
    std::string to_string() const;

    std::chrono::year_month_day calendar_date() const;
    std::chrono::hh_mm_ss<std::chrono::seconds> time_of_day() const {
        return std::chrono::hh_mm_ss{moment_ - date().moment_};
    }
    /// The same day at midnight.
    DateTime date() const;
    /// Throws `std::overflow_error` outside the years that can be written.
    DateTime plus_days(std::int64_t days) const;

    friend bool operator==(const DateTime&, const DateTime&) = default;
    friend std::strong_ordering operator<=>(const DateTime&, const DateTime&) = default;

private:
    explicit DateTime(std::chrono::local_seconds moment) : moment_(moment) {}

    std::chrono::local_seconds moment_;
};

}  // namespace buydesk
