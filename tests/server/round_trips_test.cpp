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

TEST_F(RoundTrips, AWriteOfRowsSendsItsDeletesUpdatesAndInsertsInOneAndStillFindsEachRow) {
    change({"INSERT INTO Tdepot VALUES ('D3', '三仓')"});
    const bench::Wiretap wiretap{location()};
    Transaction sqlca{open_database(wiretap.address()).connection};
    const auto depots = [&](std::initializer_list<std::string_view> ids) {
        std::vector<Arguments> keys;
        for (const std::string_view id : ids) keys.push_back({id});
        return RowSet::read_each(sqlca,
                                 {.name = "depots",
                                  .columns = {{.name = col::depot_id}, {.name = col::name}},
                                  .from = "Tdepot",
                                  .where = "depot_id = ?",
                                  .table = "Tdepot",
                                  .key = {col::depot_id}},
                                 keys);
    };
    RowSet rows = depots({"D2", "D3"});
    rows.row(1).set(col::name, "二号仓");
    rows.remove(2);
    const Row added = rows.append();
    added.set(col::depot_id, "D4");
    added.set(col::name, "四仓");
    {
        UnitOfWork work{sqlca};
        const int before = wiretap.round_trips();
        rows.update(sqlca);
        EXPECT_EQ(wiretap.round_trips() - before, 1);
        work.commit();
    }
    EXPECT_EQ(books("SELECT * FROM Tdepot ORDER BY depot_id"), "D1|总仓; D2|二号仓; D4|四仓");

    RowSet stale = depots({"D2", "D4"});
    change({"DELETE FROM Tdepot WHERE depot_id = 'D4'"});
    stale.row(1).set(col::name, "仓二");
    stale.row(2).set(col::name, "仓四");
    UnitOfWork work{sqlca};
    EXPECT_THROW(stale.update(sqlca), DatabaseError);
}

}  // namespace
}  // namespace buydesk::test
