#include "desktop/command_strip.h"

#include <QHBoxLayout>
#include <QPushButton>

#include <algorithm>

#include "desktop/icons.h"
#include "desktop/qt_text.h"
#include "desktop/window_frame.h"

namespace buydesk {

CommandStrip::CommandStrip(WindowFrame& frame, Grid& grid) : frame_(frame), grid_(grid) {
    auto* row = new QHBoxLayout{this};
    row->setContentsMargins({});
    row->setSpacing(2);
    if (grid.ib_allowrightclick) {
        add({"insert_row", "添加行", "Custom039!", Qt::Key_F2, true, false, [&grid] { grid.insert_row(); }});
        add({"delete_row",
             "删除行",
             "Custom080!",
             {Qt::Key_Delete, Qt::ControlModifier},
             true,
             true,
             [&grid] { grid.delete_row(); }});
    }
    add_column_commands();
    row->addStretch();
}

void CommandStrip::add_column_commands() {
    // F4 is left out: it opens the list or the calendar of whichever field has the cursor.
    auto next_key = [key = int{Qt::Key_F2}]() mutable {
        key += key == Qt::Key_F3 ? 2 : 1;
        return static_cast<Qt::Key>(key);
    };
    for (const Column& column : grid_.object().columns) {
        if (column.button_caption.empty() || !grid_.ue_buttonclick) continue;
        add({concat(column.name, "_button"), column.button_caption, "Search!", next_key(), true, true,
             [this, &column] { grid_.press_button(column.name); }});
    }
    for (const Column& column : grid_.object().columns) {
        if (column.double_click_caption.empty() || !grid_.doubleclicked) continue;
        add({concat(column.name, "_double_click"), column.double_click_caption, "", next_key(), false, true,
             [this, &column] { grid_.double_click(column.name); }});
    }
}

void CommandStrip::add(Command command) {
    const QString caption = to_qt(command.caption);
    const QString key = QKeySequence{command.key.held | command.key.code}.toString();
    command.button = new QPushButton{icon_of(command.picture), QString{"%1(%2)"}.arg(caption, key)};
    command.button->setObjectName(to_qt(command.name));
    command.button->setAccessibleName(caption);
    command.button->setFlat(true);
    command.button->setFocusPolicy(Qt::NoFocus);
    layout()->addWidget(command.button);
    connect(command.button, &QPushButton::clicked, this, [this, run = command.run] {
        frame_.perform([&] {
            // Coming from another control, its text has to pass first. Deleting drops the line's own.
            Window& window = grid_.window();
            if (window.focused() != &grid_ && window.act([&] { window.set_focus(grid_); }) != Outcome::done)
                return;
            run();
        });
    });
    commands_.push_back(std::move(command));
}

void CommandStrip::sync() {
    for (const Command& command : commands_) {
        const bool is_barred =
            (command.edits && grid_.read_only) || (command.needs_row && grid_.current_row() == 0);
        command.button->setEnabled(!is_barred);
    }
}

bool CommandStrip::handle_key(Key key) {
    const auto command = std::ranges::find(commands_, key, &Command::key);
    if (command == commands_.end()) return false;
    command->button->click();
    return true;
}

}  // namespace buydesk
