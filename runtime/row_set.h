#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <ranges>
#include <span>
#include <vector>

#include "runtime/data_object.h"
#include "runtime/transaction.h"

namespace buydesk {

enum class RowStatus {
    unchanged,
    changed,
    inserted,  ///< new, and nothing set yet
    inserted_and_changed,
};

/// Rows that other modules write too are locked from their read to the COMMIT.
enum class RowLock { none, for_update };

struct SortKey {
    std::string_view column;
    bool descending = false;
};

class RowSet;
class Cells;

/// A handle on one row. It is good until rows are removed, sorted or retrieved.
class Row {
public:
    Row(RowSet& rows, int position) : rows_(&rows), position_(position) {}

    /// Counted from 1.
    int position() const { return position_; }
    RowStatus status() const;
    /// Whether the database does not have this row yet.
    bool is_new() const;

    Value value(std::string_view column) const;
    /// Null has no text, so this serves where null and "" mean the same.
    std::string text(std::string_view column) const;
    std::optional<Decimal> number(std::string_view column) const { return value(column).number(); }
    std::optional<DateTime> time(std::string_view column) const { return value(column).time(); }
    /// The value last read from or committed to the database; null in a new row.
    Value stored(std::string_view column) const;

    /// Writes a cell without running `itemchanged`. A value that the cell holds already is no change.
    void set(std::string_view column, Value value) const;
    /// Takes over the cells of the same names from `source`.
    void copy(const Row& source, std::initializer_list<std::string_view> columns) const;
    /// The values of every cell, to be changed and written back with `set`.
    Cells cells() const;
    /// Writes every cell at once, as `set` writes each that differs, with one notice of the change.
    void set(Cells cells) const;
    /// Records that the database now holds `value`, written by other means than an update.
    void set_stored(std::string_view column, const Value& value) const;
    /// Puts the stored values back.
    void revert() const;
    /// Reads the row again by its key, dropping its changes. One that has gone stays as it is.
    void reread(Transaction& sqlca) const;

    bool is_selected() const;
    void select(bool selected = true) const;

private:
    RowSet* rows_;
    int position_;
};

/// The values of a row being made or changed, written by column name and then into the row at once,
/// without running `itemchanged`. Computed columns follow their factors when the values are written.
class Cells {
public:
    /// Where the row stands, or will stand once appended.
    int position() const { return position_; }
    Value value(std::string_view column) const;
    void set(std::string_view column, Value value);
    /// Takes over the cells of the same names from `source`.
    void copy(const Row& source, std::initializer_list<std::string_view> columns);

private:
    friend class Row;
    friend class RowSet;
    Cells(const RowSet& rows, int position, std::vector<Value> values)
        : rows_(&rows), position_(position), values_(std::move(values)) {}

    const RowSet* rows_;
    int position_;
    std::vector<Value> values_;
};

/// The rows of a data object, each with its stored values and its pending changes.
class RowSet {
public:
    explicit RowSet(std::shared_ptr<const DataObject> object);

    /// Reads the rows of `query`, whose fields are the object's columns, and reports their count as it goes.
    static RowSet read(Transaction& sqlca, std::shared_ptr<const DataObject> object, const Statement& query,
                       const std::function<void(std::size_t)>& on_progress = {});

    /// Reads the rows that each set of arguments selects, in one round trip.
    static RowSet read_each(Transaction& sqlca, DataObject object, std::span<const Arguments> runs,
                            RowLock lock = RowLock::none);
    /// As above, for an object that is read often and so is built once.
    static RowSet read_each(Transaction& sqlca, std::shared_ptr<const DataObject> object,
                            std::span<const Arguments> runs, RowLock lock = RowLock::none);

    const DataObject& object() const { return *object_; }
    int size() const { return static_cast<int>(rows_.size()); }
    Row row(int position);
    auto all() {
        return std::views::iota(1, size() + 1) | std::views::transform([this](int n) {
                   return Row{*this, n};
               });
    }

    /// A cell by the index of its column, for those who go through all of them.
    Value value(int position, std::size_t column) const { return value_of(at(position), column); }
    /// Whether a cell holds `field`, a field as the database gives it. A cell as read is compared with it
    /// unconverted, so that one value spelt in two ways counts as two.
    bool holds(int position, std::size_t column, std::optional<std::string_view> field) const;
    /// The sum of a totalled column. It is kept up to date, not recounted.
    Decimal total(std::string_view column) const { return totals_[index_of(column)]; }
    /// The position of the first row that has `text` in `column`, or 0.
    int find(std::string_view column, std::string_view text) const;
    /// Whether an update would have anything to write.
    bool is_modified() const;

    /// The pending values of every row. They can be put back until rows are added, removed, sorted or stored.
    struct Edits {
        std::vector<std::vector<Value>> rows;
        std::vector<Decimal> totals;
    };
    Edits edits() const;
    void restore(Edits edits);

    Row append();
    /// Empty cells for the row that `append` adds next.
    Cells draft() const;
    /// The values of cells drafted here before, for the row that `append` adds next.
    Cells draft_like(const Cells& earlier) const;
    /// Adds a new row that holds `cells`, which `draft` made for it.
    Row append(Cells cells);
    /// Adds a row that the database has, its fields being the object's columns.
    void append_stored(const Record& record);
    void remove(int position);
    /// Stable. Returns where the row at `position` went.
    int sort(std::span<const SortKey> keys, int position);

    /// Writes all pending changes inside the open unit of work: only changed columns, each row found
    /// by its stored key. They stay pending until the COMMIT, so a rolled-back save can be repeated.
    void update(Transaction& sqlca);
    /// As `update`, for rows that are gone before the COMMIT. Returns the keys generated for new rows.
    std::vector<Value> write(Transaction& sqlca) const;

    /// Called after every change.
    std::function<void()> watcher;

private:
    friend class Row;
    friend class Cells;

    struct Entry {
        Record stored;
        std::vector<Value> edited;  // all columns once the row is edited, else none
        bool is_new = false;
        bool selected = false;
    };

    /// A computed column and the other factor of its product, for one of its factors.
    struct Factor {
        std::size_t factor;
        std::size_t other;
        std::size_t computed;
    };

    /// As the data object's, through a table of the names, since every cell that is read or written
    /// looks its column up.
    std::size_t index_of(std::string_view column) const;
    Entry& at(int position) { return rows_.at(static_cast<std::size_t>(position - 1)); }
    const Entry& at(int position) const { return rows_.at(static_cast<std::size_t>(position - 1)); }
    Value stored_of(const Entry& entry, std::size_t column) const;
    std::vector<Value> values_of(const Entry& entry) const;
    Value stored_value(std::size_t column, std::optional<std::string_view> field) const;
    Value value_of(const Entry& entry, std::size_t column) const;
    void set(Entry& entry, std::size_t column, Value value);
    void assign(Entry& entry, std::size_t column, Value value);
    /// Works out the computed columns whose factors differ from `before`, or all of them without it.
    void compute(std::vector<Value>& values, const std::vector<Value>* before) const;
    void add_to_totals(const Entry& entry, int sign);
    void notify() const;

    struct Writes;
    void write_deleted(Writes& writes) const;
    void write_changed(Writes& writes) const;
    void write_inserted(Writes& writes, std::vector<Value>& keys) const;
    void mark_stored(std::span<const Value> generated_keys);
    Arguments stored_key(const Entry& entry) const;

    std::shared_ptr<const DataObject> object_;
    // Worked out once from the object, since every cell that is read or written looks its column up.
    std::vector<std::string_view> names_;
    std::array<std::uint8_t, 128> slots_{};
    std::vector<Factor> factors_;
    /// The columns whose totals are kept.
    std::vector<std::size_t> totalled_;
    std::vector<Entry> rows_;
    std::vector<Entry> deleted_;
    std::vector<Decimal> totals_;
};

/// `values` as a database would deliver them.
Record record_of(std::span<const Value> values);

}  // namespace buydesk
