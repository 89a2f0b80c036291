// How often the windows wait for the server.

#include "bench/wiretap.h"
#include "tests/support/office.h"

namespace buydesk::test {
namespace {

using RoundTrips = Office;

TEST_F(RoundTrips, TypingAProductReadsItWithItsAgreedAndLastPriceInOne) {
    audit(receipt_type, {{"P1", "1", "9.5"}});
    change({"INSERT INTO Tvendorprice VALUES ('V1', 'P2', 2.5, '对方代码')",
            "UPDATE Tsetting SET saleprice = '1'"});
    const bench::Wiretap wiretap{location()};
    Seat typing{open_database(wiretap.address())};
    for (const DocumentType* type : {&order_type, &receipt_type, &invoice_type}) {
        // The first line pays for the window being new.
        const Clerk clerk = typing.enter(*type, {{"P2"}});
        for (const auto& [product, price] : {std::pair{"P1", "9.5"}, {"P2", "2.5"}, {"P9", ""}}) {
            clerk.lines().insert_row();
            const int before = wiretap.round_trips();
            clerk.type(2, col::product_id, product);
            EXPECT_EQ(wiretap.round_trips() - before, 1) << type->word << ' ' << product;
            EXPECT_EQ(clerk.lines().row(2).text(col::price), price) << type->word << ' ' << product;
            clerk.lines().delete_row();
        }
        typing.press(clerk, "cb_exit", Answer::no);
    }
}

}  // namespace
}  // namespace buydesk::test
