#pragma once

#include <QColor>

class QApplication;
class QPainter;
class QRect;

namespace buydesk {

namespace colors {
inline constexpr QColor ink{0x1f, 0x29, 0x37};
inline constexpr QColor faint_ink{0x5b, 0x66, 0x75};
inline constexpr QColor accent{0x1d, 0x63, 0xc9};
inline constexpr QColor backdrop{0xf4, 0xf6, 0xf9};
inline constexpr QColor heading{0xe9, 0xed, 0xf3};
inline constexpr QColor rule{0xc9, 0xd0, 0xda};
inline constexpr QColor selected_row{0xc9, 0xdf, 0xfb};
inline constexpr QColor current_row{0xea, 0xf2, 0xfd};
}  // namespace colors

/// Shows that a widget which draws itself has the keyboard.
void draw_focus_frame(QPainter& painter, const QRect& area);

/// Makes Chinese the locale that Qt takes to be the machine's, whatever the machine's is. Called before the
/// application is made, which reads it.
void adopt_chinese_system_locale();

/// Gives the application its style, its font and Qt's Chinese texts.
void apply_look(QApplication& application);

}  // namespace buydesk
