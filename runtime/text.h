#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace buydesk {

/// Its arguments, each some kind of text, run together.
template <typename... Texts>
std::string concat(const Texts&... texts) {
    std::string result;
    (result.append(texts), ...);
    return result;
}

/// The texts of `range` with `separator` between them.
template <typename Range>
std::string join(const Range& range, std::string_view separator) {
    std::string result;
    std::string_view before;
    for (const auto& text : range) {
        result.append(before).append(text);
        before = separator;
    }
    return result;
}

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

/// A number that is not negative, with leading zeros up to `width`.
std::string zero_padded(std::int64_t number, std::size_t width);

/// `text` without leading and trailing blanks.
std::string_view trimmed(std::string_view text);

/// Folds Latin letters only, as both engines do.
std::string in_lower_case(std::string_view text);

/// The number of characters in `text`; empty unless it is valid UTF-8 without control characters.
std::optional<std::size_t> printable_length(std::string_view text);

}  // namespace buydesk
