#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/transaction.h"

namespace buydesk {

/// The module under which the special rights are stored.
inline constexpr std::string_view special_module = "special";

/// The module of depots, users and settings. Its rights are granted to nobody, so only administrators have
/// them.
inline constexpr std::string_view administration = "administration";

struct Right {
    std::string_view module;
    std::string_view action;
    /// As the user is told of it.
    std::string caption;
};

/// Every right that some window asks.
std::vector<Right> all_rights();

/// What one user may do. It reads the tables at every question, so a right taken away is gone at once;
/// whatever is not granted there is refused.
class Permissions {
public:
    Permissions(Transaction& sqlca, std::string userid) : sqlca_(sqlca), userid_(std::move(userid)) {}

    bool is_administrator() const;
    bool has_right(std::string_view module, std::string_view action) const;
    bool may_use_depot(std::string_view depot_id) const;

private:
    Transaction& sqlca_;
    std::string userid_;
};

}  // namespace buydesk
