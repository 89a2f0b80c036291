/*
 * Turns picture names into icons, either loaded from a bitmap file or drawn by code. `icon_of`
 * looks a name up among the sketches and hands the one it finds to `drawn_icon`, which wraps it in
 * an icon engine. The engine scales the painter to a 16 by 16 square before each drawing, so
 * drawing functions know nothing of the real size.
 */
#include "desktop/icons.h"

#include <QCoreApplication>
#include <QIconEngine>
#include <QPainter>

#include <algorithm>
#include <vector>

#include "desktop/look.h"
#include "desktop/qt_text.h"

namespace buydesk {
namespace {

class DrawnIcon : public QIconEngine {
public:
    explicit DrawnIcon(std::function<void(QPainter&)> draw) : draw_(std::move(draw)) {}

    // Qt clones the engine when a shared icon is about to change; the copy gets its own copy of
    // the function.
    QIconEngine* clone() const override { return new DrawnIcon{draw_}; }

    void paint(QPainter* painter, const QRect& area, QIcon::Mode mode, QIcon::State /*state*/) override {
        constexpr double units = 16;
        // Drawing functions may change pen, font and origin freely, as the painter is put back
        // afterwards.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setOpacity(mode == QIcon::Disabled ? 0.35 : 1);
        painter->translate(area.topLeft());
        // An area of 32 by 32 doubles every unit. Width and height scale separately, so an area
        // that is not square stretches the drawing.
        painter->scale(area.width() / units, area.height() / units);
        draw_(*painter);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap{size};
        // A new pixmap's contents are undefined until filled, and the drawing covers only part of
        // it.
        pixmap.fill(Qt::transparent);
        QPainter painter{&pixmap};
        paint(&painter, pixmap.rect(), mode, state);
        return pixmap;
    }

private:
    std::function<void(QPainter&)> draw_;
};

/// A line drawing whose points are the pixels of a 16 by 16 square.
struct Sketch {
    // Several names may share one drawing. The views point at string literals, which last as long
    // as the program.
    std::vector<std::string_view> pictures;
    QColor color;
    // Each stroke is an open line; a closed shape repeats its first point at the end.
    std::vector<QList<QPoint>> strokes;
    std::vector<QRectF> circles = {};

    void operator()(QPainter& painter) const {
        // Moves whole coordinates to the middle of their pixels. At 16 pixels a line at 2 is then
        // centred on 2.5 and does not blur across two pixels.
        painter.translate(0.5, 0.5);
        painter.setPen(QPen{color, 1.25, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin});
        for (const QList<QPoint>& stroke : strokes) painter.drawPolyline(stroke);
        for (const QRectF& circle : circles) painter.drawEllipse(circle);
    }
};

std::vector<Sketch> sketches() {
    constexpr QColor blue = colors::accent;
    constexpr QColor grey = colors::faint_ink;
    constexpr QColor green{0x1a, 0x85, 0x4a};
    constexpr QColor red{0xc9, 0x37, 0x2c};
    constexpr QColor amber{0xb9, 0x6d, 0x00};
    // clang-format off
    return {
        {{"AppIcon!"}, blue, {{{8, 1}, {14, 4}, {14, 11}, {8, 14}, {2, 11}, {2, 4}, {8, 1}},
                              {{2, 4}, {8, 7}, {14, 4}}, {{8, 7}, {8, 14}}}},
        {{"Save!"}, blue, {{{2, 2}, {11, 2}, {13, 4}, {13, 13}, {2, 13}, {2, 2}},
                           {{5, 2}, {5, 5}, {9, 5}, {9, 2}}, {{5, 13}, {5, 9}, {10, 9}, {10, 13}}}},
        {{"Exit!"}, grey, {{{7, 2}, {2, 2}, {2, 14}, {7, 14}}, {{6, 8}, {14, 8}}, {{11, 5}, {14, 8}, {11, 11}}}},
        {{"Print!"}, grey, {{{4, 5}, {4, 2}, {11, 2}, {11, 5}},
                            {{4, 11}, {1, 11}, {1, 5}, {14, 5}, {14, 11}, {11, 11}},
                            {{4, 9}, {11, 9}, {11, 14}, {4, 14}, {4, 9}}}},
        {{"VCRprior!"}, blue, {{{10, 3}, {5, 8}, {10, 13}}}},
        {{"VCRnext!"}, blue, {{{5, 3}, {10, 8}, {5, 13}}}},
        {{"Custom039!"}, green, {{{8, 3}, {8, 13}}, {{3, 8}, {13, 8}}}},
        {{"Custom080!"}, red, {{{2, 4}, {13, 4}}, {{6, 4}, {6, 2}, {9, 2}, {9, 4}},
                               {{3, 4}, {4, 14}, {11, 14}, {12, 4}}, {{6, 7}, {6, 11}}, {{9, 7}, {9, 11}}}},
        {{"Custom043!"}, amber, {{{5, 2}, {2, 5}, {5, 8}},
                                 {{2, 5}, {10, 5}, {12, 6}, {13, 8}, {13, 10}, {12, 12}, {10, 13}, {5, 13}}}},
        {{"Formatdollar!", "Custom048!"}, amber, {{{4, 2}, {8, 7}, {12, 2}}, {{8, 7}, {8, 14}},
                                                  {{4, 8}, {12, 8}}, {{4, 11}, {12, 11}}}},
        {{"Search!"}, blue, {{{10, 10}, {14, 14}}}, {{2, 2, 9, 9}}},
        {{"Sort!"}, blue, {{{4, 2}, {4, 13}}, {{2, 11}, {4, 13}, {6, 11}},
                           {{8, 3}, {14, 3}}, {{8, 7}, {12, 7}}, {{8, 11}, {10, 11}}}},
        {{"BrowseObjects!"}, blue, {{{3, 1}, {9, 1}, {13, 5}, {13, 14}, {3, 14}, {3, 1}},
                                    {{6, 8}, {10, 8}}, {{6, 11}, {10, 11}}}},
        {{"Custom001!"}, green, {{{2, 9}, {2, 13}, {14, 13}, {14, 9}}, {{8, 10}, {8, 2}}, {{5, 5}, {8, 2}, {11, 5}}}},
        {{"Calendar!"}, grey, {{{2, 3}, {13, 3}, {13, 13}, {2, 13}, {2, 3}}, {{2, 6}, {13, 6}},
                               {{5, 1}, {5, 3}}, {{10, 1}, {10, 3}}}},
    };
    // clang-format on
}

}  // namespace

QIcon icon_of(std::string_view picture) {
    if (picture.ends_with(".bmp")) {
        return QIcon{QCoreApplication::applicationDirPath() + "/../share/buydesk/pictures/" + to_qt(picture)};
    }
    // The list is built anew at each call, so the sketch found can be moved out of it. The loop
    // ends there, and nothing reads the emptied one.
    for (Sketch& sketch : sketches()) {
        if (std::ranges::count(sketch.pictures, picture) != 0) return drawn_icon(std::move(sketch));
    }
    return {};
}

// The icon owns the engine and calls `draw` at later paints, so whatever `draw` captures must live
// as long as the icon and its copies.
QIcon drawn_icon(std::function<void(QPainter&)> draw) { return QIcon{new DrawnIcon{std::move(draw)}}; }

}  // namespace buydesk
