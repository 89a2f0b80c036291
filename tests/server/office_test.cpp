// An office set up on the server exactly as the README says, by whoever it says.

#include "tests/support/office.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <source_location>

#include "storage/engine.h"

namespace buydesk::test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// The statements of the README's office, before and after the books are first opened.
struct Statements {
    // Run by the role admin from the database postgres, before the books can be connected to.
    std::vector<std::string> by_superuser;
    // Run by boss in the books themselves, after he has opened them once.
    std::vector<std::string> by_owner;
};

/// Tests run side by side on one server, whose roles are shared by all its databases.
std::string own(std::string_view name) { return concat(name, "_", std::to_string(getpid())); }

/// Reads the SQL of "An office on PostgreSQL", with names of this test's own. A statement ends with a
/// semicolon at the end of a line.
Statements readme_setup() {
    // Matches whole words, so a longer word that merely contains one of the names stays as it is.
    const std::regex names{R"(\b(boss|staff|wang|books)\b)"};
    // Found from the path of this source file, two directories up. If it cannot be read, the loop
    // sees no lines and both lists stay empty, which SetUp reports.
    std::ifstream readme{fs::path{std::source_location::current().file_name()}.parent_path() /
                         "../../README.md"};
    Statements setup;
    std::vector<std::string>* part = &setup.by_superuser;
    std::string statement;
    bool in_section = false;
    bool in_sql = false;
    for (std::string line; std::getline(readme, line);) {
        // A heading of this level starts or ends the section; a deeper one, with three signs, does
        // not match and stays inside it.
        if (line.starts_with("## ")) in_section = line == "## An office on PostgreSQL";
        if (!in_section) continue;
        // A fence that opens SQL switches reading on, and its closing fence or one for another
        // language switches it off. The fence lines themselves are skipped below.
        if (line.starts_with("```")) in_sql = line == "```sql";
        if (!in_sql || line.starts_with("```")) continue;
        // Has to come before comments are skipped, because the marker that divides the two parts
        // is itself a comment.
        if (line.starts_with("-- Now open the books once as boss")) part = &setup.by_owner;
        if (line.starts_with("--")) continue;
        statement += concat(line, "\n");
        // Lines pile up until one ends with a semicolon; a semicolon within a line does not split
        // the statement.
        if (!line.ends_with(';')) continue;
        // The README leaves a quoted value open, and the server needs a real one. The replacement
        // does not contain the pattern, so the loop ends.
        for (auto at = statement.find("'…'"); at != std::string::npos; at = statement.find("'…'"))
            statement.replace(at, std::string_view{"'…'"}.size(), "'secret'");
        // The replacement text is "$1_" and the process number. The underscore keeps those digits
        // from being read as part of the group number.
        part->push_back(std::regex_replace(statement, names, own("$1")));
        statement.clear();
    }
    return setup;
}

/// The test server's address for another role, on another database.
std::string address(std::string_view role, std::string_view database) {
    const char* const given = std::getenv("BUYDESK_TEST_SERVER");
    if (!given) throw std::runtime_error("BUYDESK_TEST_SERVER is not set: use scripts/test");
    const std::string server = given;
    // Keeps the host and port that follow the user name, so the given address must end there: a
    // slash and the database are added to it.
    const std::size_t host = server.find('@') + 1;
    return concat("postgresql://", role, "@", server.substr(host), "/", database);
}

void run_each(Transaction& sqlca, const std::vector<std::string>& statements) {
    for (const std::string& statement : statements) {
        // A failing statement is reported with its text and the rest still run, so one run shows
        // all that the server refuses in the README. Statements are sent one by one, because
        // CREATE DATABASE cannot run inside a transaction block.
        try {
            sqlca.select(statement);
        } catch (const DatabaseError& error) {
            ADD_FAILURE() << statement << error.what();
        }
    }
}

/// The books and the roles of the README, and a receipt clerk `wang` with a depot and the rights to enter
/// and audit receipts, given as the administrator `boss` gives them in the windows.
class ReadmeOffice : public testing::Test {
protected:
    // The order is fixed: the superuser makes the roles and the database, boss opens the books and
    // runs his part, and wang comes last, since signing in needs his row among the users.
    void SetUp() override {
        const Statements setup = readme_setup();
        // Without this, a renamed heading in the README would leave nothing to run and the
        // failures would appear far from their cause.
        ASSERT_FALSE(setup.by_superuser.empty() || setup.by_owner.empty());
        run_each(superuser_, setup.by_superuser);
        boss_.emplace(open_database(address(boss, books_name)), boss);
        run_each(boss_->workstation.sqlca(), setup.by_owner);
        Transaction& sqlca = boss_->workstation.sqlca();
        write(sqlca, {"INSERT INTO Tdepot VALUES ('D1', '总仓')",
                      "INSERT INTO Tvendor (vendor_id, name) VALUES ('V1', '甲公司')",
                      "INSERT INTO Tproduct (product_id, name, bprice) VALUES ('P1', '大米', 10)"});
        UnitOfWork work{sqlca};
        sqlca.execute("INSERT INTO Tuser (userid, username, depot_id) VALUES (?, '王', 'D1')", {wang});
        sqlca.execute("INSERT INTO Tuser_depot VALUES (?, 'D1')", {wang});
        // The right input lets him enter receipts and update lets him audit them. He gets no right
        // to take an audit back, which a test that needs it must add.
        sqlca.execute("INSERT INTO Tuser_right VALUES (?, 'import', 'input'), (?, 'import', 'update')",
                      {wang, wang});
        work.commit();
        wang_.emplace(open_database(address(wang, books_name)), wang);
    }
    ~ReadmeOffice() override {
        // The seats hold connections to the books and are closed before the database is dropped;
        // FORCE ends sessions that remain, such as those a test opened itself.
        wang_.reset();
        boss_.reset();
        for (const std::string& statement :
             {concat("DROP DATABASE IF EXISTS ", books_name, " WITH (FORCE)"),
              concat("DROP ROLE IF EXISTS ", wang), concat("DROP ROLE IF EXISTS ", outsider),
              concat("DROP ROLE IF EXISTS ", own("staff")), concat("DROP ROLE IF EXISTS ", boss)}) {
            superuser_.select(statement);
        }
    }

    /// What boss sees in the books.
    std::string books(std::string_view sql) { return query(boss_->workstation.sqlca(), sql); }

    /// The server's answer when wang runs `sql` on his own, outside the program.
    std::string refusal(std::string_view sql) {
        try {
            write(wang_->workstation.sqlca(), {sql});
        } catch (const DatabaseError& error) {
            return error.what();
        }
        // A fixed word for success lets a test also demand that a statement is allowed.
        return "done";
    }

    const std::string boss = own("boss");
    const std::string wang = own("wang");
    const std::string books_name = own("books");
    const std::string outsider = own("outsider");
    // Connected to postgres and not to the books, because a session cannot drop the database it is
    // in.
    Transaction superuser_{open_postgresql(address("admin", "postgres"), {})};
    // The seats start empty: neither role nor database exists until SetUp has run the README's
    // statements.
    std::optional<Seat> boss_;
    std::optional<Seat> wang_;
};

TEST_F(ReadmeOffice, StaffWritesNoDepotUserRightSettingSchemaOrLogRow) {
    // These go straight to the server, past the windows and their own checks on rights, so the
    // refusals come from the privileges granted in the README. TRUNCATE is tried beside DELETE
    // because PostgreSQL grants the two separately.
    const char* const writes[] = {
        "DELETE FROM Tdepot",
        "INSERT INTO Tdepot VALUES ('D2', '分仓')",
        "UPDATE Tuser SET is_admin = 'y'",
        "INSERT INTO Tuser (userid, username, is_admin) VALUES ('li', '李', 'y')",
        "INSERT INTO Tuser_right VALUES ('li', 'import', 'red')",
        "DELETE FROM Tuser_depot",
        "UPDATE Tsetting SET allow_nill = 'y'",
        "UPDATE Tbuydesk_schema SET version = version + 1",
        "DELETE FROM Toperlog",
        "TRUNCATE Toperlog",
        "UPDATE Toperlog SET amt = 0",
        "DELETE FROM Tsqlerrlog",
        "INSERT INTO Tcustomer VALUES ('C1', '某客户')",
    };
    for (const char* sql : writes) EXPECT_THAT(refusal(sql), HasSubstr("permission denied")) << sql;
    // The depot and its assignment from SetUp are still there, and no second depot was added.
    EXPECT_EQ(books("SELECT count(*) FROM Tdepot"), "1");
    EXPECT_EQ(books("SELECT count(*) FROM Tuser_depot"), "1");
}

TEST_F(ReadmeOffice, TheServerSaysWhoWroteALogEntryWhenAndInWhatOrder) {
    // Numbers of entries yet to come, taken ahead, would make the clerks' own entries fail.
    EXPECT_EQ(refusal(concat("INSERT INTO Toperlog (log_id, logdate, userid, module, action)"
                             " SELECT n, '2000-01-01', '",
                             boss, "', 'import', '删除' FROM generate_series(1, 10) n")),
              "done");
    EXPECT_EQ(refusal(concat("INSERT INTO Tsqlerrlog (log_id, logdate, userid, message)"
                             " VALUES (1, '2000-01-01', '",
                             boss, "', '-')")),
              "done");
    // Both inserts were accepted, yet the claimed user and date did not survive: the entries bear
    // wang's name, and the next check finds none dated before today.
    EXPECT_EQ(books("SELECT DISTINCT userid FROM Toperlog UNION ALL SELECT userid FROM Tsqlerrlog"),
              concat(wang, "; ", wang));
    EXPECT_EQ(books("SELECT count(*) FROM Toperlog WHERE logdate < current_date"
                    " UNION ALL SELECT count(*) FROM Tsqlerrlog WHERE logdate < current_date"),
              "0; 0");

    const Clerk clerk = wang_->enter(receipt_type, {{"P1", "3", "10"}});
    EXPECT_EQ(wang_->press(clerk, "cb_save"), saved);
    // The ten entries above took the numbers 1 to 10, so the receipt's own entry is 11.
    EXPECT_EQ(books("SELECT log_id, action FROM Toperlog WHERE log_id = (SELECT max(log_id) FROM Toperlog)"),
              "11|新增");
}

TEST_F(ReadmeOffice, TheServerDatesALogEntryWhenItIsMadeByItsOwnClockWhateverTheLoginSets) {
    // boss's sessions keep the server's own zone.
    const auto now = [&] { return books("SELECT date_trunc('second', localtimestamp)"); };
    // Claims a false user and an old date; the remark is what finds the entry again.
    const auto entry = [](std::string_view remark) {
        return concat(
            "INSERT INTO Toperlog (logdate, userid, module, action, remark)"
            " VALUES ('2000-01-01', 'x', 'import', '新增', '",
            remark, "')");
    };
    // Answers "t|t" if the entry is dated no earlier than the time read beforehand plus three
    // seconds for each statement in before_it, and no later than now. Both limits come from boss's
    // session, so a zone set by wang cannot shift them.
    const auto dated = [&](Transaction& sqlca, std::string_view remark,
                           std::initializer_list<std::string_view> before_it = {}) {
        const std::string earliest = now();
        UnitOfWork work{sqlca};
        // Runs inside the same unit of work as the entry, so that its start and the making of the
        // entry lie apart.
        for (const std::string_view sql : before_it) sqlca.select(sql);
        sqlca.execute(entry(remark));
        work.commit();
        return query(boss_->workstation.sqlca(),
                     "SELECT logdate >= ?::timestamp + interval '3 seconds' * ?, logdate <= localtimestamp(0)"
                     " FROM Toperlog WHERE remark = ?",
                     {earliest, before_it.size(), remark});
    };

    // In PostgreSQL localtimestamp stands still at the start of the transaction. An entry dated by
    // it would be three seconds too early and give "f|t".
    EXPECT_EQ(dated(wang_->workstation.sqlca(), "held open", {"SELECT pg_sleep(3)"}), "t|t");
    // The sign in these zone names is reversed: this one is 14 hours ahead of UTC. A date taken
    // from the session's zone would run ahead of the server's clock.
    wang_->workstation.sqlca().select("SET TimeZone = 'Etc/GMT-14'");
    EXPECT_EQ(dated(wang_->workstation.sqlca(), "session"), "t|t");

    // Twelve hours behind UTC, the error in the other direction. A role's setting applies to
    // sessions started afterwards, hence the new seat, and SHOW proves that it took hold.
    wang_->workstation.sqlca().select(concat("ALTER ROLE ", wang, " SET TimeZone = 'Etc/GMT+12'"));
    Seat again{open_database(address(wang, books_name)), wang};
    EXPECT_EQ(query(again.workstation.sqlca(), "SHOW TimeZone"), "Etc/GMT+12");
    EXPECT_EQ(dated(again.workstation.sqlca(), "role"), "t|t");
}

TEST_F(ReadmeOffice, StaffOpenBooksOfAnEarlierVersionAndTheirOwnerGivesThemTheIndexesAddedSince) {
    // The names are in lower case because PostgreSQL folds unquoted names that way in its
    // catalogue.
    const auto later_indexes = [&] {
        return books(
            "SELECT count(*) FROM pg_indexes WHERE indexname IN"
            " ('timport_product_by_order', 'tbimport_product_by_receipt')");
    };
    drop_indexes_added_since(boss_->workstation.sqlca());
    // The clerk has to come first: he must get in although the indexes are missing and he cannot
    // add them, as that takes the owner of the tables. Once boss has opened the books, the count
    // could no longer show this.
    Seat clerk{open_database(address(wang, books_name)), wang};
    EXPECT_EQ(later_indexes(), "0");
    Seat owner{open_database(address(boss, books_name)), boss};
    EXPECT_EQ(later_indexes(), "2");
}

TEST_F(ReadmeOffice, OnlyStaffAndBossMayConnectToTheBooks) {
    // May log in to the server but is not made a member of staff. PostgreSQL lets any role connect
    // to a new database by default, so this fails unless the README's statements take that away.
    superuser_.select(concat("CREATE ROLE ", outsider, " LOGIN"));
    try {
        open_database(address(outsider, books_name));
        ADD_FAILURE() << "an outsider connected";
    } catch (const CannotOpen& error) {
        EXPECT_THAT(error.what(), HasSubstr("permission denied for database"));
    }
}

TEST_F(ReadmeOffice, AClerkIsToldInChineseThatTheServerDeniesHimARight) {
    write(boss_->workstation.sqlca(), {concat("REVOKE INSERT ON Timport FROM ", own("staff"))});
    const Clerk clerk = wang_->enter(receipt_type, {{"P1", "3", "10"}});
    // The first message joins the Chinese explanation with the server's own words, which name the
    // table in lower case; the second may be anything.
    EXPECT_THAT(wang_->press(clerk, "cb_save"),
                testing::ElementsAre(testing::AllOf(testing::StartsWith("没有权限"),
                                                    HasSubstr("permission denied for table timport")),
                                     testing::_));

    Transaction& sqlca = wang_->workstation.sqlca();
    // The same explanation has to appear for a statement run outside a window's button.
    EXPECT_EQ(wang_->runtime().attempt([&] { write(sqlca, {"DELETE FROM Tdepot"}); }), Outcome::stopped);
    EXPECT_THAT(wang_->told(),
                testing::ElementsAre(testing::AllOf(testing::StartsWith("没有权限"),
                                                    HasSubstr("permission denied for table tdepot"))));

    // Signing in reads what the books are and who their users are.
    for (const std::string_view table : {"Tbuydesk_schema", "Tuser"}) {
        // One table is closed at a time, and the grant at the end of the round opens it again.
        // Otherwise the second round could fail on the first table and prove nothing about its
        // own.
        write(boss_->workstation.sqlca(), {concat("REVOKE SELECT ON ", table, " FROM ", own("staff"))});
        try {
            // Opening the books and signing in both happen here, so a refusal at either step is
            // caught.
            const Seat seat{open_database(address(wang, books_name)), wang};
            ADD_FAILURE() << "signed in without " << table;
        } catch (const CannotOpen& error) {
            EXPECT_THAT(error.what(), testing::AllOf(testing::StartsWith("无法打开账套：没有权限"),
                                                     HasSubstr("permission denied for table")))
                << table;
        }
        write(boss_->workstation.sqlca(), {concat("GRANT SELECT ON ", table, " TO ", own("staff"))});
    }
}

TEST_F(ReadmeOffice, AClerkSavesAndAuditsAReceipt) {
    const Clerk clerk = wang_->enter(receipt_type, {{"P1", "3", "10"}});
    EXPECT_EQ(wang_->press(clerk, "cb_save"), saved);
    // Saving and auditing are two presses and leave two log entries, unlike the audits of unsaved
    // documents in the next test, which leave one.
    EXPECT_EQ(wang_->press(clerk, "cb_check"), saved);
    EXPECT_EQ(books("SELECT qty FROM Tbatch_stock"), "3");
    // 3 × 10, posted by the audit together with the stock of 3.
    EXPECT_EQ(books("SELECT amt FROM Tpay_account"), "30");
    EXPECT_EQ(books("SELECT userid, action FROM Toperlog ORDER BY log_id"),
              concat(wang, "|新增; ", wang, "|审核"));
}

TEST_F(ReadmeOffice, AClerkWithEveryRightDoesADaysWork) {
    Transaction& sqlca = boss_->workstation.sqlca();
    // Four modules times six actions and five single rights make 29. The two that SetUp has
    // already given are left out, so 27 rows are added.
    write(
        sqlca,
        {concat(
            "INSERT INTO Tuser_right SELECT '", wang,
            "', module, action FROM ("
            "SELECT module, action FROM (VALUES ('iorder'), ('import'), ('bimport'), ('cinvoice')) m"
            " (module) CROSS JOIN (VALUES ('look'), ('input'), ('modify'), ('update'), ('red'), ('delete')) a"
            " (action) UNION VALUES ('pay', 'input'), ('vendor', 'look'), ('vendor', 'modify'),"
            " ('product', 'look'), ('product', 'modify')) r (module, action)"
            " WHERE NOT EXISTS (SELECT 1 FROM Tuser_right u WHERE u.module = r.module"
            " AND u.action = r.action)")});
    Seat& clerk = *wang_;
    clerk.audit(order_type, {{"P1", "5", "10"}});
    const std::string receipt = clerk.audit(receipt_type, {{"P1", "5", "10"}});
    // Takes the audit back and then audits the same receipt again, so the log must show three
    // entries for it.
    clerk.take_back(receipt_type, receipt);
    clerk.finish(clerk.view(receipt_type, receipt));
    clerk.audit(return_type, {{"P1", "1", "10"}});
    // Of the 5 received, 1 has gone back, which leaves the 4 invoiced here.
    clerk.audit(invoice_type, {{"P1", "4", "10"}});

    // The button opens the payment window, which is then looked up among the open ones rather than
    // opened by the test.
    clerk.view(receipt_type, receipt).press("cb_pay");
    const Clerk payments{clerk.runtime().find_open(win::w_pay_delete)};
    type_into(payments.window().control<Grid>("dw_entry"), 1, "pay_amt", "20");
    EXPECT_EQ(clerk.press(payments, "cb_save"), saved);

    for (const auto& [window, code] : {std::pair{win::w_basew_vendor, "V1"}, {win::w_basew_product, "P1"}}) {
        const Clerk editor{clerk.runtime().open(window)};
        // Filtering by the code brings the wanted record to row 1, which the next line edits.
        editor.window().control<TextBox>("sle_filter").type(code);
        type_into(editor.window().control<Grid>("dw_record"), 1, "name", "改名");
        EXPECT_EQ(clerk.press(editor, "cb_save"), saved) << window;
    }

    // One entry for each action, in the order in which they were done; the log number gives that
    // order even where entries share a second.
    EXPECT_EQ(books("SELECT module, action FROM Toperlog ORDER BY log_id"),
              "iorder|审核; import|审核; import|取消审核; import|审核; bimport|审核; cinvoice|审核; pay|新增;"
              " vendor|修改; product|修改");
    EXPECT_EQ(books("SELECT DISTINCT userid FROM Toperlog"), wang);
    // A denied statement would leave an entry here, so the day's work needed no privilege that
    // staff lacks.
    EXPECT_EQ(books("SELECT count(*) FROM Tsqlerrlog"), "0");
}

}  // namespace
}  // namespace buydesk::test
