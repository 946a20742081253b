/*
 * Compares a screenshot with what should be drawn: one function averages colour differences over
 * an area, the other looks for stray pixels in the border lines beside it.
 */
#include "testkit/screen/picturedifference.h"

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
    // Two pixels whose channel differences total 4 give 2.0; the area must not be empty, as 0 / 0
    // is NaN.
    return double(sum) / (double(area.width()) * area.height());
}

bool borderIsPlain(const QImage &shot, QRect inner, int border)
{
    const QImage pixels = shot.convertToFormat(QImage::Format_RGB32);
    const auto plain = [&pixels](QPoint from, QPoint step, int count) {
        const QRgb first = pixels.pixel(from);
        for (int i = 1; i < count; ++i) {
            if (pixels.pixel(from + step * i) != first) {
                return false;
            }
        }
        return true;
    };
    for (int line = 1; line <= border; ++line) {
        if (!plain(QPoint(inner.left(), inner.top() - line), QPoint(1, 0), inner.width()) ||
            !plain(QPoint(inner.left() - line, inner.top()), QPoint(0, 1), inner.height()) ||
            !plain(QPoint(inner.right() + line, inner.top()), QPoint(0, 1), inner.height())) {
            return false;
        }
    }
    return true;
}
