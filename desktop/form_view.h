/*
 * Declares a view that keeps its fields in column order, which finding the last field relies on,
 * and asks the grid each time which of them is current.
 */
#pragma once

#include <vector>

#include "desktop/cell_editor.h"
#include "desktop/control_view.h"

namespace buydesk {

/// A grid's current row as captioned fields.
class FormView : public ControlView {
public:
    FormView(WindowFrame& frame, Grid& grid);

    void sync() override;
    QWidget* focus_target() override;
    void arrive_at(QWidget& part) override;
    bool handle_key(Key key) override;

private:
    CellEditor* current_field() const;
    bool is_at_last_field() const;

    Grid& grid_;
    std::vector<CellEditor*> fields_;
};

}  // namespace buydesk
