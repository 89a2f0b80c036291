#include "desktop/drawing/ink.h"

#include <QFontMetricsF>

#include <array>

namespace buydesk::ink {
namespace {

/// Unhinted, so that a text measured once fits at every zoom and on paper.
QFont font_of(int dots) {
    QFont font;
    font.setPixelSize(dots);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace

QColor palette(std::size_t index) {
    // The eight colours of Okabe and Ito, with indigo for black, then a darker or lighter one of each.
    constexpr std::array<QRgb, palette_size> colours{
        0x0072B2, 0xE69F00, 0x009E73, 0x56B4E9, 0xD55E00, 0xF0E442, 0x3B2F80, 0xCC79A7,
        0xC4E3F5, 0x7A5200, 0x99DCC6, 0x12394F, 0xF7C9A3, 0x8C8619, 0xA9A1E0, 0x7D2252,
    };
    return colours[index % palette_size];
}

QFont body_font() { return font_of(12); }
QFont title_font() { return font_of(22); }

double width_of(const QString& line) { return QFontMetricsF{body_font()}.horizontalAdvance(line); }

QString shortened(const QString& line, double width) {
    return width_of(line) <= width ? line
                                   : QFontMetricsF{body_font()}.elidedText(line, Qt::ElideMiddle, width);
}

void write(QPainter& painter, QPointF anchor, Qt::Alignment alignment, const QString& line, QColor colour) {
    painter.setPen(colour);
    const int flags = static_cast<int>(alignment) | Qt::TextSingleLine | Qt::TextDontClip;
    painter.drawText(QRectF{anchor, QSizeF{0, 0}}, flags, line);
}

}  // namespace buydesk::ink
