/*
 * Drives a grid over a small goods table through edits, removals, sorts, searches, loans and
 * failing statements, and compares the outcome with the database and with what the user is told.
 * The fixture makes the table and its three rows anew for each test, opens a window on them and
 * retrieves. Edits stay in the grid until update() writes them within a unit of work, and last
 * only if that is committed. A scripted screen collects the messages and can run a test's code
 * while a box is open.
 */
#include <gtest/gtest.h>

#include "runtime/runtime.h"
#include "storage/database.h"
#include "tests/support/scratch_database.h"
#include "tests/support/scripted_screen.h"

namespace buydesk::test {
namespace {

DataObject goods() {
    using enum ColumnType;
    // The amount is selected through its expression, is not saved, and follows its two factors
    // while they are edited. Conditions may name id and made alone.
    return {.name = "d_goods",
            .columns = {{.name = "id", .caption = "编号", .editable = true},
                        {.name = "qty", .caption = "数量", .type = quantity, .editable = true},
                        {.name = "price", .caption = "单价", .type = price, .editable = true},
                        {.name = "amt",
                         .caption = "金额",
                         .type = amount,
                         .saved = false,
                         .totalled = true,
                         .source = "numeric_mul(qty, price)",
                         .factors = {"qty", "price"}},
                        {.name = "made", .caption = "日期", .type = date, .editable = true}},
            .from = "goods",
            .order_by = "id",
            .condition_columns = {"id", "made"},
            .table = "goods",
            .key = {"id"}};
}

class GridTest : public testing::Test {
protected:
    GridTest() {
        // Three awkward rows: the last second of a month, a key with a quote and a percent sign,
        // and a missing price.
        write(sqlca,
              {on_postgresql()
                   ? "CREATE TABLE goods (id TEXT PRIMARY KEY, qty NUMERIC, price NUMERIC, made TIMESTAMP)"
                   : "CREATE TABLE goods (id TEXT PRIMARY KEY, qty TEXT, price TEXT, made TEXT)",
               "INSERT INTO goods VALUES ('a', 3, 1.1, '2026-01-31 23:59:59'), ('b''%', 10, 2, '2026-02-01'),"
               " ('c', 9, NULL, '2026-01-01 00:00:00')"});
        runtime.define_window("w", [this] { return window; });
        runtime.open("w");
        grid.retrieve();
    }

    std::string ids() {
        Texts ids;
        for (const Row row : grid.rows()) ids.push_back(row.text("id"));
        return join(ids, " ");
    }

    bool type(int row, std::string_view column, std::string text) {
        grid.move_to(row, column);
        grid.type(std::move(text));
        return grid.accept_text();
    }

    // Members lean on those above them and are destroyed in reverse, so the window goes before its
    // runtime and the connection before its database.
    ScratchDatabase database;
    Transaction sqlca{open_database(database.location()).connection};
    ScriptedScreen screen;
    Runtime runtime{sqlca, screen};
    std::shared_ptr<Window> window = std::make_shared<Window>(runtime, "w");
    Grid& grid = window->add<Grid>("dw", goods());
};

TEST_F(GridTest, KeepsComputedColumnsAndTotalsUpToDate) {
    // 3 × 1.1 + 10 × 2 = 23.3; row c has no price, so its amount is null and adds nothing.
    EXPECT_EQ(grid.total("amt").to_string(), "23.3");
    EXPECT_TRUE(grid.row(3).value("amt").is_null());
    type(3, "price", "0.5");
    // An emptied factor makes the amount null, which leaves 10 × 2 + 9 × 0.5 = 24.5.
    type(1, "qty", "");
    EXPECT_EQ(grid.total("amt").to_string(), "24.5");
    // The first row is back at 3.3 and the 20 of the removed row is gone: 3.3 + 4.5 = 7.8.
    grid.row(1).revert();
    grid.remove(2);
    EXPECT_EQ(grid.total("amt").to_string(), "7.8");
}

TEST_F(GridTest, ChangesStayPendingUntilTheCommitAndOnlyChangedColumnsAreWritten) {
    type(1, "id", "z");
    grid.remove(2);
    grid.append().set("id", "new");
    {
        // Ends without a commit, so the rows must still count as changed, or the next update would
        // skip them.
        const UnitOfWork rolled_back{sqlca};
        grid.update();
    }
    EXPECT_EQ(grid.row(1).status(), RowStatus::changed);
    EXPECT_EQ(grid.row(3).status(), RowStatus::inserted_and_changed);

    // Changed behind the grid, which still holds 3. The 7 survives under the new key z only if the
    // update leaves qty out and finds the row by its old key.
    write(sqlca, {"UPDATE goods SET qty = 7 WHERE id = 'a'"});
    UnitOfWork work{sqlca};
    grid.update();
    work.commit();
    EXPECT_FALSE(grid.is_modified());
    EXPECT_EQ(query(sqlca, "SELECT id, qty FROM goods ORDER BY id"), "c|9; new|null; z|7");
}

TEST_F(GridTest, AnUpdateOfARowThatHasGoneFails) {
    type(1, "qty", "4");
    write(sqlca, {"DELETE FROM goods"});
    const UnitOfWork work{sqlca};
    EXPECT_THROW(grid.update(), DatabaseError);
}

TEST_F(GridTest, TheRowThatTakesThePlaceOfTheCurrentOneBecomesCurrent) {
    grid.set_row(2);
    // Row c moves up into place 2. When it goes too, nothing is left below, so a becomes current;
    // rows count from 1, and 0 means none.
    grid.remove(2);
    EXPECT_EQ(grid.current()->text("id"), "c");
    grid.remove(2);
    EXPECT_EQ(grid.current()->text("id"), "a");
    grid.remove(1);
    EXPECT_EQ(grid.current_row(), 0);
}

TEST_F(GridTest, ARefusedTextLeavesTheValueAndStopsTheButtonOnce) {
    int clicks = 0;
    Button& button = window->add_button("cb", {"按"}, [&] { ++clicks; });
    screen.while_waiting = [&] { grid.accept_text(); };  // as a box does by taking the focus
    grid.move_to(1, "qty");
    grid.type("x");
    EXPECT_EQ(button.click(), Outcome::stopped);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(screen.take_messages(), Texts{"请输入有效的数字！"});

    type(1, "made", "2026-01-31");  // the day shown, so its time of day stays
    EXPECT_FALSE(grid.is_modified());
}

TEST_F(GridTest, SortsAndSearchesNumbersAsNumbersAndDatesByWholeDays) {
    const SortKey by_qty{"qty", true};
    grid.sort({&by_qty, 1});
    // Descending by value gives 10, 9, 3; as text, 9 would come first.
    EXPECT_EQ(ids(), "b'% c a");
    EXPECT_EQ(grid.current_row(), 3);

    const auto column = [&](std::string_view name) { return grid.object().column(name); };
    // Each search starts afresh and returns to the order of id: the third finds a and c although
    // the second left a alone. 31 January takes in 23:59:59, letters match in either case, and _
    // is no wildcard.
    const std::pair<Condition, const char*> cases[] = {
        {at_least(column("qty"), 9), "b'% c"},
        {equals(column("amt"), Decimal::parse("3.30")), "a"},
        {at_most(column("made"), DateTime::from_date(2026, 1, 31)), "a c"},
        {equals(column("made"), DateTime::from_date(2026, 2, 1)), "b'%"},
        {contains(column("id"), "B'%"), "b'%"},
        {contains(column("id"), "_"), ""},
    };
    for (const auto& [condition, found] : cases) {
        grid.search(condition);
        EXPECT_EQ(ids(), found) << condition.sql;
    }
}

TEST_F(GridTest, TurnsConditionTextsIntoBoundSqlAndRefusesAnyOtherForm) {
    // The days leave a and b'%, the 5002 alternatives name c and b'%, so one row passes both.
    std::string many =
        "convert(varchar(8),made,112)>='20260131' and convert(varchar(8),made,112) <='20260201'  AND (";
    for (int i = 0; i < 5000; ++i) many += concat("id='x", std::to_string(i), "' OR ");
    grid.of_addcondition(many + "id='c' OR id='b''%') ");
    grid.retrieve();
    EXPECT_EQ(ids(), "b'%");

    // A bare OR is refused because it would bind more loosely than the conditions joined to it by
    // AND; qty, because it takes no conditions.
    for (const char* text : {"1=1", "qty='3'", "id='a' OR id='c'", "id='a'; DROP TABLE goods", "id='a",
                             "id=id", "(id='a' OR made='x')", "convert(varchar(8),made,112)>='2026013x'"}) {
        EXPECT_THROW(grid.of_addcondition(text), Refusal) << text;
    }
}

TEST_F(GridTest, AFailedRetrieveIsShownAndKeepsTheRows) {
    write(sqlca, {"DROP TABLE goods"});
    EXPECT_EQ(window->act([&] { grid.retrieve(); }), Outcome::stopped);
    EXPECT_TRUE(screen.take_messages().at(0).starts_with("数据库操作失败："));
    EXPECT_EQ(grid.row_count(), 3);
}

TEST_F(GridTest, ALoanLapsesWhenRecalledOrWhenTheOwnerCloses) {
    const GridLoan first = grid.lend();
    grid.recall();
    const GridLoan second = grid.lend();
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(second.get(), &grid);
    // The fixture still holds the window, so it is the closing that ends the loan, not
    // destruction.
    window->close();
    EXPECT_EQ(second.get(), nullptr);
}

TEST_F(GridTest, MessagesWaitUntilTheUnitOfWorkIsOver) {
    // The first message is told inside the unit of work and must be held back until the exception
    // has ended it.
    screen.while_waiting = [&] { EXPECT_FALSE(sqlca.in_unit_of_work()); };
    window->act([&] {
        const UnitOfWork work{sqlca};
        runtime.tell("先");
        throw Refusal("后");
    });
    EXPECT_EQ(screen.take_messages(), (Texts{"先", "后"}));
}

}  // namespace
}  // namespace buydesk::test
