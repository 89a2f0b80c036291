#pragma once

#include <QIcon>

#include <functional>
#include <string_view>

namespace buydesk {

/// The icon of a picture name, or of a picture file installed with the program; empty for a name that has
/// none.
QIcon icon_of(std::string_view picture);

/// An icon that `draw` paints into a square of 16 units, afresh for each size and so sharp at any scale.
QIcon drawn_icon(std::function<void(QPainter&)> draw);

}  // namespace buydesk
