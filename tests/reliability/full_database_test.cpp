#include "tests/support/trade.h"

namespace buydesk::test {
namespace {

/// The engine itself runs out of room, for a seat that has not yet touched the payables.
class FullDatabase : public Trade {
protected:
    void take_room_away() {
        if (!on_postgresql()) return tell_engine("PRAGMA max_page_count = 1");
        // The empty table's file gives way to a device without space. A server that tried to
        // flush that would stop, and other tests with it.
        ASSERT_EQ(books("SHOW fsync"), "off");
        tell_engine(concat("COPY (SELECT 1 WHERE false) TO PROGRAM 'ln -sf /dev/full ",
                           books("SELECT pg_relation_filepath('Tpay_account')"), "'"));
    }

    void make_room() {
        tell_engine(on_postgresql() ? "TRUNCATE Tpay_account CASCADE" : "PRAGMA max_page_count = 1000000");
    }

    Seat seat = another_seat();

private:
    void tell_engine(std::string_view sql) { seat.workstation.sqlca().select(sql); }
};

TEST_F(FullDatabase, EndsInAMessageAndTheAuditSucceedsOnceThereIsRoom) {
    const Clerk clerk = seat.enter(receipt_type, std::vector<TypedLine>(100, {"B1", "1", "1"}));
    const std::string typed = on_screen(clerk);
    const std::string before = everything();

    take_room_away();
    EXPECT_THAT(seat.press(clerk, "cb_check"),
                ElementsAre("数据库所在的磁盘已满，请清理后重试！", testing::EndsWith("失败！")));
    EXPECT_EQ(on_screen(clerk), typed);
    EXPECT_EQ(everything(), before);

    make_room();
    seat.finish(clerk);
}

}  // namespace
}  // namespace buydesk::test
