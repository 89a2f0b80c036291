#pragma once

#include <vector>

#include "framework/document_type.h"
#include "runtime/column.h"

namespace buydesk {

/// All columns of a type's header table and of its line table, in the order of the screen.
std::vector<Column> header_columns(const DocumentType& type);
std::vector<Column> line_columns(const DocumentType& type);

}  // namespace buydesk
