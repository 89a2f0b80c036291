#pragma once

#include <sqlite3.h>

#include <optional>
#include <string_view>

namespace buydesk {

/// Gives SQLite the functions that `Connection` promises and PostgreSQL has built in.
/// The schema uses none of them, so any tool can still read the file.
void add_sql_functions(sqlite3* handle);

/// Empty for null. Good until the statement moves on.
inline std::optional<std::string_view> text_of(sqlite3_value* value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    if (!text) return std::nullopt;
    return std::string_view{text, static_cast<std::size_t>(sqlite3_value_bytes(value))};
}

}  // namespace buydesk
