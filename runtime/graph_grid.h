#pragma once

#include "runtime/grid.h"
#include "runtime/plot.h"

namespace buydesk {

/// The attributes of a graph. They take effect at the next retrieve, so that the words on a picture
/// always belong to its figures.
struct GraphControl {
    /// "sum(amt for graph)", or a difference of columns: "sum(amt - camt for graph)".
    std::string values = {};
    std::string values_label = {};
    std::string values_format = {};
    GraphType graphtype = GraphType::column;
    /// The category column of one of the data object's groupings.
    std::string category = {};
    std::string subtitle = {};
};

struct PrintPreview {
    bool shown = false;
    bool rulers = false;
    /// In percent of the paper's size.
    int zoom = 75;
};

/// A grid that shows its data object as a graph. The database makes the sums; the grid holds no rows.
class GraphGrid : public Grid {
public:
    GraphGrid(Window& window, std::string_view name, std::string_view data_object);

    GraphControl gr_graph;

    void retrieve(Arguments arguments = {}) override;
    /// Replaced by every retrieve, so a view knows by the pointer when to start afresh.
    const std::shared_ptr<const Plot>& plot() const { return plot_; }

    const PrintPreview& preview() const { return preview_; }
    void set_preview(PrintPreview preview);

    /// A click anywhere on the graph.
    Outcome click();
    std::function<void()> clicked;

private:
    const Grouping& grouping() const;

    std::shared_ptr<const Plot> plot_;
    PrintPreview preview_;
};

}  // namespace buydesk
