/*
 * Keeps the rows of a grid in memory and rebuilds what it shows from them. retrieve fills
 * entries_, and show_matches picks from these without changing them, so a shorter text brings rows
 * back.
 */
#include "host/filtered_list.h"

namespace buydesk {

FilteredList::FilteredList(Grid& grid)
    : grid_(grid),
      caption_(grid.window().add<Label>("st_filter", "代码或名称：")),
      box_(grid.window().add<TextBox>("sle_filter", [this] { show_matches(); })) {}

void FilteredList::retrieve() {
    // Selects without conditions or arguments, so the grid's object must not need any.
    std::vector<Record> records = grid_.window().sqlca().select(grid_.object().select({}, {}).sql);
    entries_.clear();
    for (Record& record : records) {
        // Both texts are taken before the record is moved into its entry.
        std::string code = in_lower_case(record.text(0));
        std::string name = in_lower_case(record.text(1));
        entries_.push_back({std::move(record), std::move(code), std::move(name)});
    }
    show_matches();
}

void FilteredList::show_matches() {
    const std::string sought = in_lower_case(trimmed(box_.text()));
    const auto has_sought = [&](const std::string& text) { return text.find(sought) != std::string::npos; };
    RowSet matches = grid_.empty_rows();
    // Whoever types a whole code means that row, so it comes first.
    for (const Entry& entry : entries_) {
        if (entry.code == sought) matches.append_stored(entry.record);
    }
    for (const Entry& entry : entries_) {
        // An empty box finds every entry, since an empty text is part of any other. The test on
        // the code keeps a whole match from appearing twice.
        if (entry.code != sought && (has_sought(entry.code) || has_sought(entry.name)))
            matches.append_stored(entry.record);
    }
    grid_.show(std::move(matches));
}

}  // namespace buydesk
