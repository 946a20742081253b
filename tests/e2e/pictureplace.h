#pragma once

#include <QPoint>
#include <QRgb>
#include <QString>

class QImage;

// Where pictures stand on a whole-screen screenshot: a picture seen anywhere but inside the
// picture box's sunken border is one that the program left where the box no longer is.

// The colours of the two lines of the sunken border above and left of the picture, from the
// outside in, as the screen shows them.
struct BorderLines
{
    QRgb outer;
    QRgb inner;
};

// Read from a screenshot in which the window's client area has its top-left corner at `origin`.
BorderLines borderLinesAt(const QImage &screen, QPoint origin);

// An empty string when the screenshot shows no picture, or one picture with the border's two
// lines along its top and left edges; otherwise what it shows instead.
QString pictureOutsideTheBorder(const QImage &screen, const BorderLines &border);
