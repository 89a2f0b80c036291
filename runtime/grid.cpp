/*
 * Keeps a cursor and one pending text over a row set, and runs the user's gestures with the
 * handlers tied to them. Typed text waits in `typed_` until `accept_text` parses it, lets
 * `itemchanged` alter or refuse it, and writes it to the row. A move to another row goes through
 * `arrive_at`, which drops the text before `rowfocuschanged` runs; `sort` and the removal of an
 * earlier row only renumber the cursor.
 */
#include "runtime/grid.h"

#include <algorithm>
#include <utility>

#include "runtime/runtime.h"
#include "runtime/window.h"

namespace buydesk {
namespace {

// An unset handler is skipped. Forwarding keeps an lvalue an lvalue, so `itemchanged` can alter
// the caller's value.
template <typename Handler, typename... Args>
void raise(const Handler& handler, Args&&... args) {
    if (handler) handler(std::forward<Args>(args)...);
}

/// Where typing starts: the first column that can be edited, or else the first that is shown.
std::string_view first_column(const DataObject& object) {
    auto found = std::ranges::find_if(object.columns, &Column::editable);
    if (found == object.columns.end()) found = std::ranges::find_if(object.columns, &Column::is_shown);
    return found == object.columns.end() ? std::string_view{} : found->name;
}

}  // namespace

// The grid owns the token, so once it resets or replaces its pointer the lock fails here.
Grid* GridLoan::get() const {
    const auto token = token_.lock();
    return token ? *token : nullptr;
}

Grid::Grid(Window& window, std::string_view name, std::string_view data_object)
    : Grid(window, name, window.runtime().data_object(data_object)) {}

Grid::Grid(Window& window, std::string_view name, DataObject object)
    : Control(window, name),
      object_(std::make_shared<DataObject>(std::move(object))),
      rows_(object_),
      current_column_(first_column(*object_)) {
    watch_rows();
    load_choices();
}

void Grid::load_choices() {
    for (Column& column : object_->columns) {
        if (column.choices_query.empty()) continue;
        // Read before the old choices are cleared, so a query that throws leaves this column as it
        // was.
        const std::vector<Record> records = window().sqlca().select(column.choices_query);
        column.choices.clear();
        for (const Record& record : records) column.choices.push_back({record.text(0), record.text(1)});
        notify();
    }
}

std::vector<Row> Grid::selected_rows() {
    std::vector<Row> selected;
    std::ranges::copy_if(rows(), std::back_inserter(selected), &Row::is_selected);
    return selected;
}

Row Grid::append() { return append(draft()); }

Row Grid::append(Cells cells) {
    const Row added = rows_.append(std::move(cells));
    current_column_ = first_column(*object_);
    arrive_at(added.position());
    return added;
}

void Grid::remove(int position) {
    rows_.remove(position);
    // With row 5 current, removing row 3 makes it 4 without `rowfocuschanged`. Removing row 5 of 5
    // arrives at min(5, 4) = 4, and removing the only row at 0.
    if (position < current_row_) {
        --current_row_;
    } else if (position == current_row_) {
        arrive_at(std::min(position, row_count()));
    }
}

void Grid::sort(std::span<const SortKey> keys) {
    current_row_ = rows_.sort(keys, current_row_);
    ++generation_;
}

void Grid::of_addcondition(std::string_view text) {
    added_condition_ = parse_condition(text, object_->condition_columns);
}

RowSet Grid::fetch(Arguments arguments, const Condition& search) const {
    const Statement query = object_->select(std::move(arguments), both(added_condition_, search));
    Progress progress{window().runtime(), "正在查询……"};
    return RowSet::read(window().sqlca(), object_, query, [&](std::size_t rows) { progress.report(rows); });
}

void Grid::show(RowSet rows) {
    rows_ = std::move(rows);
    // Counted before `arrive_at` notifies, so that a view told of the change already sees the new
    // number.
    ++generation_;
    watch_rows();
    arrive_at(std::min(1, row_count()));
}

// A fetch that throws leaves the grid empty here, unlike in `retrieve`. On success
// `rowfocuschanged` runs twice, first with row 0.
void Grid::search(const Condition& search) {
    clear();
    show(fetch({}, search));
}

void Grid::update() { rows_.update(window().sqlca()); }

std::optional<Row> Grid::current() {
    if (current_row_ == 0) return std::nullopt;
    return row(current_row_);
}

void Grid::set_row(int position) {
    if (position != current_row_) arrive_at(row(position).position());
}

void Grid::set_column(std::string_view column) {
    // The name is taken from the data object, because the caller's view may not outlive the call.
    current_column_ = object_->column(column).name;
    cancel_text();
}

void Grid::type(std::string text) {
    if (current_row_ != 0 && is_editable(object_->column(current_column_))) typed_ = std::move(text);
}

void Grid::cancel_text() {
    typed_.reset();
    notify();
}

bool Grid::accept_text() {
    if (!typed_) return true;
    // Taken out first: a message box takes the focus, and losing the focus accepts the text again.
    const std::string text = *std::exchange(typed_, std::nullopt);
    notify();
    const Outcome outcome = window().handle([&] {
        const Row edited = row(current_row_);
        const Column& column = object_->column(current_column_);
        // Text equal to the cell's own edit text ends here, unparsed and without either handler.
        if (text == column.edit_text(edited.value(column.name))) return;
        Value value = column.parse(text);
        if (value == edited.value(column.name)) return;
        // When this handler throws, `set` is not reached and the cell keeps its old value.
        raise(itemchanged, edited, column.name, value);
        edited.set(column.name, std::move(value));
        raise(itemaccepted, edited, column.name);
    });
    return outcome == Outcome::done;
}

Outcome Grid::move_to(int position, std::string_view column) {
    return window().act([&] {
        set_column(column);
        // A position out of range, such as 0, moves only the column.
        if (position >= 1 && position <= row_count()) set_row(position);
    });
}

Outcome Grid::insert_row() {
    return window().act([this] {
        if (!ib_allowrightclick || read_only) throw Refusal{};
        if (ue_insert) return ue_insert();
        append();
    });
}

Outcome Grid::delete_row() {
    // Dropped before `act`, which would otherwise accept the text first and stop the deletion if
    // it were refused.
    cancel_text();
    return window().act([this] {
        if (!ib_allowrightclick || read_only || current_row_ == 0) throw Refusal{};
        remove(current_row_);
        raise(rowdeleted);
    });
}

Outcome Grid::press_button(std::string_view column) {
    return window().act([&] { raise(ue_buttonclick, column); });
}

Outcome Grid::double_click(std::string_view column) {
    return window().act([&] { raise(doubleclicked, column); });
}

Outcome Grid::leave_last_field() {
    return window().act([this] { raise(ue_todetail); });
}

void Grid::on(std::string_view name, std::function<void(Picked)> handler) {
    events_.insert_or_assign(std::string{name}, std::move(handler));
}

Outcome Grid::trigger(std::string_view name, Picked picked) {
    const auto event = events_.find(name);
    // Returns without `act`, so typed text stays pending.
    if (event == events_.end()) return Outcome::done;
    return window().act([&] { event->second(picked); });
}

void Grid::on_focus_lost() {
    if (accept_text()) raise(losefocus);
}

void Grid::arrive_at(int position) {
    current_row_ = position;
    cancel_text();
    // Raised even if the number is unchanged, as when the next row moves up into a removed row's
    // place.
    raise(rowfocuschanged);
}

void Grid::watch_rows() {
    rows_.watcher = [this] { notify(); };
}

}  // namespace buydesk
