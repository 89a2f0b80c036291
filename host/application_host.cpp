/*
 * Carries out the host functions on the runtime's database for the signed-in user. The checks
 * answer from `permissions_` and turn to a list or the database only to word a refusal, which they
 * show themselves. The grid services work on the grid they are given, by a modal window, an export
 * or a copy of its ids. Window sizes are kept in memory between `gf_resizewindow` and the next
 * `gf_openwindow`.
 */
#include "host/application_host.h"

#include <algorithm>
#include <unordered_set>

#include "host/data_folder.h"
#include "host/grid_services/query_window.h"
#include "host/grid_services/sort_window.h"
#include "host/grid_services/spreadsheet.h"
#include "host/numbers.h"

namespace buydesk {

// Puts the read of the settings row in front of the caller's requests and hands them all to one
// `select`. The row is read anew at each call, while the column definitions, the SQL and the data
// folder are worked out once.
Settings ApplicationHost::settings_with(std::span<const Request> others) {
    using enum ColumnType;
    static const auto fields =
        std::make_shared<const DataObject>(DataObject{.name = "setting",
                                                      .columns = {{.name = "saleprice"},
                                                                  {.name = "price_num", .type = integer},
                                                                  {.name = "allow_nill"},
                                                                  {.name = "zz_tax", .type = quantity},
                                                                  {.name = "pt_tax", .type = quantity},
                                                                  {.name = "videopath"}},
                                                      .from = "Tsetting"});
    static const std::string sql = fields->select({}, {}).sql;
    // The request refers to this object instead of owning it, so it has to live until `select` has
    // run. The same goes for `found`, which the row handler captures by reference.
    const Arguments none;
    RowSet found{fields};
    std::vector<Request> reads{
        {sql, {&none, 1}, [&found](std::size_t, const Record& row) { found.append_stored(row); }}};
    reads.insert(reads.end(), others.begin(), others.end());
    runtime_.sqlca().select(reads);
    // Rows count from 1. Without a settings row the call fails, though a missing number in the row
    // just becomes 0.
    if (found.size() == 0) throw DatabaseError(DatabaseError::Kind::other, "账套中没有系统设置");
    const Row setting = found.row(1);
    static const std::string installed_help = data_folder();
    const std::string videopath = setting.text("videopath");
    return {.gs_saleprice = setting.text("saleprice"),
            .gi_price_num = static_cast<int>(setting.number("price_num").value_or(0).to_integer()),
            .gb_allow_nill = setting.text("allow_nill") == "y",
            .gf_zz_tax = setting.number("zz_tax").value_or(0),
            .gf_pt_tax = setting.number("pt_tax").value_or(0),
            .gs_videopath = videopath.empty() ? installed_help : videopath};
}

// The list of rights is needed only for a refusal, to name the right by its caption. A pair that
// is not in the list has no caption and is reported as reserved for administrators.
bool ApplicationHost::gf_check_userright(std::string_view module, std::string_view action) {
    if (permissions_.has_right(module, action)) return true;
    const std::vector<Right> rights = all_rights();
    const auto right = std::ranges::find_if(
        rights, [&](const Right& r) { return r.module == module && r.action == action; });
    runtime_.tell(right == rights.end() ? "只有管理员才能进行此项操作！"
                                        : concat("您没有“", right->caption, "”的权限！"));
    return false;
}

// Returns true when the depot is refused, the reverse of `gf_check_userright`. The name is looked
// up just for the message, which also tells an unknown depot from a forbidden one.
bool ApplicationHost::gf_check_depot(std::string_view depot_id) {
    if (permissions_.may_use_depot(depot_id)) return false;
    const auto depot = runtime_.sqlca().select_one("SELECT name FROM Tdepot WHERE depot_id = ?", {depot_id});
    runtime_.tell(depot ? concat("您没有使用仓库“", depot->text(0), "”的权限！") : "仓库不存在！");
    return true;
}

std::string ApplicationHost::get_table_id(std::string_view prefix) {
    return draw_id(runtime_.sqlca(), prefix);
}

std::vector<std::string> ApplicationHost::getbatchno(std::span<const std::string> product_ids) {
    // Only the number of ids counts here: three products ask for three batch numbers.
    return draw_batch_numbers(runtime_.sqlca(), product_ids.size());
}

void ApplicationHost::gf_write_operlog(std::string_view module, std::string_view action, std::string_view id,
                                       const Value& amount, std::string_view remark) {
    runtime_.sqlca().execute(
        "INSERT INTO Toperlog (logdate, userid, module, action, bill_id, amt, remark) VALUES (?, ?, ?, "
        "?, ?, ?, ?)",
        {gd_get_today(), user_.id, module, action, id, amount, remark});
}

void ApplicationHost::gf_write_sqlerrlog(const DatabaseError& error) {
    // Writes in a unit of work of its own, which `gf_write_operlog` does not open. A database
    // error while logging is dropped, so it cannot take the place of the one being logged.
    try {
        UnitOfWork work{runtime_.sqlca()};
        runtime_.sqlca().execute(
            "INSERT INTO Tsqlerrlog (logdate, userid, message, statement) VALUES (?, ?, ?, ?)",
            {gd_get_today(), user_.id, error.what(), error.statement()});
        work.commit();
    } catch (const DatabaseError&) {
        // There is nowhere left to write it.
    }
}

void ApplicationHost::ue_query(Grid& grid) {
    runtime_.open_modal(QueryWindow::window_name, {.dw = grid.lend()});
}

void ApplicationHost::of_sort(Grid& grid) {
    runtime_.open_modal(SortWindow::window_name, {.dw = grid.lend()});
}

void ApplicationHost::of_saveas(Grid& grid) {
    if (grid.row_count() == 0) throw Refusal("没有可导出的数据，请先查找！");
    const auto file = runtime_.screen().ask_save_path(concat(grid.window().title, ".xlsx"));
    // No path means that no file was chosen; the export then ends without a message.
    if (!file) return;
    export_spreadsheet(grid, *file, books_file_);
    runtime_.tell(concat("已导出 ", std::to_string(grid.row_count()), " 行到 ", file->string()));
}

// Fills `distinct` with the ids found in `rows`, in the order of their first appearance. The ids
// A, A, B, A give A, B: the second A equals `previous` and is skipped at once, the last one is
// caught by `seen`. The records added hold a single value, the id.
void ApplicationHost::gf_getdistinct(Grid& rows, Grid& distinct, std::string_view id_column) {
    const std::size_t column = rows.object().index_of(id_column);
    RowSet documents = distinct.empty_rows();
    std::unordered_set<std::string> seen;
    Value previous;
    for (int row = 1; row <= rows.row_count(); ++row) {
        Value id = rows.value(row, column);
        if (id == previous) continue;  // the rows of a document mostly stand together
        if (seen.insert(id.text()).second) documents.append_stored(record_of({&id, 1}));
        previous = std::move(id);
    }
    distinct.show(std::move(documents));
}

bool ApplicationHost::gf_find_str(std::string_view text, std::string_view part) const {
    return text.find(part) != std::string_view::npos;
}

std::string ApplicationHost::gf_del_str(std::string_view list, std::string_view item) const {
    constexpr auto none = std::string_view::npos;
    // An empty item counts as not found, which also keeps the modulo below from dividing by zero.
    const std::size_t first = item.empty() ? none : list.find(item);
    if (first == none) return std::string{list};
    // The items have no separator. Where they are of one length, the true one starts at a multiple of it.
    std::size_t at = first;
    while (at != none && at % item.size() != 0) at = list.find(item, at + 1);
    // Removes one occurrence. Taking 010 out of 001002010, the search first hits position 1,
    // across two items; 1 is no multiple of 3, so it goes on to position 6 and leaves 001002. If
    // no hit is aligned, the first one is removed.
    return std::string{list}.erase(at == none ? first : at, item.size());
}

// A window without a remembered size keeps the one it has. The returned record carries the name
// under which `gf_resizewindow` files the new size.
st_window ApplicationHost::gf_openwindow(Window& window) {
    const auto known = window_sizes_.find(window.name());
    if (known != window_sizes_.end()) window.size = known->second;
    return {window.name()};
}

void ApplicationHost::gf_resizewindow(const st_window& record, Window& /*window*/, Size size) {
    window_sizes_.insert_or_assign(record.name, size);
}

}  // namespace buydesk
