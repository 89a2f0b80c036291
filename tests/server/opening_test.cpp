// What opening the books asks of the server, as its log tells it.

#include <gmock/gmock.h>

#include <regex>

#include "runtime/text.h"
#include "storage/database.h"
#include "storage/engine.h"
#include "tests/support/own_server.h"

namespace buydesk::test {
namespace {

using testing::Each;
using testing::IsEmpty;
using testing::Not;

/// A server whose log has every statement of `boss`, who owns the books, and of `wang`, who may only read
/// and write them.
class LoggedOpening : public testing::Test {
protected:
    LoggedOpening() {
        Transaction superuser{open_postgresql(server.location(), {})};
        for (const std::string_view role : {"boss", "wang"}) {
            superuser.select(concat("CREATE ROLE ", role, " LOGIN"));
            superuser.select(concat("ALTER ROLE ", role, " SET log_statement = 'all'"));
        }
        superuser.select("CREATE DATABASE books OWNER boss");
        Transaction owner{open_database(server.location("boss", "books")).connection};
        write(owner, {"GRANT SELECT ON ALL TABLES IN SCHEMA public TO wang"});
    }

    void make_them_earlier_books() {
        Transaction owner{open_database(server.location("boss", "books")).connection};
        drop_indexes_added_since(owner);
    }

    /// The statements, and the errors, that the server logs while `login` opens the books.
    std::vector<std::string> logged_while_opening(std::string_view login) {
        const std::size_t before = server.log().size();
        open_database(server.location(login, "books"));
        const std::string log = server.log().substr(before);
        // "… LOG:  statement: SELECT …", "… LOG:  execute s2: SELECT …", "… ERROR:  must be owner …"
        const std::regex entry{R"((?:LOG:  (?:statement|execute [^:]+): |(ERROR|FATAL):  )(.*))"};
        std::vector<std::string> entries;
        for (std::sregex_iterator at{log.begin(), log.end(), entry}, end; at != end; ++at)
            entries.push_back((*at)[1].matched ? concat((*at)[1].str(), ": ", (*at)[2].str())
                                               : (*at)[2].str());
        return entries;
    }

    const OwnServer server;
};

/// A session's own settings, which every connection makes, and reads.
const auto reads =
    testing::AnyOf(testing::StartsWith("SELECT "), testing::StartsWith("SET DateStyle = ISO;"));

TEST_F(LoggedOpening, CurrentBooksAreOpenedWithReadsAlone) {
    for (const std::string_view login : {"boss", "wang"}) {
        SCOPED_TRACE(login);
        const std::vector<std::string> logged = logged_while_opening(login);
        EXPECT_THAT(logged, Not(IsEmpty()));
        EXPECT_THAT(logged, Each(reads));
    }
}

TEST_F(LoggedOpening, AClerkOpensEarlierBooksWithReadsAloneAndTheirOwnerIndexesThemBesideTheWriters) {
    make_them_earlier_books();
    EXPECT_THAT(logged_while_opening("wang"), Each(reads));

    const std::vector<std::string> by_owner = logged_while_opening("boss");
    EXPECT_THAT(by_owner, Each(Not(testing::StartsWith("ERROR"))));
    EXPECT_THAT(by_owner, testing::Contains(testing::StartsWith("CREATE INDEX CONCURRENTLY")).Times(2));
    EXPECT_THAT(by_owner, Each(Not(testing::HasSubstr("advisory"))));
}

}  // namespace
}  // namespace buydesk::test
