/*
 * Turns whatever a value holds into plain text, moving a string out of an expiring value where it
 * can.
 */
#include "runtime/value.h"

#include <utility>

namespace buydesk {

std::string Value::text() && {
    if (auto* text = std::get_if<std::string>(&content_)) return std::move(*text);
    // Numbers, moments and null have no string to give away.
    return std::as_const(*this).text();
}

std::string Value::text() const& {
    if (const auto* text = std::get_if<std::string>(&content_)) return *text;
    if (const auto* number = std::get_if<Decimal>(&content_)) return number->to_string();
    if (const auto* time = std::get_if<DateTime>(&content_)) return time->to_string();
    return {};
}

}  // namespace buydesk
