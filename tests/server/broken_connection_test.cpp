/*
 * Breaks the link between a clerk's seat and the server at chosen statements, then checks what the
 * clerk is told, that the typed text stays on the screen and that nothing is posted twice. A tap
 * sees a statement before it is sent and can stop the server or shut the socket at that point.
 * What matters is whether the COMMIT was lost, its answer was lost, or the failure came earlier:
 * only the first two leave the outcome in doubt.
 */
#include <sys/socket.h>
#include <sys/un.h>

#include "soak/balance.h"
#include "tests/support/own_server.h"
#include "tests/support/trade.h"

namespace buydesk::test {
namespace {

const std::string disconnected = "与数据库的连接已中断，请稍后重试！";
const std::string in_doubt = "提交时与数据库的连接中断，无法确定操作是否已生效，请查询该单据核对！";
const std::string stale = "单据已被其他用户修改或删除，请重新打开！";

TEST(Restart, TheUserIsToldKeepsTheEditsAndTheNextActionReconnects) {
    OwnServer server;
    // Later assignments take effect on the open connection, so it refers to this object, which is
    // declared first to outlive the seat.
    Tap tap;
    Seat seat{tapped(open_database(server.location()), tap)};
    Transaction& sqlca = seat.workstation.sqlca();
    write(sqlca, {"INSERT INTO Tdepot VALUES ('D1', '总仓')", "UPDATE Tuser SET depot_id = 'D1'",
                  "INSERT INTO Tvendor (vendor_id, name) VALUES ('V1', '甲公司')",
                  "INSERT INTO Tproduct (product_id, name) VALUES ('P1', '大米')"});
    const Clerk clerk = seat.enter(receipt_type, {{"P1", "3", "1.1"}});
    const std::string typed = on_screen(clerk);

    server.stop();
    EXPECT_EQ(seat.press(clerk, "cb_check"), Texts{disconnected});
    EXPECT_EQ(seat.press(clerk, "cb_save"), (Texts{disconnected, "保存失败!"}));
    server.start();

    // The payable is written and the stock is next when the server goes, and comes back at once.
    tap = [&](std::string_view sql) {
        if (!sql.starts_with("INSERT INTO Tbatch_stock")) return;
        // The server is back before the statement goes out, but the unit of work died with the old
        // connection. Carrying on over a new one would store the stock without the payable.
        server.crash();
        server.start();
    };
    EXPECT_EQ(seat.press(clerk, "cb_check"), (Texts{disconnected, "更新库存失败！"}));
    tap = {};
    EXPECT_EQ(on_screen(clerk), typed);

    seat.finish(clerk);
    // 3 × 1.1 once: the payable of the broken attempt was undone.
    EXPECT_EQ(query(sqlca, "SELECT amt FROM Tpay_account"), "3.3");
    EXPECT_THAT(imbalances(sqlca), testing::IsEmpty());
}

/// The socket of the connection that this process opened last.
int newest_server_socket() {
    // Takes the highest descriptor for the newest, which holds as long as no lower number was free
    // when the connection was opened.
    for (int socket = 255; socket > 2; --socket) {
        sockaddr_un peer{};
        socklen_t size = sizeof peer;
        if (getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &size) == 0 &&
            std::string_view{peer.sun_path}.find(".s.PGSQL") != std::string_view::npos) {
            return socket;
        }
    }
    throw std::runtime_error("there is no connection through a socket file");
}

class BrokenCommit : public Trade {
protected:
    // Shutting the sending side keeps the COMMIT from the server; shutting the receiving side lets
    // it through and loses the reply.
    enum Loss { of_the_commit = SHUT_WR, of_the_answer = SHUT_RD };

    Texts press_and_break(const Clerk& clerk, std::string_view button, Loss loss) {
        bool broken = false;
        tap = [&](std::string_view sql) {
            // Breaks the first COMMIT alone, so that those sent after reconnecting get through.
            if (sql == "COMMIT" && !std::exchange(broken, true)) shutdown(newest_server_socket(), loss);
        };
        Texts messages = seat.press(clerk, button, Answer::yes);
        // The lambda refers to locals of this call and must not outlive it.
        tap = {};
        const UnitOfWork once_the_server_has_decided{workstation.sqlca()};
        return messages;
    }

    std::string payables() { return books("SELECT count(*) FROM Tpay_account"); }

    Tap tap;
    Seat seat{tapped(open_database(location()), tap)};
};

TEST_F(BrokenCommit, ThatNeverArrivedCanBeRepeated) {
    const Clerk clerk = draft(seat, receipt_type);
    const std::string id = clerk.id();
    // Nothing was stored, but from the clerk's side this cannot be told from a lost answer, so the
    // message is the same.
    EXPECT_EQ(press_and_break(clerk, "cb_check", of_the_commit), Texts{in_doubt});
    EXPECT_EQ(payables(), "0");
    EXPECT_EQ(seat.finish(clerk), id);
    EXPECT_EQ(payables(), "1");
}

TEST_F(BrokenCommit, ThatWasStoredAfterAllIsNeverPostedTwice) {
    const Clerk clerk = draft(seat, receipt_type);
    const std::string typed = on_screen(clerk);
    EXPECT_EQ(press_and_break(clerk, "cb_check", of_the_answer), Texts{in_doubt});
    // The draft on the screen no longer matches what was stored, so saving or auditing it again is
    // refused.
    for (const auto* button : {"cb_check", "cb_save", "cb_add"})
        EXPECT_EQ(seat.press(clerk, button), Texts{stale});
    EXPECT_EQ(on_screen(clerk), typed);
    EXPECT_EQ(payables(), "1");

    seat.press(clerk, "cb_exit", Answer::no);
    const Clerk viewer = seat.view(receipt_type, clerk.id());
    EXPECT_EQ(press_and_break(viewer, "cb_red", of_the_answer), (Texts{"取消审核？", in_doubt}));
    EXPECT_THAT(seat.press(viewer, "cb_red", Answer::yes), testing::Not(testing::Contains("取消审核成功！")));
    EXPECT_EQ(payables(), "0");
}

TEST_F(BrokenCommit, OfAPaymentIsNotRecordedAgainByOneMorePress) {
    const Clerk payer = paying(seat, audited(receipt_type));
    type_into(payer.window().control<Grid>("dw_entry"), 1, "pay_amt", "5");
    EXPECT_EQ(press_and_break(payer, "cb_save", of_the_answer), Texts{in_doubt});
    EXPECT_NE(seat.press(payer, "cb_save"), saved);
    EXPECT_EQ(books("SELECT pay_amt FROM Tpay_account"), "5");
}

TEST_F(BrokenCommit, OfDrawingAFreshIdIsAPlainFailure) {
    const Clerk clerk = draft(seat, order_type);
    // Without the counter the other order gets the draft's id, and the save has to draw a fresh
    // one. The COMMIT that breaks belongs to that drawing, before any of the order is stored, so
    // there is no doubt to report.
    change({"DELETE FROM Tcounter"});
    ASSERT_EQ(entered(order_type), clerk.id());
    EXPECT_EQ(press_and_break(clerk, "cb_save", of_the_answer), (Texts{disconnected, "保存失败!"}));
    seat.finish(clerk);
}

}  // namespace
}  // namespace buydesk::test
