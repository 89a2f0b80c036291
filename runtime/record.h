#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/value.h"

namespace buydesk {

/// One row as a database delivers it: a text or null for each field, counted from 0.
/// The fields are packed into one allocation, so that a million rows stay small.
class Record {
public:
    void clear() { bytes_.clear(); }
    void append(std::optional<std::string_view> field);

    std::size_t size() const;
    /// Null for a field beyond the last.
    std::optional<std::string_view> field(std::size_t index) const;

    /// The field's text; null has none.
    std::string text(std::size_t index) const { return std::string{field(index).value_or("")}; }
    /// The field as a text value, keeping null apart from "".
    Value text_value(std::size_t index) const { return field(index); }
    /// These two throw `DatabaseError` when the field holds something else.
    std::optional<Decimal> number(std::size_t index) const { return number_in(field(index)); }
    std::optional<DateTime> time(std::size_t index) const { return time_in(field(index)); }
    static std::optional<Decimal> number_in(std::optional<std::string_view> field);
    static std::optional<DateTime> time_in(std::optional<std::string_view> field);

    /// Gives the fields one after another, which for a whole row costs less than asking for each by its
    /// index.
    class Reader {
    public:
        explicit Reader(const Record& record) : rest_(record.bytes_) {}
        /// Null also beyond the last field.
        std::optional<std::string_view> next();

    private:
        std::string_view rest_;
    };

private:
    std::string bytes_;  // for each field its length plus one (0 for null), seven bits a byte, then its text
};

}  // namespace buydesk
