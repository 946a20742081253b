/*
 * Adds up the channel differences of the area's pixels in whole numbers and divides once at the
 * end, so rounding cannot build up.
 */
#include "tests/screen/picturedifference.h"

#include <QImage>

double meanDifference(const QImage &shot, QPoint inner, const QImage &picture, QSize area)
{
    const QImage screenPixels = shot.convertToFormat(QImage::Format_RGB32);
    const QImage expected = picture.convertToFormat(QImage::Format_RGB32);
    long long sum = 0;
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            const QRgb a = screenPixels.pixel(inner + QPoint(x, y));
            const QRgb b = expected.pixel(x, y);
            sum +=
                qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
        }
    }
    // A 2 x 1 area with one pixel off by 4 in red gives 4 / 2 = 2.
    return double(sum) / (double(area.width()) * area.height());
}
