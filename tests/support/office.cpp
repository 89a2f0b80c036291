/*
 * Works the entry windows as a user would, by typing, pressing buttons and answering questions,
 * and turns what the screen says and the books hold into strings to compare. Messages gather on
 * the seat's screen until told() empties it, so a press also returns those left from earlier
 * steps. save and audit chain enter, one button and cb_exit into the id of a stored document.
 * Office fills a new database before the test body runs.
 */
#include "tests/support/office.h"

namespace buydesk::test {
namespace {

Database logged_in_as(Database database, const std::string& userid) {
    database.login = userid;
    return database;
}

}  // namespace

// The screen is declared before the workstation, so it exists when the workstation is given it and
// outlives it.
Seat::Seat(Database database, const std::string& userid)
    : workstation(logged_in_as(std::move(database), userid), screen) {}

Clerk Seat::enter(const DocumentType& type, const std::vector<TypedLine>& lines, const std::string& vendor) {
    Clerk clerk = Clerk::at(workstation, type);
    // told() runs only when the expectation fails. After a success, messages from typing stay on
    // the screen, and finish would fail on them because it expects nothing but the saved message.
    EXPECT_TRUE(clerk.type(col::vendor_id, vendor) && clerk.enter(lines)) << join(told(), " ");
    // Document types are told apart by address, so a copy of invoice_type would not count as an
    // invoice.
    if (&type == &invoice_type) clerk.type(col::invoice_id, clerk.id());
    return clerk;
}

Texts Seat::press(const Clerk& clerk, std::string_view button, std::optional<Answer> answer) {
    // No answer here means that none is queued, not Enter: a question then throws, unless the test
    // has filled screen.answers itself.
    if (answer) screen.answers.push_back(answer);
    clerk.press(button);
    // An answer that no question took must not reach the question of a later press.
    screen.answers.clear();
    return told();
}

Texts Seat::take_back(const DocumentType& type, const std::string& id, std::string_view button) {
    const Clerk clerk = view(type, id);
    const Texts messages = press(clerk, button, Answer::yes);
    clerk.press("cb_exit");
    // The first message is dropped as the question, so the button has to ask one and earlier
    // messages must have been read: {question, "a"} gives {"a"}.
    return {messages.begin() + 1, messages.end()};
}

std::string Seat::refusal(const Clerk& clerk) {
    const Texts messages = press(clerk, "cb_save");
    return concat(join(messages, " "), " ", cursor(clerk));
}

std::string Seat::finish(const Clerk& clerk, std::string_view button) {
    EXPECT_EQ(press(clerk, button), saved);
    clerk.press("cb_exit");
    return clerk.id();
}

std::string Seat::save(const DocumentType& type, const std::vector<TypedLine>& lines,
                       const std::string& vendor) {
    return finish(enter(type, lines, vendor), "cb_save");
}

std::string Seat::audit(const DocumentType& type, const std::vector<TypedLine>& lines,
                        const std::string& vendor) {
    return finish(enter(type, lines, vendor));
}

// The scratch database is a base listed before Seat, so location() is ready here, and the seat is
// gone before the database is dropped.
Office::Office() : Seat(open_database(location())) {
    // The order matters: the depots come first, and the UPDATE follows the clerk's INSERT so that
    // it reaches every user. V2 and P2 leave NULL where V1 and P1 have 'y'.
    change({
        "INSERT INTO Tdepot VALUES ('D1', '总仓'), ('D2', '分仓')",
        "INSERT INTO Tuser (userid, username) VALUES ('clerk', '小王')",
        "UPDATE Tuser SET depot_id = 'D1'",
        "INSERT INTO Tuser_depot VALUES ('clerk', 'D1')",
        R"(INSERT INTO Tvendor VALUES
            ('V1', '甲公司', '甲', '张三', 'y'), ('V2', '乙公司', '乙', NULL, NULL),
            ('V9', '停业公司', '停', NULL, 'n'))",
        R"(INSERT INTO Tproduct (product_id, name, unit, bprice, aboutprice, valid_day, useflag) VALUES
            ('P1', '大米', '袋', 10, '0', NULL, 'y'), ('P2', '面粉', '袋', 3, '0', NULL, NULL),
            ('B1', '牛奶', '箱', 12, '1', 30, 'y'), ('P9', '停产品', '个', 1, '0', NULL, 'n'))",
    });
}

std::string Office::stock(const std::string& product_id) {
    return books("SELECT qty, price FROM Tbatch_stock WHERE product_id = ? ORDER BY depot_id, batchno",
                 {product_id});
}

// The right goes to the user 'clerk', whichever seat the test works at. Both words become part of
// the SQL text, so they must not contain a single quote.
void Office::grant(std::string_view module, std::string_view action) {
    change({concat("INSERT INTO Tuser_right VALUES ('clerk', '", module, "', '", action, "')")});
}

std::string cells(Row row, std::initializer_list<std::string_view> columns) {
    Texts texts;
    for (const std::string_view column : columns)
        texts.push_back(row.value(column).is_null() ? "null" : row.text(column));
    return join(texts, "|");
}

std::string cells(Grid& grid, std::initializer_list<std::string_view> columns) {
    Texts rows;
    for (const Row row : grid.rows()) rows.push_back(cells(row, columns));
    return join(rows, "; ");
}

std::string cursor(const Clerk& clerk) {
    const auto* grid = dynamic_cast<const Grid*>(clerk.window().focused());
    // The cast also gives null when nothing has the focus, so that case and a focused control
    // other than a grid both read "nowhere".
    if (!grid) return "nowhere";
    return concat(grid->name(), " ", std::to_string(grid->current_row()), " ", grid->current_column());
}

}  // namespace buydesk::test
