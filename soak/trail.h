#pragma once

#include <string>
#include <vector>

#include "runtime/transaction.h"

namespace buydesk {

/// Reads the operation log against the documents and payments that it is about, and describes each
/// whose entries do not tell every committed action exactly once and in the order of the commits.
/// The trail is whole when there is none.
///
/// A document's entries must take it through its life one step at a time, to the status that it has,
/// and be as many as its revision counts; a deleted one's must end with its deletion. A payable's
/// entries must add up to its payments and never take away one that was not there.
///
/// As with the recount of the books, a status holds only where no source was reversed while others
/// referred to it: taking an arrival back writes its order's status without an entry.
std::vector<std::string> gaps_in_trail(Transaction& sqlca);

}  // namespace buydesk
