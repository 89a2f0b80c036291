#pragma once

#include "graphs/settings.h"
#include "runtime/window.h"

namespace buydesk::graphs {

/// The words in which the graph windows differ.
struct GraphKind {
    std::string_view window;
    std::string_view title;
    std::string_view tag;
    std::string_view data_object;
    struct {
        std::string_view query, print, preview, printer, exit;
    } buttons;
};

/// What the graph windows share: the two lists, the buttons, and the graph with its preview.
class GraphWindow : public KeptWindow {
protected:
    GraphWindow(Runtime& runtime, WindowKeeper& keeper, const GraphKind& kind);

    virtual void query() = 0;
    /// Lays out `strip` above the graph, with the buttons at the right of its last band.
    void arrange(std::vector<Band> strip, Button* after_query = nullptr);

    Settings settings_;
    GraphGrid& dw_graph_;

private:
    void toggle_preview();
    void step_zoom();

    Button& query_button_;
    Button& print_button_;
    Button& preview_button_;
    Button& printer_button_;
    int ll_zoom_;
};

}  // namespace buydesk::graphs
