#pragma once

#include <QWidget>

#include <functional>
#include <vector>

#include "desktop/key.h"
#include "runtime/grid.h"

class QPushButton;

namespace buydesk {

class WindowFrame;

/// The small buttons of a table, each with its key: add a line, delete it, and what its columns offer.
class CommandStrip : public QWidget {
public:
    CommandStrip(WindowFrame& frame, Grid& grid);

    bool is_empty() const { return commands_.empty(); }
    void sync();
    bool handle_key(Key key);

private:
    struct Command {
        std::string name;
        std::string_view caption;
        std::string_view picture;
        Key key;
        bool edits;
        bool needs_row;
        std::function<void()> run;
        QPushButton* button = nullptr;
    };

    void add_column_commands();
    void add(Command command);

    WindowFrame& frame_;
    Grid& grid_;
    std::vector<Command> commands_;
};

}  // namespace buydesk
