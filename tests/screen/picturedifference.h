#pragma once

#include <QPoint>
#include <QSize>

class QImage;

// Mean difference per pixel, summed over the three channels, between an area of a screenshot
// that starts at inner and a picture of the same pixel size: 0 when the screen shows the picture
// pixel for pixel.
double meanDifference(const QImage &shot, QPoint inner, const QImage &picture, QSize area);
