/*
 * Reads, writes and shifts wall-clock moments held as a count of local seconds. Text is checked
 * for its shape before its digits become numbers, and `parse` then relies on `from_date` to reject
 * days that the calendar lacks.
 */
#include "runtime/date_time.h"

#include <ctime>
#include <stdexcept>

#include "runtime/text.h"

namespace buydesk {
namespace {

using namespace std::chrono;

constexpr local_days first_day{year{1} / January / 1};
constexpr local_days last_day{year{9999} / December / 31};

/// Whether `text` begins like `pattern`, in which '0' stands for any digit.
bool has_shape(std::string_view text, std::string_view pattern) {
    // A longer text passes, so the callers look at what follows the pattern themselves.
    if (text.size() < pattern.size()) return false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '0' ? !is_digit(text[i]) : text[i] != pattern[i]) return false;
    }
    return true;
}

// The characters must already be known to be digits. In "2026-03-01", position 5 and length 2 give
// 3.
int number_at(std::string_view text, std::size_t position, std::size_t length) {
    int number = 0;
    for (const char digit : text.substr(position, length)) number = number * 10 + (digit - '0');
    return number;
}

std::optional<seconds> parse_time_of_day(std::string_view text) {
    if (!has_shape(text, "00:00:00") || (text.size() > 8 && text[8] != '.')) return std::nullopt;
    const hours hour{number_at(text, 0, 2)};
    const minutes minute{number_at(text, 3, 2)};
    const seconds second{number_at(text, 6, 2)};
    if (hour >= 24h || minute >= 60min || second >= 60s) return std::nullopt;
    return hour + minute + second;
}

}  // namespace

DateTime DateTime::now() {
    const std::time_t utc = std::time(nullptr);
    std::tm local{};
    localtime_r(&utc, &local);
    // The offset is in seconds east of UTC, so one hour east adds 3600 and yields the local clock.
    return DateTime{local_seconds{seconds{utc + local.tm_gmtoff}}};
}

std::optional<DateTime> DateTime::from_date(int year, int month, int day) {
    // The ranges are tested first because the calendar types hold small numbers and would not keep
    // an arbitrary int. `ok` below then catches days such as 30 February.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    const year_month_day date = std::chrono::year{year} / month / day;
    if (!date.ok()) return std::nullopt;
    return DateTime{local_days{date}};
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    if (!has_shape(text, "0000-00-00")) return std::nullopt;
    const auto day = from_date(number_at(text, 0, 4), number_at(text, 5, 2), number_at(text, 8, 2));
    if (!day || text.size() == 10) return day;
    if (text[10] != ' ' && text[10] != 'T') return std::nullopt;
    const auto time = parse_time_of_day(text.substr(11));
    if (!time) return std::nullopt;
    return DateTime{day->moment_ + *time};
}

std::string DateTime::to_string() const {
    const year_month_day day = calendar_date();
    std::string text = concat(zero_padded(int{day.year()}, 4), "-", zero_padded(unsigned{day.month()}, 2),
                              "-", zero_padded(unsigned{day.day()}, 2));
    if (*this == date()) return text;
    const hh_mm_ss time{moment_ - date().moment_};
    return concat(text, " ", zero_padded(time.hours().count(), 2), ":",
                  zero_padded(time.minutes().count(), 2), ":", zero_padded(time.seconds().count(), 2));
}

// `floor` rounds down rather than toward zero, so that moments before 1970 also fall on their own
// day.
year_month_day DateTime::calendar_date() const { return year_month_day{floor<days>(moment_)}; }

DateTime DateTime::date() const { return DateTime{floor<days>(moment_)}; }

DateTime DateTime::plus_days(std::int64_t days) const {
    const local_days today = floor<std::chrono::days>(moment_);
    // Compares distances to the limits before adding, so that a huge `days` cannot overflow the
    // sum. From 9999-12-30 the most that passes is 1.
    if (days < (first_day - today).count() || days > (last_day - today).count()) {
        throw std::overflow_error("date out of range");
    }
    return DateTime{moment_ + std::chrono::days{days}};
}

}  // namespace buydesk
