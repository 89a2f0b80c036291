/*
 * Keeps each row as the packed record the database delivered and, once it is edited, a full vector
 * of its current values. Reads take the edited vector if there is one and otherwise convert the
 * stored field. `Row` is a position that looks its entry up on each use, while `Cells` is a
 * detached copy of values that is written back in one go. Single cells change through `assign`,
 * which adjusts the column totals by the difference; wholesale changes take a row out of the
 * totals and add it again. The watcher is called once the change is in place.
 */
#include "runtime/row_set.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace buydesk {
namespace {

/// Cheap to work out, and different for most of the names of one object.
std::size_t hash_of(std::string_view name) {
    // "ab" gives 2 * 131 + 97 * 31 + 98 = 3367, which the mask of 127 turns into slot 39. An empty
    // name is handled apart because it has no first or last character to read. The casts keep
    // bytes above 127 from becoming negative.
    return name.empty() ? 0
                        : name.size() * 131 + std::size_t{static_cast<unsigned char>(name.front())} * 31 +
                              static_cast<unsigned char>(name.back());
}

/// A computed column's value: the product of its two factors, not rounded, and empty where either is.
Value product_of(const Value& factor, const Value& other) {
    const auto a = factor.number();
    const auto b = other.number();
    return a && b ? Value{*a * *b} : Value{};
}

}  // namespace

RowStatus Row::status() const {
    // A cell set back to its stored value still leaves the row changed, since `set` does not empty
    // the edited vector. `write_changed` later finds no differing column in such a row and sends
    // nothing for it.
    const bool edited = !rows_->at(position_).edited.empty();
    if (is_new()) return edited ? RowStatus::inserted_and_changed : RowStatus::inserted;
    return edited ? RowStatus::changed : RowStatus::unchanged;
}

bool Row::is_new() const { return rows_->at(position_).is_new; }

Value Row::value(std::string_view column) const { return rows_->value(position_, rows_->index_of(column)); }

std::string Row::text(std::string_view column) const { return value(column).text(); }

Value Row::stored(std::string_view column) const {
    return rows_->stored_of(rows_->at(position_), rows_->index_of(column));
}

void Row::set(std::string_view column, Value value) const {
    rows_->set(rows_->at(position_), rows_->index_of(column), std::move(value));
}

void Row::copy(const Row& source, std::initializer_list<std::string_view> columns) const {
    // Goes by name through both row sets, so the source may belong to another object. Each cell
    // that differs gives its own notice and recomputes its dependants; use `Cells` to have a
    // single one.
    for (const std::string_view column : columns) set(column, source.value(column));
}

Cells Row::cells() const { return {*rows_, position_, rows_->values_of(rows_->at(position_))}; }

void Row::set(Cells cells) const {
    // Only the row set and the position are compared, so cells must be written back before a sort
    // or removal puts another row at that position.
    if (cells.rows_ != rows_ || cells.position_ != position_)
        throw std::logic_error("the cells are of another row");
    RowSet::Entry& entry = rows_->at(position_);
    // Taken before the first `assign`, as the comparison below needs the old values while the
    // entry is changing.
    const std::vector<Value> before = rows_->values_of(entry);
    // Runs before the entry is touched, so an overflowing product leaves the row and the totals as
    // they were. A computed cell whose factors did not change keeps whatever the cells hold for
    // it.
    rows_->compute(cells.values_, &before);
    bool changed = false;
    for (std::size_t column = 0; column < before.size(); ++column) {
        // If nothing differs, `assign` is never reached: the row stays unedited and the watcher is
        // not called.
        if (cells.values_[column] == before[column]) continue;
        rows_->assign(entry, column, std::move(cells.values_[column]));
        changed = true;
    }
    if (changed) rows_->notify();
}

void Row::set_stored(std::string_view column, const Value& value) const {
    set(column, value);
    RowSet::Entry& entry = rows_->at(position_);
    std::vector<Value> stored;
    for (const Column& each : rows_->object().columns) {
        // `stored.size()` is the index of the column being filled, because it is read before the
        // push adds the new value.
        stored.push_back(each.name == column ? value : rows_->stored_of(entry, stored.size()));
    }
    entry.stored = record_of(stored);
    // When no other change is pending, the row counts as unchanged again. The totals need no
    // correction, as `set` has adjusted them and the current values stay the same.
    if (entry.edited == stored) entry.edited.clear();
}

void Row::revert() const {
    RowSet::Entry& entry = rows_->at(position_);
    // The totals count current values, so the row is taken out while its edits still stand and
    // added again without them. With a total of 40, an edited 15 and a stored 10, this goes 40,
    // 25, 35.
    rows_->add_to_totals(entry, -1);
    entry.edited.clear();
    rows_->add_to_totals(entry, +1);
    rows_->notify();
}

void Row::reread(Transaction& sqlca) const {
    DataObject by_key = rows_->object();
    // The key test replaces the object's own condition in this copy, so the row is found even if
    // it no longer meets that condition.
    by_key.where = by_key.key_test();
    RowSet::Entry& entry = rows_->at(position_);
    // The stored key is used, since an edited key may not exist in the database yet.
    const Arguments key = rows_->stored_key(entry);
    RowSet fresh = RowSet::read_each(sqlca, std::move(by_key), {&key, 1});
    if (fresh.size() == 0) return;
    // Has to come before the entry is replaced, because the old values are needed to take them out
    // of the totals.
    rows_->add_to_totals(entry, -1);
    entry = std::move(fresh.at(1));
    rows_->add_to_totals(entry, +1);
    rows_->notify();
}

bool Row::is_selected() const { return rows_->at(position_).selected; }

void Row::select(bool selected) const {
    // Selecting is no pending change: it leaves the edited values alone, and gives notice only if
    // the flag really turns.
    if (std::exchange(rows_->at(position_).selected, selected) != selected) rows_->notify();
}

Value Cells::value(std::string_view column) const { return values_[rows_->index_of(column)]; }

// Nothing is computed, totalled or announced here. A computed cell read back from these cells may
// therefore be out of date until they are written into a row.
void Cells::set(std::string_view column, Value value) { values_[rows_->index_of(column)] = std::move(value); }

void Cells::copy(const Row& source, std::initializer_list<std::string_view> columns) {
    for (const std::string_view column : columns) set(column, source.value(column));
}

// `totals_` gets one entry per column, totalled or not, so its size also serves as the column
// count elsewhere. `names_` holds views into the object, which `object_` keeps alive.
RowSet::RowSet(std::shared_ptr<const DataObject> object)
    : object_(std::move(object)), totals_(object_->columns.size()) {
    names_.reserve(object_->columns.size());
    for (const Column& column : object_->columns) names_.push_back(column.name);
    // Open addressing, at most half full, in slots that hold a column's index plus one. It is part of
    // the row set, which is made for every read, however small.
    const std::size_t mask = slots_.size() - 1;
    // The first of two columns of one name is found first, as by the data object.
    for (std::size_t index = 0; index < std::min(names_.size(), slots_.size() / 2); ++index) {
        std::size_t slot = hash_of(names_[index]) & mask;
        while (slots_[slot] != 0) slot = (slot + 1) & mask;
        // The index is stored plus one so that 0 can mean a free slot; the largest entry, 64, fits
        // the byte.
        slots_[slot] = static_cast<std::uint8_t>(index + 1);
    }
    for (std::size_t column = 0; column < names_.size(); ++column) {
        if (object_->columns[column].totalled) totalled_.push_back(column);
    }
    for (std::size_t computed = 0; computed < names_.size(); ++computed) {
        const auto& factors = object_->columns[computed].factors;
        if (factors.empty()) continue;
        // The name table must be filled by now, as `index_of` reads it.
        const std::size_t first = index_of(factors[0]);
        const std::size_t second = index_of(factors[1]);
        // Entered from both sides so that a change of either factor finds the product. If columns
        // 2 and 3 make column 4, the entries are {2, 3, 4} and {3, 2, 4}.
        factors_.push_back({first, second, computed});
        factors_.push_back({second, first, computed});
    }
}

std::size_t RowSet::index_of(std::string_view column) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash_of(column) & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
        const std::size_t index = slots_[slot] - 1u;
        // Mostly the name is the very one that the object was made with.
        const std::string_view name = names_[index];
        // Comparing the address and length first saves comparing characters when the caller passes
        // the object's own view.
        if ((name.data() == column.data() && name.size() == column.size()) || name == column) return index;
    }
    // Beyond what the table holds, or no such column.
    const auto found = std::ranges::find(names_, column);
    return found == names_.end() ? object_->index_of(column)
                                 : static_cast<std::size_t>(found - names_.begin());
}

RowSet RowSet::read(Transaction& sqlca, std::shared_ptr<const DataObject> object, const Statement& query,
                    const std::function<void(std::size_t)>& on_progress) {
    constexpr std::size_t rows_between_reports = 1024;
    RowSet rows{std::move(object)};
    const auto report = [&] {
        if (on_progress) on_progress(rows.rows_.size());
    };
    const auto keep = [&](std::size_t, const Record& record) {
        rows.append_stored(record);
        // Reports after 1024 rows, after 2048 and so on.
        if (rows.rows_.size() % rows_between_reports == 0) report();
    };
    sqlca.select({query.sql, {&query.arguments, 1}, keep, report});
    return rows;
}

RowSet RowSet::read_each(Transaction& sqlca, DataObject object, std::span<const Arguments> runs,
                         RowLock lock) {
    return read_each(sqlca, std::make_shared<const DataObject>(std::move(object)), runs, lock);
}

RowSet RowSet::read_each(Transaction& sqlca, std::shared_ptr<const DataObject> object,
                         std::span<const Arguments> runs, RowLock lock) {
    // The text must be built before the next statement moves `object` away. It is the same for all
    // runs; only the arguments differ.
    const std::string sql = object->select({}, {}).sql + (lock == RowLock::for_update ? " FOR UPDATE" : "");
    RowSet rows{std::move(object)};
    // Rows of all runs end up in one set, in the order they are delivered, without a check for
    // duplicates.
    sqlca.select({sql, runs, [&rows](std::size_t, const Record& record) { rows.append_stored(record); }});
    return rows;
}

Row RowSet::row(int position) {
    // `Row` itself does not check its position when made, so a wrong one is refused here rather
    // than at its first use.
    if (position < 1 || position > size()) throw std::out_of_range("no such row");
    return {*this, position};
}

int RowSet::find(std::string_view column, std::string_view text) const {
    const std::size_t index = index_of(column);
    const auto found = std::ranges::find_if(rows_, [&](const Entry& entry) {
        // Stored fields are compared as packed text, without conversion. A null field does not
        // match, even when `text` is empty.
        return (entry.edited.empty() ? entry.stored.field(index) : entry.edited[index].held_text()) == text;
    });
    return found == rows_.end() ? 0 : static_cast<int>(found - rows_.begin()) + 1;
}

bool RowSet::is_modified() const {
    // A new row in which nothing was set does not count, in line with `write_inserted`, which
    // skips it.
    return !deleted_.empty() ||
           std::ranges::any_of(rows_, [](const Entry& entry) { return !entry.edited.empty(); });
}

RowSet::Edits RowSet::edits() const {
    const auto rows = rows_ | std::views::transform(&Entry::edited);
    return {{rows.begin(), rows.end()}, totals_};
}

void RowSet::restore(Edits edits) {
    // Matches rows by place alone, so `edits` must hold an entry for each present row, in the same
    // order.
    for (auto edited = edits.rows.begin(); Entry & entry : rows_) entry.edited = std::move(*edited++);
    totals_ = std::move(edits.totals);
    notify();
}

Row RowSet::append() {
    rows_.emplace_back().is_new = true;
    notify();
    return {*this, size()};
}

Cells RowSet::draft() const {
    // As a new row's stored values: null in every column.
    return {*this, size() + 1, std::vector<Value>(totals_.size())};
}

Cells RowSet::draft_like(const Cells& earlier) const {
    // Only the row set is checked, not the position, so cells whose own row was appended long ago
    // can still serve as a pattern.
    if (earlier.rows_ != this) throw std::logic_error("the cells were drafted for another row set");
    // Most cells of a new row are empty, and an empty one costs nothing to make.
    Cells cells = draft();
    for (std::size_t column = 0; column < cells.values_.size(); ++column) {
        if (!earlier.values_[column].is_null()) cells.values_[column] = earlier.values_[column];
    }
    return cells;
}

Row RowSet::append(Cells cells) {
    if (cells.rows_ != this || cells.position_ != size() + 1)
        throw std::logic_error("the cells were drafted for another row");
    // Comes before the row is added, so an overflow leaves the row set without a half-made row.
    compute(cells.values_, nullptr);
    Entry& entry = rows_.emplace_back();
    entry.is_new = true;
    // Cells left empty are no change, as for `set`: a row with none set stays merely inserted.
    if (std::ranges::any_of(cells.values_, [](const Value& value) { return !value.is_null(); })) {
        entry.edited = std::move(cells.values_);
        add_to_totals(entry, +1);
    }
    notify();
    return {*this, size()};
}

void RowSet::append_stored(const Record& record) {
    Entry entry{record, {}};
    // Unreadable data fails here, in the retrieve, rather than later when a cell is drawn.
    Record::Reader fields{record};
    for (std::size_t column = 0; column < totals_.size(); ++column) {
        const Column& definition = object_->columns[column];
        // Must be called for each column, text included, because the reader moves on one field at
        // a time and would otherwise fall out of step with the definitions.
        const auto field = fields.next();
        // The result is dropped; the conversion is made only so that a malformed time throws.
        if (is_time(definition.type)) Record::time_in(field);
        if (!is_number(definition.type)) continue;
        const auto number = Record::number_in(field);
        if (number && definition.totalled) totals_[column] += *number;
    }
    rows_.push_back(std::move(entry));
    notify();
}

void RowSet::remove(int position) {
    Entry& entry = at(position);
    // Must precede the move below, which empties the entry that the totals are corrected from.
    add_to_totals(entry, -1);
    // The database has nothing to delete for a new row, so that one is simply dropped.
    if (!entry.is_new) deleted_.push_back(std::move(entry));
    rows_.erase(rows_.begin() + (position - 1));
    notify();
}

int RowSet::sort(std::span<const SortKey> keys, int position) {
    std::vector<std::size_t> order(rows_.size());
    std::iota(order.begin(), order.end(), 0);
    // One stable pass for each key, the least important first, holds one column in memory at a time.
    for (const SortKey& key : keys | std::views::reverse) {
        const std::size_t column = index_of(key.column);
        std::vector<Value> values;
        values.reserve(rows_.size());
        // Indexed by the original place of each row, as `order` is. The rows themselves do not
        // move until all the keys are done.
        for (const Entry& entry : rows_) values.push_back(value_of(entry, column));
        std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) {
            // Descending order swaps the operands instead of reversing the result, so that equal
            // rows keep their order there too.
            return key.descending ? values[b] < values[a] : values[a] < values[b];
        });
    }

    std::vector<Entry> sorted;
    sorted.reserve(rows_.size());
    int moved_to = 0;
    for (const std::size_t index : order) {
        sorted.push_back(std::move(rows_[index]));
        // Positions count from 1 and indexes from 0. For position 3 and an order of 2, 0, 1 the
        // result is 1; a position that matches no row gives 0.
        if (static_cast<int>(index) + 1 == position) moved_to = static_cast<int>(sorted.size());
    }
    rows_ = std::move(sorted);
    notify();
    return moved_to;
}

Value RowSet::stored_of(const Entry& entry, std::size_t column) const {
    return stored_value(column, entry.stored.field(column));
}

Value RowSet::stored_value(std::size_t column, std::optional<std::string_view> field) const {
    const ColumnType type = object_->columns[column].type;
    if (type == ColumnType::text) return field;
    return is_time(type) ? Value{Record::time_in(field)} : Value{Record::number_in(field)};
}

std::vector<Value> RowSet::values_of(const Entry& entry) const {
    if (!entry.edited.empty()) return entry.edited;
    std::vector<Value> values;
    values.reserve(totals_.size());
    Record::Reader fields{entry.stored};
    for (std::size_t each = 0; each < totals_.size(); ++each)
        values.push_back(stored_value(each, fields.next()));
    return values;
}

bool RowSet::holds(int position, std::size_t column, std::optional<std::string_view> field) const {
    const Entry& entry = at(position);
    if (entry.edited.empty()) return entry.stored.field(column) == field;
    return entry.edited.at(column) == stored_value(column, field);
}

Value RowSet::value_of(const Entry& entry, std::size_t column) const {
    return entry.edited.empty() ? stored_of(entry, column) : entry.edited[column];
}

void RowSet::set(Entry& entry, std::size_t column, Value value) {
    // Returning early keeps an unedited row unedited when it is given the value it has.
    if (entry.edited.empty() ? stored_of(entry, column) == value : entry.edited[column] == value) return;
    // Computed columns go first: if one overflows, the row is left as it was.
    for (const Factor& each : factors_) {
        if (each.factor != column) continue;
        // Uses the new `value`, since the cell itself still holds the old one. Changing a factor
        // from 2 to 5 beside a 3 takes the product from 6 to 15.
        assign(entry, each.computed, product_of(value, value_of(entry, each.other)));
    }
    assign(entry, column, std::move(value));
    notify();
}

// Neither compares nor gives notice; both are left to the callers.
void RowSet::assign(Entry& entry, std::size_t column, Value value) {
    // One pass over the packed fields, rather than a search from the start for each of them.
    if (entry.edited.empty()) entry.edited = values_of(entry);
    Value& cell = entry.edited[column];
    if (object_->columns[column].totalled)
        totals_[column] += value.number().value_or(0) - cell.number().value_or(0);
    cell = std::move(value);
}

void RowSet::compute(std::vector<Value>& values, const std::vector<Value>* before) const {
    // Each computed column appears twice, once for each of its factors.
    for (const Factor& each : factors_) {
        // Of the two entries for a product, only the one with the lower factor first is used.
        if (each.factor > each.other) continue;
        if (before && values[each.factor] == (*before)[each.factor] &&
            values[each.other] == (*before)[each.other])
            continue;
        values[each.computed] = product_of(values[each.factor], values[each.other]);
    }
}

void RowSet::add_to_totals(const Entry& entry, int sign) {
    for (const std::size_t column : totalled_) {
        // Works on the current values, so callers that replace them call this once before with -1
        // and once after with +1.
        totals_[column] += value_of(entry, column).number().value_or(0) * sign;
    }
}

void RowSet::notify() const {
    if (watcher) watcher();
}

Record record_of(std::span<const Value> values) {
    Record record;
    for (const Value& value : values) {
        // Null is passed on as it is, because its `text()` would turn it into an empty string.
        if (value.is_null() || value.held_text()) {
            record.append(value.held_text());
        } else {
            record.append(value.text());
        }
    }
    return record;
}

}  // namespace buydesk
