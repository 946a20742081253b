/*
 * Loads frames as pixels of one layout and scores how far apart two pictures are.
 */
#include "framecomparison.h"

#include "frameset.h"

#include <QString>

#include <cstdlib>

QImage decodeFrame(const FrameSet &set, int index)
{
    // meanAbsDifference casts scan lines to QRgb, so its pictures need the 32-bit format this
    // conversion gives.
    return QImage(QString::fromStdString(framePath(set, index)))
        .convertToFormat(QImage::Format_RGB32);
}

// The loops take their size from a alone, so b must be at least as large. A red difference of 3 in
// every pixel, with green and blue equal, scores 1.
double meanAbsDifference(const QImage &a, const QImage &b)
{
    long long sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            sum += std::abs(qRed(pa[x]) - qRed(pb[x])) + std::abs(qGreen(pa[x]) - qGreen(pb[x])) +
                   std::abs(qBlue(pa[x]) - qBlue(pb[x]));
        }
    }
    return double(sum) / (3.0 * a.width() * a.height());
}
