#pragma once

// Ids and batch numbers come from counters in the database, so no two workstations get the same one.
// A counter that stands behind what is stored, as after an import of old books, skips ahead.

#include <string>
#include <vector>

#include "runtime/transaction.h"

namespace buydesk {

/// The prefix and eight digits. Outside a unit of work it is drawn in one of its own.
std::string draw_id(Transaction& sqlca, std::string_view prefix);

/// Twelve digits each, drawn inside the open unit of work.
std::vector<std::string> draw_batch_numbers(Transaction& sqlca, std::size_t count);

}  // namespace buydesk
