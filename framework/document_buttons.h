#pragma once

// Buttons that hand the document to another window and end at once.

#include "framework/document.h"

namespace buydesk {

Button& add_print_button(Document& document);

struct PayButton {
    std::string_view tooltip;
    std::string_view picture;
    /// The module whose "input" right it asks.
    std::string_view module;
    std::string_view payable_type;
    /// Empty where a red-reversed document may show its payments.
    std::string_view red_reversed_refusal = {};
};

Button& add_pay_button(Document& document, const PayButton& button);

/// The header's vendor, without which no picker of source documents opens.
std::string vendor_for_picker(Document& document);

/// A button that opens the picker of receipts and returns in `mode`.
Button& add_source_button(Document& document, std::string_view name, ButtonFace face, std::string_view mode);

/// Retrieves a hidden grid for the document and lends it, ending its loan for any former document.
GridLoan lend_for_document(Document& document, Grid& grid);

}  // namespace buydesk
