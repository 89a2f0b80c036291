/*
 * Runs a private PostgreSQL server through the shell functions of common.sh, with its data, log
 * and socket in one scratch folder. The folder is a member, so it exists before the constructor
 * starts the server and is removed only after the destructor has stopped it.
 */
#include "tests/support/own_server.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "runtime/text.h"

namespace buydesk::test {

void OwnServer::start() const { run("start_server \"$1\" -c fsync=off"); }

void OwnServer::stop() const { run("stop_server \"$1\""); }

void OwnServer::crash() const { run("as_server_owner pg_ctl stop -s -m immediate -D \"$1/data\""); }

// PostgreSQL applies the first line that matches, so admin's has to come before the one for all.
void OwnServer::require_passwords() const { admit("local all admin trust\nlocal all all scram-sha-256\n"); }

void OwnServer::admit(std::string_view rules) const {
    // This replaces all earlier rules. The temporary stream closes at the end of the statement, so
    // the file is complete before the restart.
    std::ofstream{folder_.path() / "data/pg_hba.conf"} << rules;
    stop();
    start();
}

std::string OwnServer::log() const {
    std::ifstream file{folder_.path() / "log"};
    return {std::istreambuf_iterator<char>{file}, {}};
}

std::string OwnServer::location(std::string_view login, std::string_view database) const {
    return concat("postgresql://", login, "@/", database, "?host=", folder_.path().native());
}

// The script becomes $0 and the folder $1. The command stands inside single quotes, so it cannot
// contain any itself.
void OwnServer::run(std::string_view command) const {
    const std::string line = concat("bash -c 'source \"$0\"; ", command, "' '" SCRIPTS_FOLDER "/common.sh' '",
                                    folder_.path().native(), "'");
    EXPECT_EQ(std::system(line.c_str()), 0) << line;
}

}  // namespace buydesk::test
