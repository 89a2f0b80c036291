#pragma once

#include "runtime/transaction.h"

namespace buydesk {

/// The sample's user with few rights, whom it has besides the administrator.
inline constexpr std::string_view sample_clerk = "clerk";

/// Writes what the sample company has besides its purchases: master data, users and sales.
void write_sample_records(Transaction& sqlca);

}  // namespace buydesk
