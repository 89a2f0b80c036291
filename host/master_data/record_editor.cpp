/*
 * Runs the window that lists the records of one kind and edits one of them in a form with detail
 * grids, all laid out from a `RecordKind`. A move in the list reaches `follow_list`, which offers
 * to save a changed record and then shows the next one. Saving and deleting each write their
 * changes and a log entry in one unit of work, after which the list is read again. `details_` runs
 * parallel to `kind_.details`, and the loops step through both together.
 */
#include "host/master_data/record_editor.h"

#include <algorithm>

#include "framework/names.h"
#include "framework/work.h"

namespace buydesk {
namespace {

DataObject form_of(const RecordKind& kind) {
    return {.name = concat(kind.window, "_record"),
            .style = DataObject::Style::form,
            .columns = kind.columns,
            .from = std::string{kind.table},
            .where = concat(kind.key().name, " = ?"),
            .table = kind.table,
            .key = {kind.key().name}};
}

// The list opens with the first two columns of the kind, so a kind needs at least two. The columns
// are copies, and turning off editing here leaves the form's columns editable.
DataObject list_of(const RecordKind& kind) {
    std::vector<Column> columns{kind.columns[0], kind.columns[1]};
    // The result of `find` is used without a test, so each name in `listed` must be one of the
    // kind's columns.
    for (const std::string_view name : kind.listed)
        columns.push_back(*std::ranges::find(kind.columns, name, &Column::name));
    for (Column& column : columns) column.editable = false;
    return {.name = concat(kind.window, "_list"),
            .columns = std::move(columns),
            .from = std::string{kind.table},
            .order_by = std::string{kind.key().name}};
}

}  // namespace

// The base class reads `kind.window` before `kind` is moved from. `kind_` is declared ahead of the
// grids because their objects are built from it.
RecordEditor::RecordEditor(Runtime& runtime, ApplicationHost& host, RecordKind kind)
    : KeptWindow(runtime, kind.window, host),
      host_(host),
      kind_(std::move(kind)),
      dw_list_(add<Grid>("dw_list", list_of(kind_))),
      dw_record_(add<Grid>("dw_record", form_of(kind_))),
      list_(dw_list_) {
    title = kind_.title;
    size = {kind_.is_single ? 780 : 980, kind_.height};

    dw_list_.read_only = dw_list_.ib_rowselect = true;
    dw_list_.rowfocuschanged = [this] { follow_list(); };
    dw_list_.doubleclicked = [this](std::string_view) {
        // Makes sure that the form holds the clicked record before the focus goes there. If the
        // user cancels the saving, this throws and the focus stays where it was.
        follow_list();
        dw_record_.set_column(kind_.columns[1].name);
        set_focus(dw_record_);
    };
    dw_record_.itemchanged = [this](Row record, std::string_view column, Value& typed) {
        // The key of a stored record is fixed, since other rows may refer to it. On a new record
        // it can be typed freely.
        if (column == kind_.key().name && !record.is_new())
            throw Refusal(concat(kind_.key().caption, "保存后不能修改！"));
        // Text is trimmed and then parsed anew by its column; a value that holds no text is left
        // alone.
        if (const auto text = typed.held_text())
            typed = dw_record_.object().column(column).parse(trimmed(*text));
    };
    // A changed field can decide what a detail shows: when a user is made an administrator, both
    // grant lists are loaded again, now with every answer "y" and locked.
    dw_record_.itemaccepted = [this](Row, std::string_view column) {
        for (auto grid = details_.begin(); const Detail& detail : kind_.details) {
            Grid& rows = **grid++;
            if (column == detail.granting_all) load_detail(detail, rows, shown_key());
        }
    };
    // The grids are added in the order of `kind_.details`. The other loops depend on that order to
    // pair a grid with its detail.
    for (const Detail& detail : kind_.details)
        detail.connect(*details_.emplace_back(&add<Grid>(detail.control, detail.object)));
    arrange();
}

void RecordEditor::arrange() {
    Button& cb_save = add_button("cb_save", {"保存(&S)", "", "Save!"}, [this] { save(); });
    Band buttons{.left = {&add<Label>("st_hint", kind_.hint)}, .right = {&cb_save}};
    // A kind with a single record gets no list and no buttons to add or delete.
    if (!kind_.is_single) {
        layout = {list_.band(), {.left = {&dw_list_}, .stretch = 2}};
        // Saving comes first, where Enter arrives from the last field.
        buttons.right = {&cb_save,
                         &add_button("cb_add", {"新增(&A)", "", "Custom039!"}, [this] { add_record(); }),
                         &add_button("cb_delete", {"删除(&D)", "", "Custom080!"}, [this] { erase(); })};
    }
    buttons.right.push_back(&add_exit_button());
    layout.push_back({.left = {&dw_record_}});
    if (!details_.empty()) layout.push_back({.left = {details_.begin(), details_.end()}, .stretch = 3});
    layout.push_back(buttons);
}

void RecordEditor::open(const st_parms& parms) {
    may_modify_ = host_.permissions().has_right(kind_.module, right::modify);
    dw_record_.read_only = !may_modify_;
    show({});
    // The form is filled only through `follow_list`, which runs when the list's row changes. The
    // list is therefore read even for a single record, where it is not laid out.
    list_.retrieve();
    if (kind_.is_single) {
        // An empty list leads straight to a new record, but only for a user who may modify, as
        // `add_record` would refuse any other.
        set_focus(*cancel_button);  // where a stray key changes no setting; Tab leads on to the first
    } else if (dw_list_.row_count() == 0 && may_modify_) {
        add_record();
    } else {
        set_focus(list_.box());
    }
    KeptWindow::open(parms);
}

// Takes the stored key and not the typed one, so a code just typed into a new record does not pass
// for a record in the database.
Value RecordEditor::shown_key() {
    const auto record = dw_record_.current();
    return record ? record->stored(kind_.key().name) : Value{};
}

void RecordEditor::show(const Value& key) {
    // Emptied first: if a read fails, no record is left with another's details.
    dw_record_.clear();
    for (Grid* grid : details_) {
        grid->recall();
        grid->clear();
        // Locked until `load_detail` decides otherwise, so a grid without a record takes no input.
        grid->read_only = true;
    }
    if (!key.is_null()) dw_record_.retrieve({key});
    // If the record was deleted elsewhere after the list was read, the form has no row here, and
    // the details stay empty and locked.
    if (dw_record_.current()) load_details(key);
}

void RecordEditor::load_details(const Value& key) {
    for (auto grid = details_.begin(); const Detail& detail : kind_.details)
        load_detail(detail, **grid++, key);
}

void RecordEditor::load_detail(const Detail& detail, Grid& grid, const Value& key) {
    // Reads row 1 of the form, so the form must have a row: `show` tests for one and `add_record`
    // appends one first.
    const bool grants_all =
        !detail.granting_all.empty() && dw_record_.row(1).text(detail.granting_all) == "y";
    if (grants_all) {
        detail.load_all(grid);
    } else {
        detail.load(grid, key);
    }
    // Where everything is granted there is nothing to choose, so the grid is locked even for a
    // user who may modify.
    grid.read_only = !may_modify_ || grants_all;
}

void RecordEditor::point_at(const Value& key) {
    // `find` gives 0 when the key is not listed, and the current row then stays.
    if (const int row = dw_list_.find(kind_.key().name, key.text())) dw_list_.set_row(row);
}

void RecordEditor::follow_list() {
    const auto current = dw_list_.current();
    const Value wanted = current ? current->value(kind_.key().name) : Value{};
    // Also ends the recursion: `point_at` moves the list's row, which can call this method again,
    // and by then the form already shows the wanted record. With an empty list and a new record
    // both keys are null, so the new record stays.
    if (wanted == shown_key()) return;
    try {
        offer_to_save();
    } catch (...) {
        // After a cancel or a failed save the form still holds the old record, so the list goes
        // back to its row before the error travels on.
        point_at(shown_key());
        throw;
    }
    show(wanted);
    point_at(wanted);  // saving reads the list afresh
}

// Returning means that the caller may replace the form's content: nothing was changed, the user
// gave the changes up, or they are stored. Cancelling throws an empty `Refusal`, which stops the
// caller, be it a move in the list, a new record or the closing of the window.
void RecordEditor::offer_to_save() {
    if (!dw_record_.is_modified() && std::ranges::none_of(details_, &Grid::is_modified)) return;
    const Answer answer = runtime().ask(concat("保存当前", kind_.noun, "？"), Answers::yes_no_cancel);
    if (answer == Answer::cancel) throw Refusal{};
    if (answer == Answer::no) return;
    store();
    runtime().reread([this] { list_.retrieve(); });
}

void RecordEditor::add_record() {
    require_right(host_, kind_.module, right::modify);
    offer_to_save();
    show({});
    const Row record = dw_record_.append();
    // As stored values, the defaults are no change to ask about.
    for (const auto& [column, value] : kind_.defaults) record.set_stored(column, value);
    // The null key loads the details of a record that is not stored yet, such as a list of grants
    // with every answer "n".
    load_details({});
    set_focus(dw_record_);
}

// Throws at the first failure, with the column at fault. The key comes first, then the required
// fields, then the rules, so a rule can count on the required fields being filled.
void RecordEditor::check(Row record) {
    const auto require = [this](bool holds, std::string_view column, std::string_view refusal) {
        if (!holds) throw Refusal(refusal, {&dw_record_, 0, column});
    };
    const auto require_filled = [&](std::string_view column) {
        require(!record.text(column).empty(), column,
                concat(dw_record_.object().column(column).caption, "不能为空！"));
    };
    const Column& key = kind_.key();
    require_filled(key.name);
    // The form's own query, used here to see whether the key is taken. Only a new record needs the
    // test, as the key of a stored one cannot change.
    const Statement stored = dw_record_.object().select({record.value(key.name)}, {});
    if (record.is_new()) {
        require(!sqlca().select_one(stored.sql, stored.arguments), key.name,
                concat(key.caption, "“", record.text(key.name), "”已存在！"));
    }
    std::ranges::for_each(kind_.required, require_filled);
    for (const Rule& rule : kind_.rules) require(rule.holds(record, sqlca()), rule.column, rule.refusal);
}

Value RecordEditor::store() {
    const Row record = dw_record_.row(1);
    // Key and log word are taken before anything is written, while the record still tells whether
    // it is new. The form is emptied further down.
    Value key = record.value(kind_.key().name);
    const std::string_view log_word = record.is_new() ? "新增" : "修改";
    try {
        // Checks, record, details and log entry belong to one unit of work. An exception on the
        // way leaves the block before `commit_logged` is reached.
        UnitOfWork work{sqlca()};
        require_right(host_, kind_.module, right::modify);
        check(record);
        // The record goes before its details, so that a new record exists when rows naming its key
        // are written.
        dw_record_.update();
        for (auto grid = details_.begin(); const Detail& detail : kind_.details) detail.store(**grid++, key);
        commit_logged(work, host_,
                      {.module = kind_.module, .action = log_word, .id = key.text(), .remark = kind_.noun});
    } catch (const DatabaseError& error) {
        if (error.kind() == DatabaseError::Kind::duplicate_key)
            throw Refusal("保存失败，明细与已保存的记录重复！");
        if (error.kind() == DatabaseError::Kind::broken_reference)
            throw Refusal("保存失败，所用的资料已被其他用户删除！");
        throw;
    }
    // The form is left empty after a save. A caller that wants the record back has to point the
    // list at the returned key.
    show({});
    return key;
}

void RecordEditor::save() {
    if (!dw_record_.current()) throw Refusal(concat("请先选择或新增", kind_.noun, "！"));
    const Value key = store();
    runtime().reread([&] {
        list_.retrieve();
        // A record missing from the list just read is hidden by the filter text. Emptying the box
        // lists it, so that `point_at` can reach it.
        if (dw_list_.find(kind_.key().name, key.text()) == 0) list_.box().type("");
        point_at(key);
    });
    runtime().tell("保存成功!");
}

void RecordEditor::erase() {
    require_right(host_, kind_.module, right::modify);
    if (!dw_record_.current()) throw Refusal(concat("请先选择", kind_.noun, "！"));
    const Value key = shown_key();
    const Row record = dw_record_.row(1);
    runtime().confirm(concat("删除", kind_.noun, "“", record.text(kind_.columns[1].name), "”？"));

    // A new record has no stored key, so nothing is deleted from the database and only the form is
    // emptied.
    if (!key.is_null()) delete_stored(key);
    const int place = dw_list_.current_row();
    show({});
    runtime().reread([&] {
        list_.retrieve();
        // The row that moves up into the gap becomes current. After row 3 of 5 is deleted that is
        // row 3 again; after row 5 it is min(5, 4) = 4.
        if (place > 1 && dw_list_.row_count() > 0) dw_list_.set_row(std::min(place, dw_list_.row_count()));
    });
}

void RecordEditor::delete_stored(const Value& key) {
    try {
        UnitOfWork work{sqlca()};
        require_right(host_, kind_.module, right::modify);
        // Runs in the same unit of work as the deletion and stops it by throwing.
        if (kind_.check_deletion) kind_.check_deletion(key, sqlca());
        sqlca().execute(concat("DELETE FROM ", kind_.table, " WHERE ", kind_.key().name, " = ?"), {key});
        commit_logged(work, host_,
                      {.module = kind_.module, .action = "删除", .id = key.text(), .remark = kind_.noun});
    } catch (const DatabaseError& error) {
        // Only a broken reference means that the record is in use; other database errors go on
        // unchanged.
        if (error.kind() != DatabaseError::Kind::broken_reference) throw;
        throw Refusal(concat("该", kind_.noun, "已被使用，不能删除！"));
    }
}

}  // namespace buydesk
