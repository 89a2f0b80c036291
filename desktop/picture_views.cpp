/*
 * Shows graphs and page previews by copying the state of runtime objects into scroll areas.
 * GraphView's sync compares the plot and paper it last used with the present ones,
 * PagePreviewView's the paper alone, and pages are laid out again only on a difference. Input runs
 * the other way: a left release or the space key reaches the graph's click through the frame's
 * perform.
 */
#include "desktop/picture_views.h"

#include <QMouseEvent>

#include "desktop/window_frame.h"

namespace buydesk {

GraphView::GraphView(WindowFrame& frame, GraphGrid& graph)
    : ControlView(frame, graph),
      graph_(graph),
      stack_(hold(new QStackedWidget)),
      chart_(*new ChartScroller),
      pages_(*new PageScroller) {
    chart_.setAccessibleName("图形");
    pages_.setAccessibleName("打印预览");
    for (QAbstractScrollArea* area : std::initializer_list<QAbstractScrollArea*>{&chart_, &pages_}) {
        area->setObjectName(stack_.objectName());
        stack_.addWidget(area);
        // A scroll area gets its mouse events through its viewport, so the filter has to sit
        // there.
        area->viewport()->installEventFilter(this);
    }
}

void GraphView::sync() {
    if (plot_ != graph_.plot()) {
        plot_ = graph_.plot();
        chart_.show_plot(*plot_);
        // The pages still show the former plot. Forgetting their paper makes the test below lay
        // them out anew, even on the same paper.
        paper_.reset();
    }
    const PrintPreview& preview = graph_.preview();
    if (preview.shown && paper_ != frame().paper()) {
        paper_ = frame().paper();
        pages_.show_pages({*plot_, *paper_});
    }
    pages_.set_look(preview.zoom, preview.rulers);
    stack_.setCurrentWidget(preview.shown ? static_cast<QWidget*>(&pages_) : &chart_);
}

bool GraphView::handle_key(Key key) {
    if (key != Qt::Key_Space) return false;
    click();
    return true;
}

bool GraphView::eventFilter(QObject* /*watched*/, QEvent* event) {
    // Two quick clicks are one press and one double click, but two releases.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        click();
    return false;
}

void GraphView::click() {
    frame().perform([this] { graph_.click(); });
}

PagePreviewView::PagePreviewView(WindowFrame& frame, PagePreview& preview)
    : ControlView(frame, preview), preview_(preview), pages_(hold(new PageScroller)) {
    pages_.setAccessibleName("打印预览");
}

void PagePreviewView::sync() {
    if (paper_ != frame().paper()) {
        paper_ = frame().paper();
        pages_.show_pages({preview_.content(), *paper_});
    }
    pages_.set_look(preview_.zoom(), false);
}

}  // namespace buydesk
