#pragma once

#include <QImage>

struct FrameSet;

// Frame index (1..12) of the set, decoded to 32-bit RGB; a null image when it does not decode.
QImage decodeFrame(const FrameSet &set, int index);

// Mean absolute difference per colour channel, in 8-bit levels, of two pictures of one size.
double meanAbsDifference(const QImage &a, const QImage &b);
