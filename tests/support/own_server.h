#pragma once

#include <string>

#include "tests/support/scratch_database.h"

namespace buydesk::test {

/// A PostgreSQL server that one test alone uses, and so may stop and crash.
class OwnServer {
public:
    OwnServer() { start(); }
    ~OwnServer() { stop(); }
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;

    void start() const;
    void stop() const;
    /// Without a word to its clients, and with a recovery at the next start.
    void crash() const;
    /// Restarts the server so that every login but admin gives its password, as on an office's server.
    void require_passwords() const;
    /// Restarts the server with these lines of its pg_hba.conf: who may connect to what, and how.
    void admit(std::string_view rules) const;
    /// All that the server has written to its log since it was made.
    std::string log() const;
    /// Where `login` reaches `database`.
    std::string location(std::string_view login = "admin", std::string_view database = "postgres") const;

private:
    void run(std::string_view command) const;

    ScratchFolder folder_;
};

}  // namespace buydesk::test
