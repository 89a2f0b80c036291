#pragma once

#include "framework/document_type.h"
#include "runtime/grid.h"
#include "runtime/printable.h"

namespace buydesk {

/// The document in the current row of `header`, with its `lines`, as it goes on paper.
/// The vendor may get to see it, so it holds nothing of costs or of what has been posted.
PrintedForm printed_document(const DocumentType& type, Grid& header, Grid& lines);

}  // namespace buydesk
