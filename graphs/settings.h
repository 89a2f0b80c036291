#pragma once

#include "runtime/graph_grid.h"

namespace buydesk::graphs {

/// The two lists that say what a graph measures and how it is drawn.
class Settings {
public:
    explicit Settings(Window& window);

    /// Writes both choices to `graph`. A list without one gets the focus and stops the action.
    void apply_to(GraphControl& graph) const;

    Label& st_7;
    DropDownList& ddlb_values;
    Label& st_4;
    DropDownList& ddplb_type;
};

}  // namespace buydesk::graphs
