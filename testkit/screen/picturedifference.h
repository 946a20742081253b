#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QImage;

// Mean difference per pixel, summed over the three channels, between an area of a screenshot
// that starts at inner and a picture of the same pixel size: 0 when the screen shows the picture
// pixel for pixel.
double meanDifference(const QImage &shot, QPoint inner, const QImage &picture, QSize area);

// Whether the border of width `border` above, left and right of the inner area of a screenshot
// is drawn in plain lines, each of one colour along the side: a picture shown off its place by a
// pixel or more lays its own pixels, or the window's below it, over one of those lines.
bool borderIsPlain(const QImage &shot, QRect inner, int border);
