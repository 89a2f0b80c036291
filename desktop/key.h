#pragma once

#include <QKeyEvent>

namespace buydesk {

/// A key and the modifiers held with it.
struct Key {
    constexpr Key(Qt::Key pressed, Qt::KeyboardModifiers with = {}) : code(pressed), held(with) {}

    /// The keypad's keys count as the main ones, and Shift+Tab has one spelling.
    explicit Key(const QKeyEvent& event)
        : Key(static_cast<Qt::Key>(event.key()), event.modifiers() & ~Qt::KeypadModifier) {
        if (code == Qt::Key_Enter) code = Qt::Key_Return;
        if (code == Qt::Key_Backtab) *this = {Qt::Key_Tab, held | Qt::ShiftModifier};
    }

    friend bool operator==(const Key&, const Key&) = default;

    Qt::Key code;
    Qt::KeyboardModifiers held;
};

enum class Direction { back = -1, forward = 1 };

}  // namespace buydesk
