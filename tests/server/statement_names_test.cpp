// The statements that a connection keeps prepared on the server by name, and those past their number.

#include <gmock/gmock.h>

#include "runtime/text.h"
#include "storage/database.h"
#include "tests/support/scratch_database.h"

namespace buydesk::test {
namespace {

/// How many statements a connection keeps by name. A new one after them is prepared unnamed, in the one
/// place that the server keeps for such a statement.
constexpr int most_named_statements = 512;

const Arguments none;

/// Sends `count` reads that are new to the connection, all together.
void read_new_statements(Transaction& sqlca, int count) {
    std::vector<std::string> sql;
    for (int each = 0; each < count; ++each)
        sql.push_back(concat("SELECT ", std::to_string(each), " AS new"));
    std::vector<Request> reads;
    for (const std::string& each : sql) reads.push_back({each, {&none, 1}});
    sqlca.select(reads);
}

/// The rows of each read, sent together: "|" between fields, "; " between rows.
std::vector<std::string> answers(Transaction& sqlca, std::initializer_list<std::string_view> sql) {
    std::vector<std::string> rows(sql.size());
    std::vector<Request> reads;
    for (const std::string_view each : sql) {
        reads.push_back({each, {&none, 1}, [&rows, read = reads.size()](std::size_t, const Record& row) {
                             std::string& text = rows[read];
                             if (!text.empty()) text += "; ";
                             for (std::size_t field = 0; field < row.size(); ++field)
                                 text += concat(field == 0 ? "" : "|", row.text(field));
                         }});
    }
    sqlca.select(reads);
    return rows;
}

TEST(StatementNames, AStatementRepeatedOnceTheNamesAreUsedUpGetsItsOwnAnswer) {
    const ScratchDatabase database;
    Transaction sqlca{open_database(database.location()).connection};
    read_new_statements(sqlca, most_named_statements);
    ASSERT_EQ(answers(sqlca, {"SELECT count(*) FROM pg_prepared_statements"}),
              std::vector<std::string>{std::to_string(most_named_statements)});

    // Both go unnamed, and B takes the place that A had before A comes again, in the same round trip
    // and in later ones.
    constexpr std::string_view a = "SELECT 'A'";
    constexpr std::string_view b = "SELECT 'B', 2";
    EXPECT_EQ(answers(sqlca, {a, b, a}), (std::vector<std::string>{"A", "B|2", "A"}));
    EXPECT_EQ(answers(sqlca, {b}), std::vector<std::string>{"B|2"});
    EXPECT_EQ(answers(sqlca, {a}), std::vector<std::string>{"A"});
}

}  // namespace
}  // namespace buydesk::test
