#pragma once

#include <string>

#include "framework/names.h"
#include "runtime/row_set.h"

namespace buydesk {

/// The texts of some cells as one key. No stored text holds the character between them.
inline std::string key_of(Row row, std::initializer_list<std::string_view> columns) {
    std::string key;
    for (const std::string_view column : columns) key.append(row.text(column)).push_back('\0');
    return key;
}

/// What names a line of a source document: that document's id in `id_column`, the product, and
/// where a product can stand on several lines, the batch.
inline std::string line_key(Row line, std::string_view id_column, bool by_batch) {
    return by_batch ? key_of(line, {id_column, col::product_id, col::batchno})
                    : key_of(line, {id_column, col::product_id});
}

}  // namespace buydesk
