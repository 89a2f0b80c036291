#pragma once

#include <string>
#include <vector>

#include "runtime/transaction.h"

namespace buydesk {

/// Recomputes every posting from the documents and payments alone, with none of the code that posts,
/// and describes each figure that is stored otherwise. The books balance when there is none.
///
/// It holds for books that only purchasing writes, and in which a document was not changed or completed
/// by hand while others referred to it. An audited document's line whose source is not an audited line
/// is described too: taking a source back under later documents leaves the counts on it without cause.
std::vector<std::string> imbalances(Transaction& sqlca);

}  // namespace buydesk
