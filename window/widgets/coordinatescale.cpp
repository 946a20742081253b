/*
 * Converts pixel offsets to units by way of twips, each axis with its own divisor: (254, 382)
 * gives (256, 192).
 */
#include "window/widgets/coordinatescale.h"

namespace {
constexpr double twipsPerPixel = 15;
constexpr double twipsPerUnitAcross = 14.8828125;
constexpr double twipsPerUnitDown = 29.84375;
} // namespace

QPointF CoordinateScale::unitsFromPixels(QPointF innerPixels)
{
    return {innerPixels.x() * twipsPerPixel / twipsPerUnitAcross,
            innerPixels.y() * twipsPerPixel / twipsPerUnitDown};
}
