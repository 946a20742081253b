#pragma once

#include <QPointF>

// The picture box reports mouse positions in a scale of its own, defined in twips (15 to a pixel):
// 14.8828125 twips to a unit across and 29.84375 down, so that its 508 x 764 pixel inner area
// measures 512 x 384 units. Positions are relative to the inner top-left corner.
namespace CoordinateScale {
QPointF unitsFromPixels(QPointF innerPixels);
}
