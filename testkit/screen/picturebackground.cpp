#include "testkit/screen/picturebackground.h"

#include <QImage>

#include <cstdlib>
#include <utility>
#include <vector>

namespace {
constexpr QRgb pictureBackground = qRgb(65, 206, 197);
// How far a screenshot's pixel may stray from it on each channel.
constexpr int colourTolerance = 16;
// A row or column holds this many background pixels before it counts as part of a picture, so
// that stray pixels of that colour elsewhere on the screen do not.
constexpr int leastRun = 100;

// The first and last index whose count reaches leastRun.
std::pair<int, int> fullRun(const std::vector<int> &counts)
{
    int first = -1;
    int last = -1;
    for (int i = 0; i < int(counts.size()); ++i) {
        if (counts[std::size_t(i)] >= leastRun) {
            first = first < 0 ? i : first;
            last = i;
        }
    }
    return {first, last};
}
} // namespace

bool isPictureBackground(QRgb pixel)
{
    return std::abs(qRed(pixel) - qRed(pictureBackground)) <= colourTolerance &&
           std::abs(qGreen(pixel) - qGreen(pictureBackground)) <= colourTolerance &&
           std::abs(qBlue(pixel) - qBlue(pictureBackground)) <= colourTolerance;
}

BackgroundExtent backgroundExtent(const QImage &screen)
{
    const QImage pixels = screen.convertToFormat(QImage::Format_RGB32);
    std::vector<int> perRow(std::size_t(pixels.height()));
    std::vector<int> perColumn(std::size_t(pixels.width()));
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (isPictureBackground(line[x])) {
                ++perRow[std::size_t(y)];
                ++perColumn[std::size_t(x)];
            }
        }
    }
    const auto [firstRow, lastRow] = fullRun(perRow);
    const auto [firstColumn, lastColumn] = fullRun(perColumn);
    return {firstRow, lastRow, firstColumn, lastColumn};
}
