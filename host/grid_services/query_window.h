#pragma once

#include <deque>

#include "runtime/window.h"

namespace buydesk {

/// Searches the grid that it is lent. It has a field for each of that grid's columns, under the column's
/// name; a date or a number has two, `<name>_from` and `<name>_to`. All that are filled in must hold.
class QueryWindow final : public Window {
public:
    static constexpr std::string_view window_name = "w_query";

    explicit QueryWindow(Runtime& runtime) : Window(runtime, window_name) {}

private:
    void open(const st_parms& parms) override;
    DataObject fields_for(const DataObject& searched);
    Condition condition_on(const Column& column) const;

    Grid* dw_query_ = nullptr;
    RadioButton* rb_equals_ = nullptr;
    /// A column only refers to its name and caption, so those made up here are kept here.
    std::deque<std::string> texts_;
};

}  // namespace buydesk
