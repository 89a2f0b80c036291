/*
 * Draws ids and batch numbers from the rows of Tcounter, one row for each series name. A draw
 * first advances the counter and then looks in the books for a stored value in the drawn range,
 * drawing again when it finds one. `draw_id` joins an open unit of work or makes its own, while
 * `draw_batch_numbers` takes a whole run at once.
 */
#include "host/numbers.h"

#include "framework/document_type.h"
#include "runtime/text.h"

namespace buydesk {
namespace {

struct Series {
    std::string_view name;
    std::string_view prefix;
    std::size_t digits;
    /// Finds a stored value between two bounds.
    std::string stored_between;

    // The fixed width matters: BETWEEN compares text, and only padded numbers sort as text in the
    // order of their values.
    std::string text(std::int64_t number) const { return concat(prefix, zero_padded(number, digits)); }
};

Series id_series(std::string_view prefix) {
    const auto in = [prefix](std::string_view table, std::string_view column) {
        return Series{prefix, prefix, 8,
                      concat("SELECT 1 FROM ", table, " WHERE ", column, " BETWEEN ? AND ? LIMIT 1")};
    };
    if (prefix == "PA") return in("Tpay_account", "account_id");
    for (const DocumentType* type : document_types) {
        if (prefix == type->id_prefix) return in(type->header_table, type->id_column);
    }
    throw std::logic_error(concat("no ids begin with ", prefix));
}

/// Returns the first of `count` unused numbers in a row.
std::int64_t draw(Transaction& sqlca, const Series& series, std::int64_t count) {
    // The step doubles after each collision, so a counter far behind catches up in few rounds, at
    // the price of a gap. With `count` 1, a counter at 0 and the numbers 1 to 5 stored, the draws
    // end at 1, 3 and 7. The first two are taken, so 7 is returned and 6 stays unused.
    for (std::int64_t step = count;; step *= 2) {
        std::int64_t last = 0;
        const Arguments advance{series.name, step};
        sqlca.execute(
            {"INSERT INTO Tcounter VALUES (?, ?) ON CONFLICT (series)"
             " DO UPDATE SET last_number = Tcounter.last_number + excluded.last_number RETURNING last_number",
             {&advance, 1},
             [&last](std::size_t, const Record& row) { last = row.number(0).value_or(0).to_integer(); }});
        const std::int64_t first = last - count + 1;
        if (!sqlca.select_one(series.stored_between, {series.text(first), series.text(last)})) return first;
    }
}

}  // namespace

std::string draw_id(Transaction& sqlca, std::string_view prefix) {
    const Series series = id_series(prefix);
    // Here the advance of the counter is committed or undone together with the caller's other
    // changes.
    if (sqlca.in_unit_of_work()) return series.text(draw(sqlca, series, 1));

    UnitOfWork work{sqlca};
    const std::int64_t number = draw(sqlca, series, 1);
    try {
        work.commit();
    } catch (const DatabaseError& error) {
        // Whether or not the number was used up, no document is in doubt.
        if (error.kind() != DatabaseError::Kind::outcome_unknown) throw;
        throw DatabaseError(DatabaseError::Kind::disconnected, error.what(), error.statement());
    }
    return series.text(number);
}

std::vector<std::string> draw_batch_numbers(Transaction& sqlca, std::size_t count) {
    if (count == 0) return {};
    const Series series{
        "batch", "", 12,
        "SELECT 1 FROM Tbatch_stock WHERE batchno <> '000000000000' AND batchno BETWEEN ? AND ? LIMIT 1"};
    std::int64_t next = draw(sqlca, series, static_cast<std::int64_t>(count));
    std::vector<std::string> numbers(count);
    for (std::string& number : numbers) number = series.text(next++);
    return numbers;
}

}  // namespace buydesk
