/*
 * Small text helpers that work on bytes and ignore the locale; the UTF-8 check decodes each
 * character rather than only counting bytes.
 */
#include "runtime/text.h"

#include <array>
#include <bit>

namespace buydesk {

std::string zero_padded(std::int64_t number, std::size_t width) {
    std::string digits = std::to_string(number);
    // Pads only: 7 at width 3 becomes "007", while 1234 at width 3 stays whole.
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

// The result points into the caller's text, so it must not outlive it.
std::string_view trimmed(std::string_view text) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    return text;
}

std::string in_lower_case(std::string_view text) {
    std::string lower{text};
    for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return lower;
}

std::optional<std::size_t> printable_length(std::string_view text) {
    // The smallest printable code point that needs one, two, three and four bytes.
    constexpr std::array<char32_t, 5> smallest{0, 0x20, 0xA0, 0x800, 0x10000};

    std::size_t length = 0;
    for (; !text.empty(); ++length) {
        const auto lead = static_cast<unsigned char>(text.front());
        // Counts the leading one bits: 0 for ASCII, 1 for a stray continuation byte, otherwise the
        // length of the sequence. 0xE4 gives 3.
        const auto marks = static_cast<std::size_t>(std::countl_one(lead));
        const std::size_t bytes = marks == 0 ? 1 : marks;
        if (marks == 1 || bytes >= smallest.size() || bytes > text.size()) return std::nullopt;

        char32_t code = lead & (0x7FU >> marks);
        for (const char c : text.substr(1, bytes - 1)) {
            const auto next = static_cast<unsigned char>(c);
            if (std::countl_one(next) != 1) return std::nullopt;
            code = code << 6U | (next & 0x3FU);
        }
        const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        // The table turns down overlong forms as well as control characters: 0x85 takes two bytes
        // but lies below 0xA0.
        if (code < smallest[bytes] || code == 0x7F || code > 0x10FFFF || surrogate) return std::nullopt;
        text.remove_prefix(bytes);
    }
    return length;
}

}  // namespace buydesk
