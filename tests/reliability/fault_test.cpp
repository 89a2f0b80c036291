// Each writing action with its first database call failing, then its second, and so on to its end.

#include <algorithm>
#include <set>

#include "tests/support/trade.h"

namespace buydesk::test {
namespace {

using namespace std::chrono_literals;

// How far the document has come before the button is pressed: typed but not saved, saved, or
// audited.
enum class Start { draft, entered, audited };

struct Action {
    std::string name;
    const DocumentType* type;
    Start start;
    std::string_view button;
    /// What the user is told as the fault moves on through the calls, repeats left out.
    Texts stages;
};

// Marks a message whose failure also added a row to Tsqlerrlog. The function press_with_fault()
// appends the same words when it sees the row count change, so the expected texts tell the two
// sorts of failure apart.
std::string logged(std::string_view message) { return concat(message, " (in the SQL error log)"); }

const std::string unreadable = "数据库操作失败：fault";  // while the user's rights are looked up
const std::string not_saved = "保存失败!";
const std::string not_refreshed = "操作已完成，但未能刷新显示，请重新打开本窗口。";
const std::string not_deleted = "删除失败！";
const std::string not_unaudited = "取消审核失败！";

// Takes the first list by value and extends the copy, so the shared lists stay as they are.
// Repeats are kept; add() removes them.
Texts operator+(Texts first, const Texts& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

/// The failure messages of a type's postings.
struct Postings {
    // One list for each of auditing, unauditing and deleting an audited document, in the order in
    // which the steps run. An empty list means that the action touches no other records.
    const DocumentType& type;
    Texts audit, unaudit, erase;
};

std::vector<Action> actions() {
    // Payable first, then stock, then the order. The last message stands without the log mark
    // because that failure adds nothing to Tsqlerrlog.
    const Texts receipt_reversal{logged("删除应付帐款失败！"), logged("删除库存失败！"),
                                 "更新采购订单到货数量失败！"};
    const Postings types[] = {
        {order_type, {}, {}, {}},
        {receipt_type,
         {logged("更新应付帐款失败！"), logged("更新库存失败！"), "更新采购订单失败！"},
         receipt_reversal,
         receipt_reversal},
        {return_type,
         {logged("更新应付帐款失败！"), logged("更新库存失败！"), "更新采购单退货数量失败！"},
         {logged("删除应付帐款失败！"), logged("删除库存失败！"), "更新采购单退货数量失败！"},
         {logged("删除应付帐款失败！"), logged("更新库存失败！"), "更新采购单退货数量失败！"}},
        {invoice_type,
         {"更新采购单开票数量、金额失败！"},
         {"更新采购单开票数量及开票金额失败！"},
         {"更新采购单开票数量及金额失败！"}},
    };

    // The operation log entry is the last statement before the COMMIT, and fails the action like any.
    std::vector<Action> all{
        {"iorder_complete", &order_type, Start::audited, "cb_break", {unreadable, "强制完成失败！"}}};
    // Builds the expected texts from the common steps with the type's own postings in between.
    for (const Postings& postings : types) {
        const auto add = [&](std::string_view name, Start start, std::string_view button, Texts stages) {
            // Only neighbouring repeats go, just as the test records a text only when it differs
            // from the one before. For an order without postings, the deletion of an audited
            // document shrinks to unreadable, not_deleted, not_saved, not_deleted, where
            // not_deleted rightly stays twice.
            stages.erase(std::ranges::unique(stages).begin(), stages.end());
            all.push_back({concat(postings.type.word, "_", name), &postings.type, start, button, stages});
        };
        // The failure to save stands on both sides of the postings: once for the document itself,
        // and once for what follows up to the COMMIT.
        const Texts audit = Texts{unreadable, not_saved} + postings.audit + Texts{not_saved};
        const Texts deletion = Texts{not_deleted, not_saved, not_deleted};
        add("save_new", Start::draft, "cb_save", Texts{not_saved});
        add("save", Start::entered, "cb_save", Texts{unreadable, not_saved});
        add("audit_new", Start::draft, "cb_check", audit);
        add("audit", Start::entered, "cb_check", audit);
        add("unaudit", Start::audited, "cb_red",
            Texts{unreadable, not_unaudited} + postings.unaudit + Texts{not_unaudited});
        add("delete", Start::entered, "cb_delete", Texts{unreadable} + deletion);
        add("delete_audited", Start::audited, "cb_delete",
            Texts{unreadable, not_deleted} + postings.erase + deletion);
    }
    return all;
}

// Gives the tests a second workstation whose database calls all pass through tap, so that a test
// can make a chosen one fail. What the base fixture reads and writes goes over its own connection
// and is neither counted nor failed.
class Faults : public Trade {
protected:
    Faults() {
        // Whatever the user is told or asked, the others can write meanwhile.
        seat.screen.while_waiting = [this] { EXPECT_NO_THROW(UnitOfWork{colleague}); };
    }

    struct Attempt {
        // False once the action got by with fewer calls than the one meant to fail, which is how
        // the loops know that they are through.
        bool met_the_fault = false;
        bool was_asked = false;
        Outcome outcome = Outcome::done;
        /// Without the question.
        std::string told;
    };

    // Presses the button with one call failing, the first being number 1, and gathers what the
    // user saw.
    Attempt press_with_fault(const Clerk& clerk, std::string_view button, int failing_call) {
        const std::string errors = books("SELECT count(*) FROM Tsqlerrlog");
        int calls = 0;
        tap = [&](std::string_view sql) {
            // Fails exactly one call. Those after it get through, so the rollback and the entry in
            // the error log can still be made.
            if (++calls == failing_call) throw DatabaseError(DatabaseError::Kind::other, "fault", sql);
        };
        // A single answer is laid ready; if it is gone afterwards, the user was asked.
        seat.screen.answers = {Answer::yes};
        Attempt attempt{.outcome = clerk.press(button), .told = {}};
        // The function refers to the local counter, so it must not outlive this call.
        tap = {};

        attempt.met_the_fault = calls >= failing_call;
        attempt.was_asked = seat.screen.answers.empty();
        // The question comes first among the texts told, so dropping one text removes it.
        attempt.told = join(seat.told() | std::views::drop(attempt.was_asked ? 1 : 0), " ");
        if (books("SELECT count(*) FROM Tsqlerrlog") != errors) attempt.told = logged(attempt.told);
        return attempt;
    }

    // Declared before seat, which is built with it. Assigning it later takes effect on the open
    // connection, and an empty one lets every call pass.
    Tap tap;
    Seat seat{tapped(open_database(location()), tap)};
    // With so short a timeout, a lock that the seat still holds while a message is shown makes the
    // colleague fail at once instead of waiting.
    Transaction colleague{open_database(location(), {.lock_timeout = 1ms}).connection};
};

class EveryCall : public Faults, public testing::WithParamInterface<Action> {
protected:
    // Supplies a new document at the action's starting point, with no window left over from the
    // former one.
    Clerk prepare(const Action& action) {
        close_windows(seat);
        const DocumentType& type = *action.type;
        if (action.start == Start::draft) return draft(seat, type);
        return seat.view(type, action.start == Start::entered ? entered(type) : audited(type));
    }

    std::string state_of(const DocumentType& type, const std::string& id) {
        return books(concat("SELECT stat_flag, revision, amt FROM ", type.header_table, " WHERE ",
                            type.id_column, " = ?"),
                     {id});
    }
};

// Moves the fault on by one call per try. If an action makes 5 calls, tries 1 to 5 fail on the
// same document, and try 6 meets no fault, goes through and ends both loops. A fault met after the
// COMMIT ends only the inner loop, because the document has then been dealt with and the next call
// needs a new one.
TEST_P(EveryCall, FailsWithoutATraceUntilTheCommitAndUndoesNothingAfterIt) {
    const Action& action = GetParam();
    Texts stages;
    std::set<std::string> results;
    bool met_the_fault = true;
    for (int call = 1; met_the_fault; ++call) {
        const Clerk clerk = prepare(action);
        const std::string id = clerk.id();
        const std::string stored = on_screen(clerk);
        const std::string before = everything();

        // The same window tries again and again, and gets one call further each time.
        for (;; ++call) {
            SCOPED_TRACE(concat("call ", std::to_string(call)));
            // Leaves an unsaved edit on the screen, so that stored and edited differ and the check
            // below can tell which one is shown.
            ASSERT_TRUE(clerk.type(1, col::qty, "1"));
            const std::string edited = on_screen(clerk);
            const Attempt attempt = press_with_fault(clerk, action.button, call);
            met_the_fault = attempt.met_the_fault;
            // Records a text only when it changes, which gives the stages in the order in which
            // the calls reach them.
            if (met_the_fault && (stages.empty() || stages.back() != attempt.told))
                stages.push_back(attempt.told);
            if (attempt.outcome == Outcome::done) break;

            // Without a fault the action has no reason to stop, so this also catches a refusal
            // that has nothing to do with the test.
            ASSERT_TRUE(met_the_fault) << attempt.told;
            ASSERT_EQ(everything(), before);
            // Before the question the typed quantity must survive for another try. Once the
            // question was answered with yes, the stored document is shown again.
            ASSERT_EQ(on_screen(clerk), attempt.was_asked ? stored : edited);
        }
        EXPECT_NE(everything(), before);
        results.insert(state_of(*action.type, id));
    }
    EXPECT_EQ(stages, action.stages);
    // A set, so several documents finished at different calls must agree in flag, revision and
    // amount to leave one entry.
    EXPECT_THAT(results, testing::SizeIs(1)) << "with and without faults, the document ends up the same";
}

INSTANTIATE_TEST_SUITE_P(, EveryCall, testing::ValuesIn(actions()),
                         [](const auto& info) { return info.param.name; });

// Saves, leaves and deletes in the payment and vendor windows, again with the fault moving on.
// Every round ends with the action committed exactly once, either despite the fault or on a second
// press without it.
TEST_F(Faults, InPaymentsAndMasterDataLeaveNoTraceBeforeTheCommitAndFailNothingAfterIt) {
    const auto log_entries = [&] { return std::stoi(books("SELECT count(*) FROM Toperlog")); };
    const std::string receipt = audited(receipt_type);
    const auto payment = [&] {
        const Clerk payer = paying(seat, receipt);
        type_into(payer.window().control<Grid>("dw_entry"), 1, "pay_amt", "0.1");
        return payer;
    };
    int vendors = 0;
    const auto vendor = [&] {
        const Clerk editor{seat.runtime().open(win::w_basew_vendor)};
        editor.press("cb_add");
        // The counter runs on over all rounds, so no vendor repeats: the first gets number 1 and
        // name 2, the next 3 and 4.
        for (const auto column : {col::vendor_id, col::name})
            type_into(editor.window().control<Grid>("dw_record"), 1, column, std::to_string(++vendors));
        Grid& prices = editor.window().control<Grid>("dw_prices");
        prices.insert_row();
        type_into(prices, 1, col::product_id, "P1");
        type_into(prices, 1, col::price, "2");
        return editor;
    };

    for (const std::function<Clerk()>& typed : {std::function<Clerk()>{payment}, {vendor}}) {
        for (const std::string_view button : {"cb_save", "cb_exit", "cb_delete"}) {
            Attempt attempt{.met_the_fault = true, .told = {}};
            for (int call = 1; attempt.met_the_fault; ++call) {
                const Clerk clerk = typed();
                // There must be a stored record to delete. It is saved without a fault, and before
                // the counts are taken, so that its own log entry is not mistaken for the
                // deletion's.
                if (button == "cb_delete") seat.press(clerk, "cb_save");
                const std::string before = everything();
                const int entries = log_entries();
                const std::string shown = on_screen(clerk);
                attempt = press_with_fault(clerk, button, call);
                SCOPED_TRACE(concat(clerk.window().name(), " ", button, " ", attempt.told));
                if (attempt.outcome == Outcome::stopped) {
                    // Here, the only failure allowed to stop the action is the one reported as
                    // unreadable, and it must leave both books and screen as they were.
                    ASSERT_EQ(attempt.told, unreadable);
                    ASSERT_EQ(everything(), before);
                    ASSERT_EQ(on_screen(clerk), shown);
                    ASSERT_TRUE(attempt.met_the_fault);
                    seat.press(clerk, button, Answer::yes);
                } else {
                    // The action went through, with or without a fault, so the user must not be
                    // told of a failure.
                    ASSERT_THAT(attempt.told, Not(testing::HasSubstr("失败")));
                }
                ASSERT_NE(everything(), before);
                ASSERT_EQ(log_entries(), entries + 1) << "the one action that was committed";
                close_windows(seat);
            }
        }
    }
}

TEST_F(Faults, AFailedAuditLeavesAnUntouchedDocumentUntouched) {
    const std::string id = entered(return_type);
    // A name other than the seat's user, so that an operator filled in by the failed audit would
    // show.
    change({"UPDATE Tbimport SET oper_person = '小王'"});
    const Clerk clerk = seat.view(return_type, id);
    tap = [](std::string_view sql) {
        // Fails at the last moment, when the audit has already made all its changes.
        if (sql == "COMMIT") throw DatabaseError(DatabaseError::Kind::other, "fault");
    };
    EXPECT_EQ(seat.press(clerk, "cb_check"), Texts{not_saved});
    EXPECT_EQ(clerk.header().current()->text(col::oper_person), "小王");
    // No question about unsaved changes comes up, so the window again takes the document as
    // unedited.
    EXPECT_EQ(seat.press(clerk, "cb_exit", Answer::no), Texts{});
}

TEST_F(Faults, ADeleteStandsWhenTheNextDocumentCannotBeRead) {
    entered(order_type);
    const std::string next = entered(order_type);
    const Clerk clerk = Clerk::viewing(seat.workstation, order_type, Condition{});
    // Replaces the colleague's check. It runs at each message, and the comparison holds only once
    // the first order is gone, so from then on every call fails: the deletion is committed, and
    // reading the next order is what breaks.
    seat.screen.while_waiting = [&] {
        if (books("SELECT iorder_id FROM Tiorder") == next)
            tap = [](std::string_view) { throw DatabaseError(DatabaseError::Kind::other, "fault"); };
    };
    EXPECT_EQ(seat.press(clerk, "cb_delete", Answer::yes),
              (Texts{"删除当前单据？", saved[0], not_refreshed}));
    // The window shows no document rather than the deleted one.
    EXPECT_EQ(clerk.id(), "");
}

class FailedRead : public Faults {
protected:
    /// Fails each call of a gesture in turn, until the gesture gets through.
    void expect_no_change(const Clerk& clerk, const std::function<void()>& gesture) {
        // A gesture of 3 calls is made four times: three failures that must leave the screen
        // alone, then a pass that may change it.
        const std::string before = on_screen(clerk);
        for (int call = 1;; ++call) {
            int calls = 0;
            tap = [&](std::string_view) {
                if (++calls == call) throw DatabaseError(DatabaseError::Kind::other, "fault");
            };
            gesture();
            tap = {};
            // A gesture that never reads the database would pass without having tested anything.
            ASSERT_GT(calls, 0);
            if (calls < call) break;
            ASSERT_EQ(seat.told(), Texts{unreadable}) << "call " << call;
            ASSERT_EQ(on_screen(clerk), before) << "call " << call;
        }
        EXPECT_EQ(seat.told(), Texts{});
    }
};

TEST_F(FailedRead, WhileEditingIsReportedAndFillsNothing) {
    const std::string order = audited(order_type);
    const Clerk clerk = seat.enter(receipt_type, {{"P2", "2"}}, "V2");
    expect_no_change(clerk, [&] { clerk.type(col::vendor_id, "V1"); });
    expect_no_change(clerk, [&] { clerk.type(col::depot_id, "D2"); });
    expect_no_change(clerk, [&] { clerk.type(1, col::product_id, "B1"); });
    expect_no_change(clerk, [&] { clerk.type(1, col::rebate, "50"); });
    expect_no_change(clerk, [&] { clerk.pick("cb_order", {order}); });
    // A failed pick that had left its lines behind would push the count above that of the one pick
    // that succeeded.
    EXPECT_EQ(clerk.lines().row_count(), 3);

    EXPECT_EQ(seat.press(clerk, "cb_save"), saved);
    expect_no_change(clerk, [&] { clerk.press("cb_add"); });
}

TEST_F(FailedRead, WhileMovingLeavesTheDocumentThatWasShown) {
    save(order_type, {{"P1", "1"}});
    const std::string second = save(order_type, {{"P2", "2"}});
    for (const WindowKind kind : {WindowKind::audit, WindowKind::view}) {
        // The viewing window opens on an unrestricted condition, so both orders can be reached
        // with cb_next.
        const Clerk clerk = kind == WindowKind::view
                                ? Clerk::viewing(seat.workstation, order_type, Condition{})
                                : Clerk::at(seat.workstation, order_type, kind);
        expect_no_change(clerk, [&] { clerk.press("cb_next"); });
        EXPECT_EQ(clerk.id(), second);
        close_windows(seat);
    }
}

TEST_F(FailedRead, OfAReceiptsInvoicesMakesNoNewOne) {
    const std::string invoice = audited(invoice_type);
    const Clerk clerk = seat.view(receipt_type, books("SELECT min(import_id) FROM Timport"));
    const std::string invoice_window = invoice_type.window(WindowKind::view);
    expect_no_change(clerk, [&] {
        // Checked before every press, so a failed read must not have opened an invoice window
        // either.
        EXPECT_EQ(seat.runtime().find_open(invoice_window), nullptr);
        clerk.press("cb_invoice");
    });
    // The press that gets through opens the invoice already made from the receipt, not an empty
    // one.
    EXPECT_EQ(Clerk{seat.runtime().find_open(invoice_window)}.id(), invoice);
}

}  // namespace
}  // namespace buydesk::test
