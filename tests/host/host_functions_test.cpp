/*
 * Checks the numbering, text, help and sign-in functions a workstation offers, against real books
 * rather than stubs. The tests put rows straight into the tables, call the host and compare what
 * comes back. Number tests use two seats on one database, since a number given to one seat must
 * not reach the other even before it is stored.
 */
#include "tests/support/office.h"

namespace buydesk::test {
namespace {

using HostFunctions = Office;

TEST_F(HostFunctions, NumbersAreNeverStoredOrHeldElsewhere) {
    // The stored ids leave CG00000001 free, so the first seat gets it. The second seat can take
    // neither that one, now held, nor 2 to 4, already stored, and must land beyond CG00000004.
    change({"INSERT INTO Timport (import_id) VALUES ('CG00000002'), ('CG00000003'), ('CG00000004')",
            "INSERT INTO Tbatch_stock VALUES ('D2', '000000000002', 'B1', 1, 1, NULL, NULL, NULL)"});
    Seat other = another_seat();
    EXPECT_EQ(workstation.host().get_table_id("CG"), "CG00000001");
    EXPECT_GT(other.workstation.host().get_table_id("CG"), "CG00000004");

    const UnitOfWork work{workstation.sqlca()};
    // Comparing as text works because batch numbers are padded to one width.
    EXPECT_THAT(workstation.host().getbatchno(Texts{"B1", "B1"}), testing::Each(testing::Gt("000000000002")));
}

TEST_F(HostFunctions, AnInvoiceNumberIsRemovedWithoutCuttingItsNeighbours) {
    const Host& host = workstation.host();
    // The text holds 1234 at offsets 2 and 8, and the one at 8 goes: cut into fours it reads 0012,
    // 3400, 1234. In the next case the matches start at 1 and 6, neither a multiple of four, and
    // the first goes.
    EXPECT_EQ(host.gf_del_str("001234001234", "1234"), "00123400");
    EXPECT_EQ(host.gf_del_str("7123471234", "1234"), "771234");
    EXPECT_EQ(host.gf_del_str("1234", "99"), "1234");
    EXPECT_EQ(host.gf_del_str("1234", ""), "1234");
}

TEST_F(HostFunctions, TheHelpButtonOpensTheShippedPageOrTheOneInTheSettings) {
    const auto help = [&](const DocumentType& type) {
        // Cleared on each call, so the result holds the pages of this press alone.
        screen.opened_pages.clear();
        const Clerk clerk = Clerk::at(workstation, type);
        EXPECT_THAT(press(clerk, "cb_video"), testing::IsEmpty());
        press(clerk, "cb_exit", Answer::no);
        return screen.opened_pages;
    };
    const std::vector<std::filesystem::path> shipped = help(receipt_type);
    ASSERT_EQ(shipped.size(), 1U);
    EXPECT_TRUE(std::filesystem::is_regular_file(shipped.front())) << shipped.front();
    EXPECT_EQ(help(order_type), shipped);

    change({R"(UPDATE Tsetting SET videopath = '\server\help')"});
    EXPECT_THAT(help(receipt_type), testing::ElementsAre("//server/help/video/import.html"));
}

TEST_F(HostFunctions, OnlyUsersOfTheBooksSignInAndOnAServerOnlyAsThemselves) {
    const auto sign_in = [&](const std::optional<std::string>& userid) {
        return Workstation{open_database(location()), screen, userid}.host().gs_username();
    };
    EXPECT_EQ(sign_in({}), "管理员");
    EXPECT_THROW(another_seat("stranger"), CannotOpen);
    // On PostgreSQL a name that exists in the books is not enough to sign in with; elsewhere the
    // same call succeeds.
    if (on_postgresql()) {
        EXPECT_THROW(sign_in("clerk"), CannotOpen);
    } else {
        EXPECT_EQ(sign_in("clerk"), "小王");
    }
}

}  // namespace
}  // namespace buydesk::test
