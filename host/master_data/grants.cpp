/*
 * Shows everything a user can be granted as a list of yes and no, backed by tables that hold a row
 * only for what is granted. Rights and depots share the same functions, which `detail_of` binds to
 * a `Grants` value. Loading turns the offers into rows marked "y" or "n" and shows them as stored
 * values. Storing compares each answer with its stored value and rewrites only the table rows
 * behind the answers that differ.
 */
#include "host/master_data/grants.h"

#include "host/columns.h"
#include "host/rights.h"
#include "runtime/window.h"

namespace buydesk {
namespace {

constexpr std::string_view granted = "granted";

/// For each thing on offer its caption, and then the values of `Grants::key`.
using Offers = std::vector<std::vector<Value>>;

/// A table that has a row for each thing that a user is granted.
struct Grants {
    std::string_view control;
    std::string_view caption;
    std::string_view table;
    /// The columns beside `userid`.
    std::vector<std::string_view> key;
    Offers (*offers)(Transaction& sqlca);

    // For the key columns module and action this gives " WHERE userid = ? AND module = ? AND
    // action = ?". The arguments must therefore be the user first, then the key values in the
    // order of `key`.
    std::string row_test() const { return concat(" WHERE userid = ? AND ", join(key, " = ? AND "), " = ?"); }
};

// There is no `from`, since `show` supplies the rows. The columns must stand in the order of an
// offer's values: caption, key values, answer.
DataObject checklist(const Grants& grants) {
    Column answer = editable(yes_or_no(granted, "允许"));
    answer.double_click_caption = "允许/禁止";
    std::vector<Column> columns{shown("caption", grants.caption, ColumnType::text, 24)};
    for (const std::string_view name : grants.key) columns.push_back(hidden(name));
    columns.push_back(answer);
    return {.name = std::string{grants.table}, .columns = std::move(columns)};
}

void connect(Grid& list) {
    list.doubleclicked = [&list](std::string_view) {
        // The handler sets the value itself, so it has to respect `read_only` itself. Any answer
        // other than "y" turns into "y".
        if (const auto row = list.current(); row && !list.read_only)
            row->set(granted, row->text(granted) == "y" ? "n" : "y");
    };
}

void show(Grid& list, const Offers& offers) {
    RowSet rows = list.empty_rows();
    // Appended as stored rows, so the answers count as unchanged until the user alters one;
    // `store` relies on that.
    for (const auto& offer : offers) rows.append_stored(record_of(offer));
    list.show(std::move(rows));
}

void load(const Grants& grants, Grid& list, const Value& userid) {
    Transaction& sqlca = list.window().sqlca();
    Offers offers = grants.offers(sqlca);
    // Copied before the answers are added, so each copy holds just a caption and the key values.
    // Putting the user in place of the caption gives the arguments of `row_test`: {"Approve",
    // "order", "approve"} becomes {"u1", "order", "approve"}.
    std::vector<Arguments> keys = offers;
    for (Arguments& key : keys) key.front() = userid;
    for (auto& offer : offers) offer.emplace_back("n");
    // The query runs for each set of arguments, and the callback gets the index of the set that
    // found a row. For a new user the key is null; in SQL `userid = NULL` is never true, so the
    // answers stay "n".
    sqlca.select({concat("SELECT 1 FROM ", grants.table, grants.row_test()), keys,
                  [&](std::size_t offer, const Record&) { offers[offer].back() = "y"; }});
    show(list, offers);
}

/// An administrator may do everything, whatever rows the tables hold for it.
void load_all(const Grants& grants, Grid& list) {
    // These answers are shown as stored, so `store` finds no difference and leaves the user's rows
    // in the table as they are. They show again once the user is no longer an administrator.
    Offers offers = grants.offers(list.window().sqlca());
    for (auto& offer : offers) offer.emplace_back("y");
    show(list, offers);
}

/// Writes only the answers that were changed, so that it undoes nothing granted elsewhere meanwhile.
void store(const Grants& grants, Grid& list, const Value& userid) {
    Transaction& sqlca = list.window().sqlca();
    for (const Row row : list.rows()) {
        if (row.value(granted) == row.stored(granted)) continue;
        Arguments key{userid};
        for (const std::string_view column : grants.key) key.push_back(row.value(column));
        // Deletes even when the answer is "y": if the same grant was added elsewhere meanwhile,
        // the insert below would otherwise meet an existing row.
        sqlca.execute(concat("DELETE FROM ", grants.table, grants.row_test()), key);
        if (row.text(granted) != "y") continue;
        sqlca.execute(concat("INSERT INTO ", grants.table, " (userid, ", join(grants.key, ", "),
                             ") VALUES (?, ", marks(grants.key.size()), ")"),
                      key);
    }
}

// `std::bind_front` copies `grants` into each function, so the argument may be a temporary.
// `granting_all` names the field of the record whose "y" makes the editor call `load_all` instead
// of `load`.
Detail detail_of(const Grants& grants) {
    return {.control = grants.control,
            .object = checklist(grants),
            .connect = connect,
            .load = std::bind_front(load, grants),
            .store = std::bind_front(store, grants),
            .granting_all = "is_admin",
            .load_all = std::bind_front(load_all, grants)};
}

}  // namespace

Detail granted_rights() {
    return detail_of({"dw_rights", "权限", "Tuser_right", {"module", "action"}, [](Transaction&) {
                          Offers offers;
                          for (const Right& right : all_rights())
                              offers.push_back({right.caption, right.module, right.action});
                          return offers;
                      }});
}

Detail granted_depots() {
    // The name comes first as the caption, then the code as the key value. `ORDER BY 2` sorts by
    // the code.
    return detail_of({"dw_depots", "可用仓库", "Tuser_depot", {"depot_id"}, [](Transaction& sqlca) {
                          Offers offers;
                          for (const Record& depot :
                               sqlca.select("SELECT name, depot_id FROM Tdepot ORDER BY 2"))
                              offers.push_back({depot.text(0), depot.text(1)});
                          return offers;
                      }});
}

}  // namespace buydesk
