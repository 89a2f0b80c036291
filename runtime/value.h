#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/date_time.h"
#include "runtime/decimal.h"

namespace buydesk {

/// What a cell or a bound argument holds: null, a text, a number or a moment.
/// Null is neither 0 nor "", and sorts before everything else.
class Value {
public:
    Value() = default;
    Value(std::string text) : content_(std::move(text)) {}
    Value(std::string_view text) : content_(std::string{text}) {}
    Value(const char* text) : content_(std::string{text}) {}
    Value(Decimal number) : content_(number) {}
    Value(std::integral auto number) : content_(Decimal{number}) {}
    Value(DateTime time) : content_(time) {}
    template <typename T>
    Value(const std::optional<T>& value) : Value(value ? Value{*value} : Value{}) {}

    bool is_null() const { return std::holds_alternative<std::monostate>(content_); }

    /// The plain text of any value, as the databases take it; null has none.
    std::string text() const&;
    /// As above, taking the text out of a value that is going away rather than copying it.
    std::string text() &&;
    /// The text that the value holds, without a copy; empty when it holds anything else.
    std::optional<std::string_view> held_text() const { return held<std::string, std::string_view>(); }
    std::optional<Decimal> number() const { return held<Decimal>(); }
    std::optional<DateTime> time() const { return held<DateTime>(); }

    friend bool operator==(const Value&, const Value&) = default;
    friend std::strong_ordering operator<=>(const Value&, const Value&) = default;

private:
    template <typename Held, typename Result = Held>
    std::optional<Result> held() const {
        const Held* value = std::get_if<Held>(&content_);
        return value ? std::optional<Result>{*value} : std::nullopt;
    }

    std::variant<std::monostate, std::string, Decimal, DateTime> content_;
};

}  // namespace buydesk
