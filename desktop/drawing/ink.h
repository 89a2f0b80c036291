#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>

// Graphs and forms are laid out in dots of 1/96 inch, whatever they are drawn on.
namespace buydesk::ink {

inline constexpr double dots_per_inch = 96;
/// From one line of `body_font` to the next.
inline constexpr double line_height = 16;

inline constexpr QColor text{0x22, 0x26, 0x2B};
inline constexpr QColor quiet_text{0x66, 0x6D, 0x75};
inline constexpr QColor axis{0x7A, 0x82, 0x8C};
inline constexpr QColor grid_line{0xD9, 0xDD, 0xE2};
inline constexpr QColor gain{0x1F, 0x7F, 0xBF};
inline constexpr QColor loss{0xD5, 0x5E, 0x00};
/// For whatever is summed up as "the others".
inline constexpr QColor others{0xB4, 0xB8, 0xBD};

inline constexpr std::size_t palette_size = 16;
/// Neighbours differ in lightness as well as hue, so the colour-blind can tell them apart. It wraps around.
QColor palette(std::size_t index);

QFont body_font();
QFont title_font();

/// The width of one line of `body_font`.
double width_of(const QString& line);
/// `line` with its middle left out if it is wider than `width`: names tend to differ at their ends.
QString shortened(const QString& line, double width);

/// Writes one line with the side or corner that `alignment` names at `anchor`.
void write(QPainter& painter, QPointF anchor, Qt::Alignment alignment, const QString& line,
           QColor colour = text);

}  // namespace buydesk::ink
