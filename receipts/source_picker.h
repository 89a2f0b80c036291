#pragma once

#include "framework/picker_window.h"

namespace buydesk {

/// `w_import_select`: receipts for a return, and receipts or returns for an invoice.
/// `stringarr` holds the vendor and one of the words in `source_mode`.
PickerSetup source_picker(const st_parms& parms);

}  // namespace buydesk
