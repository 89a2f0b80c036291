// How a row set's pending changes become SQL.

#include <deque>
#include <limits>
#include <map>
#include <utility>

#include "runtime/row_set.h"
#include "runtime/text.h"

namespace buydesk {

/// The statements of one write, sent together: one round trip on a server. Each of their runs finds one
/// row by its key, or inserts one.
struct RowSet::Writes {
    /// Unknown until the statement has been carried out.
    static constexpr std::size_t not_answered = std::numeric_limits<std::size_t>::max();

    // Deques, because growing at the end leaves their elements where they are. The requests refer
    // to these elements, and in a vector an added statement could move the earlier ones.
    std::deque<std::string> sql;
    std::deque<std::vector<Arguments>> rows;
    std::deque<std::size_t> changed;
    std::vector<Request> requests;

    void add(std::string statement, std::vector<Arguments> runs, RowSink on_row = {}) {
        // A statement without rows is not sent, so callers may pass an empty list, as
        // `write_inserted` can.
        if (runs.empty()) return;
        const std::string& text = sql.emplace_back(std::move(statement));
        const std::vector<Arguments>& each = rows.emplace_back(std::move(runs));
        requests.push_back({.sql = text, .runs = each, .on_row = std::move(on_row)});
        requests.back().changed = &changed.emplace_back(not_answered);
    }

    /// As when they ran one by one: the first statement that was carried out and missed a row is refused,
    /// whatever a later one did.
    void require_every_row() const {
        for (std::size_t each = 0; each < requests.size() && changed[each] != not_answered; ++each) {
            // Each run must affect one row. With three runs and a count of 2, one row was not
            // found by its stored key, and the write is refused.
            if (changed[each] != rows[each].size())
                throw DatabaseError(DatabaseError::Kind::other, "数据已被其他用户修改或删除", sql[each]);
        }
    }
};

void RowSet::update(Transaction& sqlca) {
    // `write` runs at once, while the lambda waits for the COMMIT. It holds `this`, so the row set
    // must still exist at the same address by then.
    sqlca.after_commit([this, keys = write(sqlca)] { mark_stored(keys); });
}

std::vector<Value> RowSet::write(Transaction& sqlca) const {
    Writes writes;
    std::vector<Value> keys;
    // Deletes go first, so that a changed or new row can take over a unique value that a deleted
    // row held.
    write_deleted(writes);
    write_changed(writes);
    write_inserted(writes, keys);
    // A row that is no longer where it was read must not pass for written.
    try {
        sqlca.execute(writes.requests);
    } catch (const DatabaseError&) {
        // If an earlier statement missed a row, that is reported in place of the later failure.
        // Otherwise the original error is passed on.
        writes.require_every_row();
        throw;
    }
    writes.require_every_row();
    return keys;
}

void RowSet::write_deleted(Writes& writes) const {
    std::vector<Arguments> keys;
    // Uses the stored key, so a row whose key was edited before its removal is still found.
    for (const Entry& entry : deleted_) keys.push_back(stored_key(entry));
    if (keys.empty()) return;
    writes.add(concat("DELETE FROM ", object_->table, " WHERE ", object_->key_test()), std::move(keys));
}

void RowSet::write_changed(Writes& writes) const {
    // Rows with the same changed columns share one statement. Two rows changed only in a price and
    // one changed in price and amount make two statements, with two runs and one.
    std::map<std::vector<std::string_view>, std::vector<Arguments>> rows_by_changed_columns;
    for (const Entry& entry : rows_) {
        if (entry.is_new || entry.edited.empty()) continue;
        std::vector<std::string_view> names;
        Arguments arguments;
        for (std::size_t column = 0; column < entry.edited.size(); ++column) {
            // Edited rows carry all their columns, so the ones that still equal the stored value
            // are sorted out here.
            if (!object_->columns[column].saved || entry.edited[column] == stored_of(entry, column)) continue;
            names.push_back(object_->columns[column].name);
            arguments.push_back(entry.edited[column]);
        }
        if (names.empty()) continue;
        // The key parts follow the new values, because the placeholders of the WHERE clause come
        // after those of SET.
        for (Value& part : stored_key(entry)) arguments.push_back(std::move(part));
        rows_by_changed_columns[names].push_back(std::move(arguments));
    }
    for (auto& [names, rows] : rows_by_changed_columns) {
        // The separator supplies all but the last placeholder: names a and b give "SET a = ?, b =
        // ? WHERE ".
        writes.add(concat("UPDATE ", object_->table, " SET ", join(names, " = ?, "), " = ? WHERE ",
                          object_->key_test()),
                   std::move(rows));
    }
}

void RowSet::write_inserted(Writes& writes, std::vector<Value>& keys) const {
    std::vector<std::size_t> columns;
    std::vector<std::string_view> names;
    for (const Column& column : object_->columns) {
        // A generated key is left out of the column list so that the database fills it in;
        // RETURNING brings it back.
        if (!column.saved || (object_->key_is_generated && column.name == object_->key.front())) continue;
        columns.push_back(index_of(column.name));
        names.push_back(column.name);
    }

    std::vector<Arguments> rows;
    for (const Entry& entry : rows_) {
        // New rows without any value are not sent, and `mark_stored` leaves them new.
        if (!entry.is_new || entry.edited.empty()) continue;
        Arguments& arguments = rows.emplace_back();
        arguments.reserve(columns.size());
        for (const std::size_t column : columns) arguments.push_back(entry.edited[column]);
    }

    std::string sql = concat("INSERT INTO ", object_->table, " (", join(names, ", "), ") VALUES (",
                             marks(names.size()), ")");
    if (object_->key_is_generated) sql += concat(" RETURNING ", object_->key.front());
    // The sink runs during `execute`, so `keys` must outlive that call; it belongs to `write`.
    writes.add(std::move(sql), std::move(rows),
               [&keys](std::size_t, const Record& row) { keys.emplace_back(row.number(0)); });
}

void RowSet::mark_stored(std::span<const Value> generated_keys) {
    auto next_key = generated_keys.begin();
    for (Entry& entry : rows_) {
        if (entry.edited.empty()) continue;
        if (entry.is_new && object_->key_is_generated) {
            // Keys are handed out by order alone. This loop must therefore pass the new rows in
            // the same order, and skip the same ones, as `write_inserted` did.
            entry.edited[index_of(object_->key.front())] = *next_key++;
        }
        // The edited values become the stored ones, and emptying the vector is what marks the row
        // as unchanged.
        entry.stored = record_of(std::exchange(entry.edited, {}));
        entry.is_new = false;
    }
    deleted_.clear();
    notify();
}

Arguments RowSet::stored_key(const Entry& entry) const {
    Arguments key;
    for (const std::string_view column : object_->key) key.push_back(stored_of(entry, index_of(column)));
    return key;
}

}  // namespace buydesk
