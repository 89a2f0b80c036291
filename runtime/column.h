#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/value.h"

namespace buydesk {

enum class ColumnType {
    text,
    integer,
    quantity,
    price,
    amount,   ///< wide enough for a quantity times a price
    percent,  ///< kept to ten decimals, shown with two
    date,     ///< shows the day, and keeps a time of day until another day is typed
    timestamp,
};

constexpr bool is_time(ColumnType type) { return type == ColumnType::date || type == ColumnType::timestamp; }
constexpr bool is_number(ColumnType type) { return type != ColumnType::text && !is_time(type); }

/// A stored code and the word that the user sees for it.
struct Choice {
    std::string code;
    std::string word;

    friend bool operator==(const Choice&, const Choice&) = default;
};

struct Column {
    std::string_view name;
    /// A column without a caption is not shown, searched or exported.
    std::string_view caption = {};
    ColumnType type = ColumnType::text;
    /// How many digits wide it is shown; a Chinese character counts as two.
    int width = 10;
    bool editable = false;
    /// Whether an update writes it to the data object's table.
    bool saved = true;
    /// Whether the total row sums it.
    bool totalled = false;
    /// The longest text that may be typed, in characters.
    std::size_t max_length = 100;
    /// The SQL expression that retrieves it, where that is not its name.
    std::string source = {};
    /// For a computed column, the two columns whose product it is.
    std::vector<std::string_view> factors = {};
    /// The codes that it may hold: a fixed list, or a query for code and word.
    std::vector<Choice> choices = {};
    std::string_view choices_query = {};
    /// A query for codes and words that help to type it. Unlike a choice, it goes on showing its code.
    std::string_view suggestions_query = {};
    /// What the column's button and a double click on it offer, where they do anything.
    std::string_view button_caption = {};
    std::string_view double_click_caption = {};

    bool is_shown() const { return !caption.empty(); }
    std::string_view sql() const { return source.empty() ? name : source; }

    /// The value as the user reads it: words for codes, grouped digits for money and quantities.
    std::string display_text(const Value& value) const;
    /// The value as an editor starts with it; `parse` reads it back.
    std::string edit_text(const Value& value) const;
    /// What the user means by `typed`; nothing typed is null. Throws `Refusal` if it is no such value.
    Value parse(std::string_view typed) const;
};

/// Throws `Refusal` unless `number` is within what could be typed into a column of `type`.
void require_typable(const Decimal& number, ColumnType type);

/// `number` with a comma between thousands.
std::string grouped(const Decimal& number, int min_decimals);

}  // namespace buydesk
