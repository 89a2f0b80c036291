/*
 * Builds SQL conditions whose values travel as arguments beside the text. Callers with a `Column`
 * use `contains`, `equals`, `at_least` and `at_most`; `parse_condition` instead reads a small
 * textual filter language and yields the same `Condition` type. `both` joins conditions from
 * either route. Question marks and arguments have to stay in the same order, which is why the two
 * are always extended together.
 */
#include "runtime/condition.h"

#include <algorithm>
#include <cctype>

#include "runtime/refusal.h"
#include "runtime/text.h"

namespace buydesk {
namespace {

// The column stays bare in both day bounds, so that its index serves.
Condition from_day(std::string_view sql, DateTime day) { return {concat(sql, " >= ?"), {day.date()}}; }
// The bound is the start of the next day, exclusive, so that times within the last day count:
// through 2026-03-01 becomes `< 2026-03-02`.
Condition through_day(std::string_view sql, DateTime day) {
    return {concat(sql, " < ?"), {day.date().plus_days(1)}};
}

Condition compared(const Column& column, std::string_view relation, const Value& value) {
    // Numbers are compared through the sign of `numeric_cmp`, so ">=" on `qty` reads
    // `numeric_cmp(qty, ?) >= 0`.
    if (is_number(column.type))
        return {concat("numeric_cmp(", column.sql(), ", ?) ", relation, " 0"), {value}};
    return {concat(column.sql(), " ", relation, " ?"), {value}};
}

// Recursive descent over tests joined by "and". A test is a day bound, a parenthesised list of
// alternatives for one column, or a column equal to a quoted literal. The methods consume `rest_`
// from the front, so their call order is the grammar. Text and column names are views and have to
// outlive the parser.
class ConditionParser {
public:
    ConditionParser(std::string_view text, std::span<const std::string> columns)
        : rest_(text), columns_(columns) {}

    Condition parse() {
        Condition all;
        do {
            all = both(std::move(all), test());
        } while (take("and "));
        // Text left over after the last test refuses the whole filter instead of being ignored.
        require(trimmed(rest_).empty());
        return all;
    }

private:
    Condition test() {
        if (take("convert(varchar(8),")) return day_bound();
        if (take("(")) return alternatives();
        const std::string_view name = column();
        require(take("="));
        return {concat(name, " = ?"), {literal()}};
    }

    // Reads the rest of a test such as `convert(varchar(8),d,112)<='20260301'` and turns it into
    // `d < ?` with 2026-03-02.
    Condition day_bound() {
        const std::string_view name = column();
        require(take(",112)"));
        const bool is_lower = take(">=");
        require(is_lower || take("<="));
        const std::string digits = literal();
        require(digits.size() == 8);
        const auto day =
            DateTime::parse(concat(digits.substr(0, 4), "-", digits.substr(4, 2), "-", digits.substr(6)));
        if (!day) refuse();
        return is_lower ? from_day(name, *day) : through_day(name, *day);
    }

    /// A list rather than a chain of ORs, which an engine nests too deep for thousands of values.
    Condition alternatives() {
        const std::string_view name = column();
        Arguments values;
        for (bool more = true; more;) {
            require(take("="));
            values.emplace_back(literal());
            more = take("or ");
            // Each further alternative has to name the same column, since one IN list can stand
            // for one column only.
            require(more ? column() == name : take(")"));
        }
        // The marks are counted before `values` is moved from; braces guarantee that left-to-right
        // order.
        return {concat(name, " IN (", marks(values.size()), ")"), std::move(values)};
    }

    std::string_view column() {
        rest_ = trimmed(rest_);
        // The name is cut at a blank, "=" or "," and compared whole, so a listed name does not
        // match as the prefix of a longer one. The returned view comes from the list, not from the
        // parsed text.
        const auto found = std::ranges::find(columns_, rest_.substr(0, rest_.find_first_of(" =,")));
        require(found != columns_.end());
        rest_.remove_prefix(found->size());
        return *found;
    }

    std::string literal() {
        require(take("'"));
        std::string text;
        for (;;) {
            const std::size_t quote = rest_.find('\'');
            require(quote != std::string_view::npos);
            text += rest_.substr(0, quote);
            rest_.remove_prefix(quote + 1);
            // A doubled quote stands for one quote and the literal goes on: 'O''Brien' gives
            // O'Brien. A single quote ends it.
            if (!rest_.starts_with('\'')) return text;
            text += '\'';
            rest_.remove_prefix(1);
        }
    }

    /// Passes over blanks and then over `token`, in either case, if it comes next.
    bool take(std::string_view token) {
        rest_ = trimmed(rest_);
        const auto lower = [](unsigned char c) { return std::tolower(c); };
        // On a mismatch nothing but blanks has been consumed, so the caller can try another token.
        if (!std::ranges::equal(rest_.substr(0, token.size()), token, {}, lower, lower)) return false;
        rest_.remove_prefix(token.size());
        return true;
    }

    [[noreturn]] static void refuse() { throw Refusal("查询条件无效！"); }
    static void require(bool holds) {
        if (!holds) refuse();
    }

    std::string_view rest_;
    std::span<const std::string> columns_;
};

}  // namespace

// An empty side adds neither parentheses nor arguments, so a chain may start from an empty
// condition. Otherwise both sides are parenthesised, which keeps an OR inside one of them from
// binding to the other.
Condition both(Condition first, const Condition& second) {
    if (second.sql.empty()) return first;
    first.sql = first.sql.empty() ? second.sql : concat("(", first.sql, ") AND (", second.sql, ")");
    first.arguments.insert(first.arguments.end(), second.arguments.begin(), second.arguments.end());
    return first;
}

// Both sides are lowered, the column in SQL and the text here. With `strpos`, "%" and "_" in the
// text are ordinary characters.
Condition contains(const Column& column, const Value& text) {
    return {concat("strpos(lower(", column.sql(), "), ?) > 0"), {in_lower_case(text.text())}};
}

Condition equals(const Column& column, const Value& value) {
    // A time column matches the whole day of the value, not the exact instant.
    if (is_time(column.type)) return both(at_least(column, value), at_most(column, value));
    return compared(column, "=", value);
}

Condition at_least(const Column& column, const Value& bound) {
    const auto day = bound.time();
    return day ? from_day(column.sql(), *day) : compared(column, ">=", bound);
}

Condition at_most(const Column& column, const Value& bound) {
    const auto day = bound.time();
    return day ? through_day(column.sql(), *day) : compared(column, "<=", bound);
}

// The inverse of the parser's `literal`: quotes inside the text are doubled.
std::string as_literal(std::string_view text) {
    std::string literal = "'";
    for (const char c : text) literal.append(c == '\'' ? 2 : 1, c);
    return literal + '\'';
}

Condition parse_condition(std::string_view text, std::span<const std::string> columns) {
    // A blank filter gives the empty condition, which `both` passes over.
    if (trimmed(text).empty()) return {};
    return ConditionParser{text, columns}.parse();
}

}  // namespace buydesk
