#pragma once

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#include <string>
#include <utility>
#include <vector>

namespace buydesk::test {

/// Keeps nothing of a picture but where its texts are.
class TextPlaces : public QPaintEngine {
public:
    std::vector<std::pair<std::string, QPolygonF>> texts;

    TextPlaces() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice* /*device*/) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState& /*state*/) override {}
    void drawPixmap(const QRectF& /*to*/, const QPixmap& /*pixmap*/, const QRectF& /*from*/) override {}
    void drawPath(const QPainterPath& /*path*/) override {}
    void drawPolygon(const QPointF* /*points*/, int /*count*/, PolygonDrawMode /*mode*/) override {}
    void drawTextItem(const QPointF& base, const QTextItem& item) override {
        // Half a dot in from either end, as the runs of one text touch.
        const QRectF box{base + QPointF{0.5, -item.ascent()},
                         QSizeF{item.width() - 1, item.ascent() + item.descent()}};
        texts.emplace_back(item.text().toStdString(), painter()->transform().map(QPolygonF{box}));
    }
};

class TextRecorder : public QImage {
public:
    explicit TextRecorder(QSize size) : QImage(size, Format_RGB32) {}
    QPaintEngine* paintEngine() const override { return &places; }
    int devType() const override { return QInternal::UnknownDevice; }

    mutable TextPlaces places;
};

}  // namespace buydesk::test
