#pragma once

#include "framework/picker_window.h"

namespace buydesk {

/// `w_iorder_select`: the open orders of the vendor in `stringparm`, for a receipt to take over.
PickerSetup order_picker(const st_parms& parms);

}  // namespace buydesk
