/*
 * Converts between stored values and the text a user sees or types. `parse` first checks the raw
 * text for characters, length and fixed choices, then converts it by column type; numbers and
 * dates pass through `in_ascii` on the way. `edit_text` gives the form that `parse` accepts, while
 * `display_text` may round, group or replace a code by its word. Bad input ends in a `Refusal`
 * whose message is meant for the user.
 */
#include "runtime/column.h"

#include <algorithm>
#include <array>

#include "runtime/refusal.h"
#include "runtime/text.h"

namespace buydesk {
namespace {

constexpr int money_decimals = 2;
constexpr int percent_decimals = 2;

/// The limits keep a quantity times a price, summed over any document, inside a `Decimal`.
struct Limits {
    Decimal below;
    int decimals;
};

Limits limits_of(ColumnType type) {
    constexpr Decimal ten_digits = 10'000'000'000;
    switch (type) {
        case ColumnType::integer: return {1'000'000, 0};
        // A quantity and a price are each below 10^10 with up to 6 decimals, so their product is
        // below 10^20 with up to 12.
        case ColumnType::amount: return {ten_digits * ten_digits, 12};
        case ColumnType::percent: return {1'000'000, 10};
        default: return {ten_digits, 6};
    }
}

/// An input method left in Chinese mode gives full-width digits and "。" for the point.
std::string in_ascii(std::string_view typed) {
    // The two lists match by position, so an entry added to one needs its partner in the other.
    // Both full-width points become ".", and "１２。５" turns into "12.5".
    constexpr std::array<std::string_view, 15> wide{"０", "１", "２", "３", "４", "５", "６", "７",
                                                    "８", "９", "。", "．", "－", "／", "　"};
    constexpr std::string_view narrow = "0123456789..-/ ";
    std::string text;
    while (!typed.empty()) {
        const auto* found = std::ranges::find_if(wide, [typed](auto c) { return typed.starts_with(c); });
        const bool is_wide = found != wide.end();
        text += is_wide ? narrow[static_cast<std::size_t>(found - wide.begin())] : typed.front();
        // A wide character takes several bytes and is removed whole. Other bytes are copied one at
        // a time, which leaves other characters intact.
        typed.remove_prefix(is_wide ? found->size() : 1);
    }
    return std::string{trimmed(text)};
}

Decimal parse_number(std::string_view typed, ColumnType type) {
    // Exponents and thousands separators are refused here, whatever `Decimal::parse` would accept:
    // "1e5" and "1,000" are no numbers.
    const bool plain = typed.find_first_not_of("+-.0123456789") == std::string_view::npos;
    const auto number = plain ? Decimal::parse(typed) : std::nullopt;
    if (!number) throw Refusal("请输入有效的数字！");
    require_typable(*number, type);
    return *number;
}

/// Turns "20260301", "2026/3/1" and "2026.3.1" into "2026-03-01".
std::string as_iso_date(std::string_view typed) {
    // The digit test matters because "2026-3-1" is also eight characters long.
    if (typed.size() == 8 && std::ranges::all_of(typed, is_digit)) {
        return concat(typed.substr(0, 4), "-", typed.substr(4, 2), "-", typed.substr(6));
    }
    std::string text{typed};
    std::ranges::replace(text, '/', '-');
    std::ranges::replace(text, '.', '-');
    // "2026-3-1" has its second dash at index 6 and becomes "2026-03-1"; now nine characters long,
    // it gets a zero before the day as well.
    if (text.size() > 6 && text[6] == '-') text.insert(5, 1, '0');
    if (text.size() == 9) text.insert(8, 1, '0');
    return text;
}

DateTime parse_date(std::string_view typed) {
    using std::chrono::year;
    const auto time = DateTime::parse(as_iso_date(typed));
    if (!time || time->calendar_date().year() < year{1900} || time->calendar_date().year() > year{2999}) {
        throw Refusal("请输入有效的日期，例如 2026-03-01！");
    }
    return *time;
}

}  // namespace

std::string Column::display_text(const Value& value) const {
    if (const auto number = value.number()) {
        // Rounding is for display alone; `edit_text` keeps the stored decimals, so opening an
        // editor does not shorten the value.
        if (type == ColumnType::percent) return rounded(*number, percent_decimals).to_string();
        if (type == ColumnType::price || type == ColumnType::amount) return grouped(*number, money_decimals);
        if (type == ColumnType::quantity) return grouped(*number, 0);
    }
    std::string text = edit_text(value);
    const auto choice = std::ranges::find(choices, text, &Choice::code);
    return choice == choices.end() ? text : choice->word;
}

std::string Column::edit_text(const Value& value) const {
    const auto time = value.time();
    return time && type == ColumnType::date ? time->date().to_string() : value.text();
}

Value Column::parse(std::string_view typed) const {
    const auto length = printable_length(typed);
    if (!length) throw Refusal("输入的内容含有无效字符！");
    if (*length > max_length) throw Refusal(concat("最多只能输入", std::to_string(max_length), "个字符！"));
    // A list backed by a query is not enforced here, and empty input passes as null.
    const bool has_fixed_choices = !choices.empty() && choices_query.empty();
    if (has_fixed_choices && !typed.empty() && std::ranges::count(choices, typed, &Choice::code) == 0)
        throw Refusal("请从列表中选择！");
    if (type == ColumnType::text) return typed.empty() ? Value{} : Value{typed};

    const std::string text = in_ascii(typed);
    if (text.empty()) return {};
    return is_time(type) ? Value{parse_date(text)} : Value{parse_number(text, type)};
}

void require_typable(const Decimal& number, ColumnType type) {
    const Limits limits = limits_of(type);
    if (abs(number) >= limits.below) throw Refusal("输入的数值过大！");
    if (number.decimals() <= limits.decimals) return;
    if (limits.decimals == 0) throw Refusal("请输入整数！");
    throw Refusal(concat("最多只能输入", std::to_string(limits.decimals), "位小数！"));
}

std::string grouped(const Decimal& number, int min_decimals) {
    std::string text = number.to_string(min_decimals);
    const std::size_t first_digit = number.is_negative() ? 1 : 0;
    // Works from the point, or the end of a whole number, to the left, so inserted commas do not
    // shift the places still to come. "-1234567.50" becomes "-1234,567.50" and then
    // "-1,234,567.50". The sign is not counted as a digit, so "-123" gets no comma.
    for (std::size_t end = std::min(text.find('.'), text.size()); end > first_digit + 3;) {
        end -= 3;
        text.insert(end, 1, ',');
    }
    return text;
}

}  // namespace buydesk
