#pragma once

#include <optional>
#include <string>

#include "host/application_host.h"
#include "runtime/runtime.h"
#include "storage/database.h"

namespace buydesk {

/// One user at one screen on the books, with every data object and window defined.
class Workstation {
public:
    /// On a server the user is the role that logged in. On a file it is `userid`, by default the
    /// administrator. Throws `CannotOpen` for someone who is not a user of these books.
    Workstation(Database database, Screen& screen, const std::optional<std::string>& userid = {});
    Workstation(const Workstation&) = delete;
    Workstation& operator=(const Workstation&) = delete;

    Transaction& sqlca() { return sqlca_; }
    Runtime& runtime() { return runtime_; }
    ApplicationHost& host() { return host_; }

private:
    bool may_open(std::string_view window);

    Transaction sqlca_;
    Runtime runtime_;
    ApplicationHost host_;
};

}  // namespace buydesk
