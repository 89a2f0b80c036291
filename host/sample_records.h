#pragma once

#include "runtime/transaction.h"

namespace buydesk {

/// Writes what the sample company has besides its purchases: master data, users and sales.
void write_sample_records(Transaction& sqlca);

}  // namespace buydesk
