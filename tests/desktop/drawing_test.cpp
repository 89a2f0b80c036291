/*
 * Checks drawn charts by what ends up on the page: some tests search the dots of a rendered
 * picture, others the texts and outlines that a TextRecorder collects in place of an image.
 * plot_of makes the data, and draw runs the chart over either device. The pie and tick tests paint
 * nothing and compare computed slices and ticks with worked results.
 */
#include <gmock/gmock.h>

#include <QPaintEngine>

#include <numeric>
#include <ranges>

#include "desktop/drawing/chart.h"
#include "desktop/drawing/ink.h"
#include "desktop/drawing/marks.h"
#include "desktop/drawing/pie.h"
#include "desktop/drawing/value_scale.h"
#include "runtime/text.h"
#include "tests/desktop/text_places.h"
#include "tests/desktop/typist.h"

namespace buydesk::test {
namespace {

constexpr QSize picture_size{900, 560};

// The end of iota is excluded, so this gives the codes 1 to 17; a type with a higher code is
// tested only once the bound is raised.
auto all_types() {
    return std::views::iota(1, 18) |
           std::views::transform([](int code) { return static_cast<GraphType>(code); });
}

/// Stacked, each total is twice itself less itself.
Plot plot_of(GraphType type, const std::vector<int>& totals, std::string_view name = "客户") {
    Plot plot{.type = type, .title = "标题", .value_label = "毛利(元)", .value_format = "#,##0"};
    if (is_stacked(type)) plot.series = {"甲", "乙"};
    for (const int total : totals) {
        plot.categories.push_back({concat(name, std::to_string(plot.categories.size() + 1)), total});
        if (is_stacked(type)) plot.categories.back().parts = {2 * total, -total};
    }
    return plot;
}

std::vector<int> falling_from(int highest) {
    const auto totals = std::views::iota(1, highest + 1) | std::views::reverse;
    return {totals.begin(), totals.end()};
}

void draw(const Plot& plot, QPaintDevice& device) {
    const Chart chart{plot};
    QPainter painter{&device};
    chart.draw(painter, picture_size, 0, chart.capacity(picture_size));
}

QImage picture_of(const Plot& plot) {
    QImage image{picture_size, QImage::Format_RGB32};
    // A new QImage holds undefined dots, which would make the comparisons depend on chance.
    image.fill(Qt::white);
    draw(plot, image);
    return image;
}

/// The rectangle around all dots of a colour, among the first `width` of each row.
QRect place_of(QColor colour, const QImage& image, int width) {
    // A null rectangle united with a dot gives that dot, so the place stays null if the colour is
    // not found. Only exact matches count, so dots blended at an edge are left out.
    QRect place;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < width; ++x) {
            if (image.pixelColor(x, y) == colour) place |= QRect{x, y, 1, 1};
        }
    }
    return place;
}

class Drawing : public testing::Test {
    Typist application_;
};

TEST_F(Drawing, NoTwoTypesDrawTheSamePicture) {
    std::vector<QImage> pictures;
    for (const GraphType type : all_types())
        pictures.push_back(picture_of(plot_of(type, {500, 900, 300, 700})));

    for (std::size_t a = 0; a < pictures.size(); ++a) {
        for (std::size_t b = 0; b < a; ++b) {
            // RGB32 takes four bytes a dot and so leaves no padding between rows: the picture can
            // be read as one run of 900 * 560 = 504,000 dots.
            const auto* dots = reinterpret_cast<const QRgb*>(pictures[a].constBits());
            const auto* others = reinterpret_cast<const QRgb*>(pictures[b].constBits());
            const int differing =
                std::transform_reduce(dots, dots + qsizetype{picture_size.width()} * picture_size.height(),
                                      others, 0, std::plus{}, std::not_equal_to{});
            EXPECT_GT(differing, 2000) << "types " << b + 1 << " and " << a + 1;
        }
    }
}

TEST_F(Drawing, LossesAreBelowTheAxisInStacksToo) {
    const auto expect_halved_below = [](const Plot& plot, QColor gain, QColor loss) {
        const QImage picture = picture_of(plot);
        // Dots from column 800 on are left out, since a legend in the same colours would widen the
        // rectangles.
        constexpr int before_legend = 800;
        const QRect above = place_of(gain, picture, before_legend);
        const QRect below = place_of(loss, picture, before_legend);
        EXPECT_NEAR(below.top(), above.bottom(), 4);
        EXPECT_NEAR(below.height(), above.height() / 2.0, 2);
        EXPECT_GT(below.height(), 50);
    };
    // Both plots have a loss half the size of the gain: 600 and -300 as two columns, and a total
    // of 300 stacked from 2 * 300 = 600 and -300.
    expect_halved_below(plot_of(GraphType::column, {600, -300}), ink::gain, ink::loss);
    expect_halved_below(plot_of(GraphType::stacked_column, {300}), series_colour(0), series_colour(1));
}

TEST_F(Drawing, ALossAtTheBottomOfALineIsWrittenUnderIt) {
    TextRecorder recorder{picture_size};
    draw(plot_of(GraphType::line, {500, -300, 1200, -50, 0}), recorder);
    const auto height_of = [&](std::string_view text) {
        const auto& texts = recorder.places.texts;
        const auto found = std::ranges::find(texts, text, &std::pair<std::string, QPolygonF>::first);
        if (found == texts.end()) throw std::logic_error(concat("no text ", text));
        return found->second.boundingRect().center().y();
    };
    // Heights grow downwards. The middle between the labels -200 and -400 is where the scale has
    // -300, so the text must lie below the point it belongs to.
    EXPECT_GT(height_of("-300"), (height_of("-200") + height_of("-400")) / 2);
}

TEST_F(Drawing, TextsStayInsideThePictureAndOffEachOther) {
    const std::string long_name = "内蒙古自治区呼和浩特市新城区第一百货商场有限责任公司第二分公司";
    for (const GraphType type : all_types()) {
        for (const Plot& plot :
             {plot_of(type, {}), plot_of(type, {7}), plot_of(type, {0, 0, 0}), plot_of(type, {-5, -90}),
              plot_of(type, {900'000'000, -400'000'000, 1}), plot_of(type, falling_from(25)),
              plot_of(type, falling_from(5000), long_name)}) {
            SCOPED_TRACE(testing::Message{} << "type " << static_cast<int>(type) << ", "
                                            << plot.categories.size());
            TextRecorder recorder{picture_size};
            draw(plot, recorder);
            const auto& texts = recorder.places.texts;
            EXPECT_GT(texts.size(), 1);
            for (auto a = texts.begin(); a != texts.end(); ++a) {
                EXPECT_TRUE(QRectF(QPointF{}, picture_size).contains(a->second.boundingRect())) << a->first;
                for (auto b = texts.begin(); b != a; ++b) {
                    // Outlines are compared rather than bounding rectangles, which for slanted
                    // texts can overlap although the texts do not.
                    EXPECT_FALSE(a->second.intersects(b->second)) << a->first << " and " << b->first;
                }
            }
        }
    }
}

TEST_F(Drawing, APieSaysWhatItLeavesOutAndSumsWhatItCannotLabel) {
    // Only 30 and 10 are drawn, so the first slice spans 30 / 40 * 360 = 270 degrees; the losses
    // add up to -1500 - 20 = -1520.
    const Pie pie{plot_of(GraphType::pie, {30, -1500, 0, 10, -20}), 10};
    EXPECT_EQ(pie.left_out.toStdString(), "未画出：2 项负值，合计 -1,520（客户2、客户5）；1 项为零");
    ASSERT_EQ(pie.slices.size(), 2);
    EXPECT_EQ(pie.slices[0].sweep, 270);

    // A limit of 4 leaves three slices of their own and one for the rest: 50, 60 and 40 stay in
    // the order of the data, and 1 + 2 + 3 + 4 + 5 + 6 = 21 is gathered.
    const Pie crowded{plot_of(GraphType::pie, {1, 2, 50, 3, 4, 60, 5, 6, 40}), 4};
    Texts slices;
    for (const Pie::Slice& slice : crowded.slices)
        slices.push_back(concat(slice.label.toStdString(), "=", slice.value.to_string()));
    EXPECT_EQ(slices, (Texts{"客户3=50", "客户6=60", "客户9=40", "其余 6 项=21"}));
}

// The expected steps are a fifth of the range, zero included, rounded up to a round number and not
// below 1: 1000 / 5 = 200 stays, 1000.01 / 5 goes to 500, and 42.5 / 5 = 8.5 goes to 10, which
// gives six intervals rather than five.
TEST(ValueScale, TicksAreRoundAndEncloseTheValuesAndZero) {
    for (const auto& [low, high, expected] : std::initializer_list<std::array<std::string_view, 3>>{
             {"0", "0", "0 1"},
             {"0.1", "0.3", "0 1"},
             {"700", "1000", "0 200 400 600 800 1000"},
             {"0", "1000.01", "0 500 1000 1500"},
             {"-0.5", "42", "-10 0 10 20 30 40 50"},
             {"-90", "-30", "-100 -80 -60 -40 -20 0"},
         }) {
        Texts ticks;
        for (const Decimal& tick : round_ticks(*Decimal::parse(low), *Decimal::parse(high), 5))
            ticks.push_back(tick.to_string());
        EXPECT_EQ(join(ticks, " "), expected);
    }
}

}  // namespace
}  // namespace buydesk::test
