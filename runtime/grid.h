#pragma once

#include <map>
#include <memory>
#include <optional>

#include "runtime/controls.h"
#include "runtime/row_set.h"

namespace buydesk {

/// Another window's hold on a grid. It lapses when the owner closes or recalls the grid.
class GridLoan {
public:
    GridLoan() = default;
    explicit GridLoan(std::weak_ptr<Grid*> token) : token_(std::move(token)) {}

    /// Null once lapsed. The pointer is good for the rest of the event being handled.
    Grid* get() const;

private:
    std::weak_ptr<Grid*> token_;
};

/// What a picker hands over with its answer: its own grid and, for documents, the grid of their lines.
struct Picked {
    Grid& rows;
    Grid* lines = nullptr;
};

/// The data-bound control: the rows of a data object, a cursor on them, and the text being typed there.
/// Rows are numbered from 1, and 0 means none.
class Grid : public Control {
public:
    Grid(Window& window, std::string_view name, std::string_view data_object);
    Grid(Window& window, std::string_view name, DataObject object);

    const DataObject& object() const { return *object_; }
    /// Reads the choices that come from the database again.
    void load_choices();

    /// The user selects rows, several with Shift or Ctrl.
    bool ib_rowselect = false;
    /// Whether fresh rows are shown with the first one selected. Not where selecting none has a meaning.
    bool preselects = true;
    /// The user adds rows with F2 or a right click, and deletes them.
    bool ib_allowrightclick = false;
    bool read_only = false;
    bool is_editable(const Column& column) const { return column.editable && !read_only; }

    // Rows

    int row_count() const { return rows_.size(); }
    Row row(int position) { return rows_.row(position); }
    auto rows() { return rows_.all(); }
    std::vector<Row> selected_rows();
    Value value(int position, std::size_t column) const { return rows_.value(position, column); }
    /// The rows as they stand, for those who compare them with others.
    const RowSet& row_set() const { return rows_; }
    Decimal total(std::string_view column) const { return rows_.total(column); }
    int find(std::string_view column, std::string_view text) const { return rows_.find(column, text); }
    bool is_modified() const { return rows_.is_modified(); }
    RowSet::Edits edits() const { return rows_.edits(); }
    void restore(RowSet::Edits edits) { rows_.restore(std::move(edits)); }

    /// Adds an empty row at the end and makes it current.
    Row append();
    /// Empty cells for the row that `append` adds next.
    Cells draft() const { return rows_.draft(); }
    Cells draft_like(const Cells& earlier) const { return rows_.draft_like(earlier); }
    /// As `append`, with the row holding `cells` from the start.
    Row append(Cells cells);
    /// If it was the current row, the one that takes its place becomes current, or the new last one.
    void remove(int position);
    void sort(std::span<const SortKey> keys);
    void clear() { show(empty_rows()); }
    RowSet empty_rows() const { return RowSet{object_}; }
    /// Counts the times that the rows were replaced or sorted, so that a view knows when to start afresh.
    unsigned generation() const { return generation_; }

    // The database

    /// Limits every following retrieve, in place of the former call. See `parse_condition`.
    void of_addcondition(std::string_view text);
    const Condition& added_condition() const { return added_condition_; }
    /// Reads rows without showing them.
    RowSet fetch(Arguments arguments, const Condition& search = {}) const;
    /// Replaces the rows, dropping pending changes. The first row becomes current.
    void show(RowSet rows);
    /// When it fails, the grid keeps what it had.
    virtual void retrieve(Arguments arguments = {}) { show(fetch(std::move(arguments))); }
    /// Shows the rows that also meet `search`. The old ones go first: there may be a million of each.
    void search(const Condition& search);
    void update();

    // The cursor

    int current_row() const { return current_row_; }
    /// Empty when there is no current row.
    std::optional<Row> current();
    /// Empty when no column is shown.
    std::string_view current_column() const { return current_column_; }
    /// Both drop the text being typed.
    void set_row(int position);
    void set_column(std::string_view column);

    // The user's gestures

    /// Puts `text` into the editor of the current cell; `accept_text` applies it.
    void type(std::string text);
    const std::optional<std::string>& typed_text() const { return typed_; }
    void cancel_text();
    /// A refused text is dropped: the cell keeps its value, and the cursor.
    bool accept_text() override;

    /// Each of these first accepts the text being typed, and stops if that is refused.
    Outcome move_to(int position, std::string_view column);
    Outcome insert_row();
    Outcome delete_row();
    Outcome press_button(std::string_view column);
    Outcome double_click(std::string_view column);
    /// Moving on from the last field of a form.
    Outcome leave_last_field();

    // Handlers

    /// Runs before a typed value is taken. It may tidy the value, or refuse it by throwing `Refusal`.
    std::function<void(Row, std::string_view column, Value&)> itemchanged;
    /// Runs once the value is in the row.
    std::function<void(Row, std::string_view column)> itemaccepted;
    /// Adds a row with its defaults, in place of a bare `append`.
    std::function<void()> ue_insert;
    /// Runs once the user has deleted a row.
    std::function<void()> rowdeleted;
    std::function<void(std::string_view column)> ue_buttonclick;
    std::function<void(std::string_view column)> doubleclicked;
    std::function<void()> ue_todetail;
    std::function<void()> rowfocuschanged;
    std::function<void()> losefocus;

    // Other windows

    /// Defines the user event `name`, by which a picker answers.
    void on(std::string_view name, std::function<void(Picked)> handler);
    /// An event that the grid does not define is ignored.
    Outcome trigger(std::string_view name, Picked picked);

    GridLoan lend() const { return GridLoan{loan_}; }
    /// Ends the loans made so far.
    void recall() { loan_ = std::make_shared<Grid*>(this); }

private:
    void on_focus_lost() override;
    void on_window_closed() override { loan_.reset(); }
    void arrive_at(int position);
    void watch_rows();

    std::shared_ptr<DataObject> object_;
    RowSet rows_;
    Condition added_condition_;
    unsigned generation_ = 0;
    int current_row_ = 0;
    std::string_view current_column_;
    std::optional<std::string> typed_;
    std::map<std::string, std::function<void(Picked)>, std::less<>> events_;
    std::shared_ptr<Grid*> loan_ = std::make_shared<Grid*>(this);
};

}  // namespace buydesk
