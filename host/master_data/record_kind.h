#pragma once

#include <functional>

#include "runtime/grid.h"

namespace buydesk {

inline constexpr std::string_view w_basew_depot = "w_basew_depot";
inline constexpr std::string_view w_basew_user = "w_basew_user";
inline constexpr std::string_view w_setting = "w_setting";

/// Rows that belong to a record and are saved with it.
struct Detail {
    std::string_view control;
    DataObject object;
    /// Sets the grid's options and handlers.
    std::function<void(Grid&)> connect;
    /// Both get the record's key, which is null while a new record is loaded.
    std::function<void(Grid&, const Value& key)> load;
    std::function<void(Grid&, const Value& key)> store;
    /// A yes-or-no column of the record whose yes grants every row: `load_all` then shows each one
    /// granted, and nothing can be changed.
    std::string_view granting_all = {};
    std::function<void(Grid&)> load_all = {};
};

/// What a record must meet to be saved. It is tested under the lock, so it may look at the books.
struct Rule {
    std::string_view column;
    bool (*holds)(Row record, Transaction& sqlca);
    std::string_view refusal;
};

/// All that tells one kind of master data from another.
struct RecordKind {
    std::string_view window;
    std::string_view title;
    std::string_view noun;
    /// The module whose "modify" right a change needs.
    std::string_view module;
    std::string_view table;
    /// The key first, then the name.
    std::vector<Column> columns;
    /// Those that the list shows after these two.
    std::vector<std::string_view> listed = {};
    std::vector<std::string_view> required = {};
    std::vector<std::pair<std::string_view, Value>> defaults = {};
    std::vector<Rule> rules = {};
    /// Throws `Refusal` for a record that must stay although nothing refers to it.
    void (*check_deletion)(const Value& key, Transaction& sqlca) = nullptr;
    std::vector<Detail> details = {};
    /// The table has one row, so there is no list, and nothing to add or delete.
    bool is_single = false;
    std::string_view hint = {};
    int height = 640;

    const Column& key() const { return columns.front(); }
};

/// Vendors, products, depots, users and the settings.
std::vector<RecordKind> record_kinds();

}  // namespace buydesk
