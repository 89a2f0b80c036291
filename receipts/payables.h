#pragma once

#include "framework/document.h"

namespace buydesk {

/// How a type of document stands in the payables.
struct PayableKind {
    /// Its `orgbill_type`.
    std::string_view code;
    /// -1 where the document lowers what is owed.
    int sign;
    std::string_view settled_refusal;
};

/// Writes the document's one payable.
Posting of_update_pay(Document& document, const PayableKind& kind);

/// Removes it again, unless anything has been paid or discounted on it.
Posting of_delete_pay(Document& document, const PayableKind& kind);

}  // namespace buydesk
