#pragma once

#include "runtime/window.h"

namespace buydesk {

/// A list and the box that narrows it at every keystroke, by its first two columns: a code and a name.
/// The rows are read once, so typing never waits for the database.
class FilteredList {
public:
    /// Adds the box `sle_filter` to the grid's window.
    explicit FilteredList(Grid& grid);
    FilteredList(const FilteredList&) = delete;
    FilteredList& operator=(const FilteredList&) = delete;

    Band band() const { return {.left = {&caption_, &box_}}; }
    TextBox& box() const { return box_; }

    void retrieve();

private:
    struct Entry {
        Record record;
        std::string code;  // these two in lower case
        std::string name;
    };

    void show_matches();

    Grid& grid_;
    Label& caption_;
    TextBox& box_;
    std::vector<Entry> entries_;
};

}  // namespace buydesk
