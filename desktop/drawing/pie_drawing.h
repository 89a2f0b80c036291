#pragma once

#include <QPainter>

#include "runtime/plot.h"

namespace buydesk {

/// Draws the slices with their labels beside them, and below them what they add up to and leave out.
void draw_pie(QPainter& painter, const QRectF& area, const Plot& plot);

}  // namespace buydesk
