/*
 * Packs the fields of a row into one string and reads them back from the front. Since each field
 * starts with its coded length, reaching one means walking over those before it. The views handed
 * out point into that string, so they hold only until the record is changed or destroyed.
 */
#include "runtime/record.h"

#include "runtime/connection.h"
#include "runtime/text.h"

namespace buydesk {
namespace {

constexpr unsigned more_follows = 0x80;
constexpr unsigned bits_per_byte = 7;

inline std::size_t take_length(std::string_view& bytes) {
    std::size_t length = 0;
    // The lowest seven bits come first: a text of 300 bytes has the length 301, stored as the
    // bytes 173 and 2 and read as 45 + 2 * 128.
    for (unsigned shift = 0;; shift += bits_per_byte) {
        const auto byte = static_cast<unsigned char>(bytes.front());
        bytes.remove_prefix(1);
        length |= std::size_t{byte % more_follows} << shift;
        if (byte < more_follows) return length;
    }
}

inline std::optional<std::string_view> take_field(std::string_view& bytes) {
    const std::size_t length = take_length(bytes);
    // Length 1 is the empty text, which so stays apart from null.
    if (length == 0) return std::nullopt;
    const std::string_view text = bytes.substr(0, length - 1);
    bytes.remove_prefix(text.size());
    return text;
}

template <typename T>
std::optional<T> parsed(std::optional<std::string_view> field) {
    if (!field) return std::nullopt;
    const auto value = T::parse(*field);
    if (!value) throw DatabaseError(DatabaseError::Kind::other, concat("无法识别的数据 ", *field));
    return value;
}

}  // namespace

void Record::append(std::optional<std::string_view> field) {
    std::size_t length = field ? field->size() + 1 : 0;
    for (; length >= more_follows; length >>= bits_per_byte) {
        bytes_.push_back(static_cast<char>(length | more_follows));
    }
    bytes_.push_back(static_cast<char>(length));
    if (field) bytes_.append(*field);
}

std::size_t Record::size() const {
    std::size_t count = 0;
    for (std::string_view rest = bytes_; !rest.empty(); ++count) take_field(rest);
    return count;
}

std::optional<std::string_view> Record::field(std::size_t index) const {
    Reader fields{*this};
    for (; index > 0; --index) fields.next();
    return fields.next();
}

std::optional<Decimal> Record::number_in(std::optional<std::string_view> field) {
    return parsed<Decimal>(field);
}

std::optional<DateTime> Record::time_in(std::optional<std::string_view> field) {
    return parsed<DateTime>(field);
}

std::optional<std::string_view> Record::Reader::next() {
    // `take_length` reads a first byte without checking for one, so an empty rest must stop here.
    if (rest_.empty()) return std::nullopt;
    return take_field(rest_);
}

}  // namespace buydesk
