#pragma once

// What invoices do to the receipts and returns that they cover. A return is invoiced in negative
// quantities and amounts; apart from that sign the two are treated alike.

#include "framework/document.h"
#include "framework/tally.h"

namespace buydesk {

/// Takes over what is not yet invoiced of the documents chosen in the picker.
void take_uninvoiced(Document& invoice, Picked picked);

/// Counts the invoice's quantities, amounts and number on its sources, or takes them off.
void count_invoiced(Document& invoice, Direction direction);

}  // namespace buydesk
