#pragma once

#include "runtime/plot.h"

namespace buydesk {

enum class Mark { bar, area, line, dot, slice };

enum class Depth {
    flat,
    solid,  ///< the marks are extruded from flat axes
    room,   ///< the marks stand on a floor between walls
};

/// What a graph type is made of.
struct ChartStyle {
    Mark mark;
    Depth depth = Depth::flat;
    /// Whether the values run to the right rather than up.
    bool horizontal = false;
};

constexpr ChartStyle style_of(GraphType type) {
    switch (type) {
        using enum GraphType;
        case area: return {Mark::area};
        case area_3d: return {Mark::area, Depth::room};
        case bar:
        case stacked_bar: return {Mark::bar, Depth::flat, true};
        case solid_bar:
        case solid_stacked_bar: return {Mark::bar, Depth::solid, true};
        case bar_3d: return {Mark::bar, Depth::room, true};
        case column:
        case stacked_column: break;
        case solid_column:
        case solid_stacked_column: return {Mark::bar, Depth::solid};
        case column_3d: return {Mark::bar, Depth::room};
        case line: return {Mark::line};
        case line_3d: return {Mark::line, Depth::room};
        case pie: return {Mark::slice};
        case pie_3d: return {Mark::slice, Depth::room};
        case scatter: return {Mark::dot};
    }
    return {Mark::bar};
}

}  // namespace buydesk
