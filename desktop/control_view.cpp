#include "desktop/control_view.h"

#include <QHBoxLayout>

#include "desktop/form_view.h"
#include "desktop/picture_views.h"
#include "desktop/qt_text.h"
#include "desktop/simple_views.h"
#include "desktop/table_view.h"
#include "desktop/window_frame.h"

namespace buydesk {

ControlView::ControlView(WindowFrame& frame, Control& control)
    : QWidget(&frame), frame_(frame), control_(control) {}

void ControlView::adopt(QWidget& widget) {
    auto* row = new QHBoxLayout{this};
    row->setContentsMargins({});
    row->addWidget(&widget);
    widget.setObjectName(to_qt(control_.name()));
    if (widget.focusPolicy() != Qt::NoFocus) setFocusProxy(&widget);
}

ControlView* make_view(WindowFrame& frame, Control& control) {
    if (auto* button = dynamic_cast<Button*>(&control)) return new ButtonView{frame, *button};
    if (auto* trackbar = dynamic_cast<Trackbar*>(&control)) return new TrackbarView{frame, *trackbar};
    if (auto* label = dynamic_cast<Label*>(&control)) return new LabelView{frame, *label};
    if (auto* box = dynamic_cast<TextBox*>(&control)) return new TextBoxView{frame, *box};
    if (auto* list = dynamic_cast<DropDownList*>(&control)) return new DropDownListView{frame, *list};
    if (auto* radio = dynamic_cast<RadioButton*>(&control)) return new RadioButtonView{frame, *radio};
    if (auto* picker = dynamic_cast<DatePicker*>(&control)) return new DatePickerView{frame, *picker};
    if (auto* preview = dynamic_cast<PagePreview*>(&control)) return new PagePreviewView{frame, *preview};
    if (auto* graph = dynamic_cast<GraphGrid*>(&control)) return new GraphView{frame, *graph};
    if (auto* grid = dynamic_cast<Grid*>(&control)) {
        if (grid->object().style == DataObject::Style::form) return new FormView{frame, *grid};
        return new TableView{frame, *grid};
    }
    throw std::logic_error(concat("no view for ", control.name()));
}

}  // namespace buydesk
