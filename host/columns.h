#pragma once

// A short way to write the columns of data objects.

#include "runtime/column.h"

namespace buydesk {

inline Column hidden(std::string_view name, ColumnType type = ColumnType::text) {
    return {.name = name, .type = type};
}

inline Column shown(std::string_view name, std::string_view caption, ColumnType type, int width) {
    return {.name = name, .caption = caption, .type = type, .width = width};
}

inline Column editable(Column column) {
    column.editable = true;
    return column;
}

inline Column totalled(Column column) {
    column.totalled = true;
    return column;
}

/// Retrieved by an SQL expression, and so never saved.
inline Column derived(Column column, std::string source) {
    column.source = std::move(source);
    column.saved = false;
    return column;
}

inline Column with_choices(Column column, std::vector<Choice> choices) {
    column.choices = std::move(choices);
    return column;
}

inline Column yes_or_no(std::string_view name, std::string_view caption) {
    return with_choices(shown(name, caption, ColumnType::text, 8), {{"y", "是"}, {"n", "否"}});
}

/// A depot's id, shown as its name.
inline Column depot_column(std::string_view caption = "仓库") {
    Column column = shown("depot_id", caption, ColumnType::text, 12);
    column.choices_query = "SELECT depot_id, name FROM Tdepot ORDER BY depot_id";
    return column;
}

}  // namespace buydesk
