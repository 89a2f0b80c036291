#pragma once

#include <QStackedWidget>

#include "desktop/control_view.h"
#include "desktop/drawing/chart_scroller.h"
#include "desktop/printing/page_scroller.h"
#include "runtime/graph_grid.h"

namespace buydesk {

/// A graph, or its pages while the print preview is on. Space does what a click does.
class GraphView : public ControlView {
public:
    GraphView(WindowFrame& frame, GraphGrid& graph);

    void sync() override;
    QWidget* focus_target() override { return stack_.currentWidget(); }
    bool handle_key(Key key) override;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void click();

    GraphGrid& graph_;
    QStackedWidget& stack_;
    ChartScroller& chart_;
    PageScroller& pages_;
    std::shared_ptr<const Plot> plot_;
    /// What the pages of `plot_` are laid out for, if they are.
    std::optional<Paper> paper_;
};

class PagePreviewView : public ControlView {
public:
    PagePreviewView(WindowFrame& frame, PagePreview& preview);

    void sync() override;

private:
    PagePreview& preview_;
    PageScroller& pages_;
    std::optional<Paper> paper_;
};

}  // namespace buydesk
