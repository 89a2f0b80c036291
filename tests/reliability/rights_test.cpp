// A user who has every right but one tries every road to what that right guards.

#include "host/menu.h"
#include "tests/support/trade.h"

namespace buydesk::test {
namespace {

using testing::StartsWith;

class Rights : public Trade {
protected:
    void grant_all_but(std::string_view module, std::string_view action) {
        UnitOfWork work{workstation.sqlca()};
        workstation.sqlca().execute("DELETE FROM Tuser_right");
        for (const Right& right : all_rights()) {
            if (right.module == module && right.action == action) continue;
            workstation.sqlca().execute("INSERT INTO Tuser_right VALUES ('clerk', ?, ?)",
                                        {right.module, right.action});
        }
        work.commit();
    }

    /// The junior says Yes to every question on `road`.
    void expect_refused(const Clerk& clerk, std::string_view road, const std::string& refusal) {
        SCOPED_TRACE(concat(clerk.window().name(), " ", road));
        const std::string before = everything();
        junior.screen.answers = {Answer::yes};
        const Outcome outcome =
            road == "htb_1" ? clerk.window().control<Trackbar>(road).move_to(0) : clerk.press(road);
        EXPECT_EQ(outcome, Outcome::stopped);
        EXPECT_THAT(junior.told(), Contains(StartsWith(refusal)));
        EXPECT_EQ(everything(), before);
    }

    /// The button and whatever else may save on its way.
    void expect_no_save(const Clerk& clerk, const std::string& refusal) {
        ASSERT_TRUE(clerk.type(1, col::qty, "1"));
        for (const auto* road : {"cb_save", "cb_exit", "cb_add", "cb_print", "htb_1"}) {
            if (clerk.window().find_control(road)) expect_refused(clerk, road, refusal);
        }
    }

    const std::string no_right = "您没有“";
    const std::string no_depot = "您没有使用仓库";
    Seat junior = another_seat("clerk");
};

TEST_F(Rights, NoWindowOfTheMenuOpensWithoutItsRight) {
    for (const Menu& menu : main_menu()) {
        for (const MenuEntry& entry : menu.entries) {
            if (entry.module.empty()) continue;
            grant_all_but(entry.module, entry.action);
            EXPECT_EQ(junior.runtime().open(entry.window), nullptr) << entry.window;
            EXPECT_THAT(junior.told(), testing::SizeIs(1));
        }
    }
}

TEST_F(Rights, NoActionIsCarriedOutWithoutItsRight) {
    for (const DocumentType* type : document_types) {
        const std::string waiting = entered(*type);
        const std::string posted = audited(*type);

        grant_all_but(type->word, right::audit);
        expect_refused(draft(junior, *type), "cb_check", no_right);
        close_windows(junior);
        expect_refused(junior.view(*type, waiting), "cb_check", no_right);

        grant_all_but(type->word, right::unaudit);
        expect_refused(junior.view(*type, posted), "cb_red", no_right);
        grant_all_but(type->word, right::erase);
        expect_refused(junior.view(*type, posted), "cb_delete", no_right);
        expect_refused(junior.view(*type, waiting), "cb_delete", no_right);

        grant_all_but(type->word, type == &invoice_type ? right::audit : right::modify);
        if (type == &order_type) expect_refused(junior.view(*type, posted), "cb_break", no_right);
        expect_no_save(junior.view(*type, waiting), no_right);
        close_windows(junior);

        if (type == &order_type) continue;  // whoever may open its audit window may save there
        grant_all_but(type->word, right::modify);
        expect_no_save(Clerk::at(junior.workstation, *type, WindowKind::audit), no_right);
        close_windows(junior);
    }
}

TEST_F(Rights, AWindowThatIsOpenAlreadyWritesNothingOnceItsRightIsGone) {
    grant_all_but({}, {});
    const std::string receipt = audited(receipt_type);
    const Clerk payer = paying(junior, receipt);
    Grid& payment = payer.window().control<Grid>("dw_entry");
    type_into(payment, 1, "pay_amt", "1");
    EXPECT_EQ(junior.press(payer, "cb_save"), saved);
    type_into(payment, 1, "pay_amt", "2");
    grant_all_but("pay", right::input);
    for (const auto* road : {"cb_save", "cb_delete", "cb_exit"}) expect_refused(payer, road, no_right);

    const Clerk editor{junior.runtime().open(win::w_basew_vendor)};
    type_into(editor.window().control<Grid>("dw_record"), 1, col::name, "丙公司");
    grant_all_but("vendor", right::modify);
    for (const auto* road : {"cb_save", "cb_add", "cb_delete", "cb_exit"})
        expect_refused(editor, road, no_right);
}

TEST_F(Rights, NoButtonLeadsIntoAWindowWhoseRightIsMissing) {
    struct Road {
        const DocumentType& from;
        std::string_view button, module, action;
    };
    const Road roads[] = {
        {receipt_type, "cb_pay", "pay", right::input},
        {return_type, "cb_pay", "pay", right::input},
        {receipt_type, "cb_invoice", invoice_type.word, right::input},
        {receipt_type, "cb_print", receipt_type.word, right::print},
        {order_type, "cb_vendor", "vendor", right::look},
        {order_type, "cb_product", "product", right::look},
    };
    for (const Road& road : roads) {
        grant_all_but(road.module, road.action);
        const Clerk clerk = junior.view(road.from, audited(road.from));
        junior.screen.shown.clear();
        EXPECT_THAT(junior.press(clerk, road.button), ElementsAre(StartsWith(no_right))) << road.button;
        EXPECT_THAT(junior.screen.shown, testing::IsEmpty());
    }
}

TEST_F(Rights, NothingPassesThroughADepotThatTheUserMayNotUse) {
    grant_all_but({}, {});
    for (const DocumentType* type : {&receipt_type, &return_type}) {
        const std::string waiting = entered(*type);
        const std::string posted = audited(*type);

        const Clerk entering = draft(junior, *type);
        change({"UPDATE Tuser_depot SET depot_id = 'D2'"});
        expect_refused(entering, "cb_check", no_depot);
        expect_no_save(entering, no_depot);
        close_windows(junior);

        const Clerk changing = junior.view(*type, waiting);
        expect_refused(changing, "cb_check", no_depot);
        expect_no_save(changing, no_depot);
        close_windows(junior);

        const Clerk reversing = junior.view(*type, posted);
        ASSERT_TRUE(reversing.type(col::depot_id, "D2"));
        expect_refused(reversing, "cb_red", no_depot);
        expect_refused(reversing, "cb_delete", no_depot);
        close_windows(junior);
        change({"UPDATE Tuser_depot SET depot_id = 'D1'"});
    }
}

}  // namespace
}  // namespace buydesk::test
