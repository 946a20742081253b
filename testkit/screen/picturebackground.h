#pragma once

#include <QRgb>

class QImage;

// The flat background that every picture has at its edges, as a screenshot shows it: where the
// pictures are on screen is found by it.

// Whether a pixel is within a screenshot's tolerance of the pictures' background.
bool isPictureBackground(QRgb pixel);

// The first and last row, and the first and last column, of a screenshot that hold enough of the
// background to be part of a picture; -1 where none does.
struct BackgroundExtent
{
    int firstRow = -1;
    int lastRow = -1;
    int firstColumn = -1;
    int lastColumn = -1;

    bool found() const { return firstRow >= 0 && firstColumn >= 0; }
};
BackgroundExtent backgroundExtent(const QImage &screen);
