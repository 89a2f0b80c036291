/*
 * Turns a plot's totals into the slices of a pie. Only positive totals get a slice; negative and
 * zero ones are summed up in a remark. The slices are laid round the circle first, because only
 * then is it known how many labels fall on each side. If one side has too many, small slices are
 * folded into one and the circle is laid out again. Colours come last, when the slices are
 * settled.
 */
#include "desktop/drawing/pie.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>
#include <utility>

#include "desktop/drawing/ink.h"
#include "desktop/qt_text.h"

namespace buydesk {
namespace {

using Slices = std::vector<Pie::Slice>;

/// In degrees. The labels of thinner slices crowd each other.
constexpr double thin = 8;
constexpr double hardly_visible = 2;

QString describe_left_out(const Plot& plot) {
    constexpr qsizetype most_named = 3;
    QStringList negatives;
    Decimal loss;
    int zeros = 0;
    for (const Plot::Category& category : plot.categories) {
        zeros += category.total.is_zero() ? 1 : 0;
        if (!category.total.is_negative()) continue;
        negatives << to_qt(category.label);
        loss += category.total;
    }
    QStringList remarks;
    if (!negatives.isEmpty()) {
        const QString names =
            negatives.mid(0, most_named).join("、") + (negatives.size() > most_named ? "等" : "");
        // One call fills in all three, so a label that happens to contain "%1" is not taken for a
        // placeholder.
        remarks << QString{"%1 项负值，合计 %2（%3）"}.arg(QString::number(negatives.size()),
                                                           to_qt(plot.formatted(loss)), names);
    }
    if (zeros > 0) remarks << QString{"%1 项为零"}.arg(zeros);
    return remarks.isEmpty() ? QString{} : "未画出：" + remarks.join("；");
}

/// Lays the slices round the circle. Thin ones are turned to three o'clock, where labels have most room.
void arrange(Slices& slices) {
    double angle = 0;
    double thin_middles = 0;
    int thin_count = 0;
    for (Pie::Slice& slice : slices) {
        slice.from = angle;
        angle += slice.sweep;
        if (slice.sweep >= thin) continue;
        thin_middles += slice.middle();
        ++thin_count;
    }
    // One or two thin slices do not call for a turn.
    if (thin_count < 3) return;
    for (Pie::Slice& slice : slices)
        slice.from = std::fmod(slice.from + 450 - thin_middles / thin_count, 360);
}

/// Keeps up to `most` of the largest slices, in their order, and makes one of the rest.
void fold(Slices& slices, std::size_t most) {
    constexpr std::size_t always_named = 3;
    std::vector<std::size_t> ranking(slices.size());
    std::iota(ranking.begin(), ranking.end(), 0);
    // Only the indices are sorted, so the slices keep their order, and of equal ones the earlier
    // ranks higher.
    std::ranges::stable_sort(ranking, std::greater{}, [&](std::size_t index) { return slices[index].value; });
    // The caller asks for fewer than there are, so something is always left to fold.
    std::size_t named = most;
    while (named > always_named && slices[ranking[named - 1]].sweep < hardly_visible) --named;

    Pie::Slice rest{QString{"其余 %1 项"}.arg(slices.size() - named), {}, ink::others};
    for (const std::size_t index : std::span{ranking}.subspan(named)) {
        // The value 0 marks a slice for removal below. No other slice has it, since only positive
        // totals were let in.
        rest.value += std::exchange(slices[index].value, 0);
        rest.sweep += slices[index].sweep;
    }
    std::erase_if(slices, [](const Pie::Slice& slice) { return slice.value.is_zero(); });
    slices.push_back(std::move(rest));
}

}  // namespace

double Pie::Slice::middle() const { return std::fmod(from + sweep / 2, 360); }

Pie::Pie(const Plot& plot, std::size_t most_on_a_side) : left_out(describe_left_out(plot)) {
    for (const Plot::Category& category : plot.categories) whole += std::max<Decimal>(category.total, 0);
    for (const Plot::Category& category : plot.categories) {
        if (category.total <= 0) continue;
        // Getting here takes a positive total, so `whole` is not 0. Totals of 30, 10 and -5 give a
        // whole of 40 and sweeps of 270 and 90 degrees.
        slices.push_back({to_qt(category.label),
                          category.total,
                          {},
                          0,
                          360 * (category.total.to_double() / whole.to_double())});
    }
    arrange(slices);

    const auto on_the_right =
        static_cast<std::size_t>(std::ranges::count_if(slices, &Slice::is_on_the_right));
    if (std::max(on_the_right, slices.size() - on_the_right) > most_on_a_side) {
        // One less leaves room for the folded slice, so even if all slices fell on one side they
        // would not exceed the limit.
        fold(slices, std::min(most_on_a_side - 1, ink::palette_size));
        // Folding leaves gaps in the circle, so the old angles no longer hold.
        arrange(slices);
    }

    for (std::size_t i = 0; i < slices.size(); ++i) {
        // The last slice touches the first, so it must not come round to the same colour.
        const bool meets_first = i > 0 && i + 1 == slices.size() && i % ink::palette_size == 0;
        // The folded slice brings its own colour and keeps it. With 17 unfolded slices the last
        // would wrap to colour 0, like the first, and takes 2 instead.
        if (!slices[i].colour.isValid()) slices[i].colour = ink::palette(meets_first ? 2 : i);
    }
}

}  // namespace buydesk
