#pragma once

#include <QComboBox>

#include "desktop/cell_editor.h"

namespace buydesk {

/// Edits a code by its word. Typing finds a choice by the start of its code or by any part of its word.
class ChoiceEditor : public QComboBox, public CellEditor {
public:
    ChoiceEditor(WindowFrame& frame, Grid& grid, const Column& column, QWidget& parent);

    QWidget& widget() override { return *this; }
    void sync() override;
    void showPopup() override;

private:
    void drop_down() override { showPopup(); }
    /// Another window or workstation may have added choices since this window opened.
    void reload();
    void step(int by);
    void seek(const QString& more);
    /// The first choice that `text` stands for, or null.
    const Choice* match(const QString& text) const;

    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

    std::vector<Choice> listed_;
    QString sought_;
};

}  // namespace buydesk
