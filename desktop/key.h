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

    /// The keys that open a field's list, calendar or picker.
    bool drops_down() const { return *this == Qt::Key_F4 || *this == Key{Qt::Key_Down, Qt::AltModifier}; }

    friend bool operator==(const Key&, const Key&) = default;

    Qt::Key code;
    Qt::KeyboardModifiers held;
};

enum class Direction { back = -1, forward = 1 };

}  // namespace buydesk
