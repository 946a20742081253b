#include "picturefinder.h"

#include "tests/screen/framematcher.h"

#include <QImage>

#include <cstdlib>
#include <vector>

namespace {
// The flat background that every picture has at its edges, and how far a screenshot's pixel may
// stray from it on each channel.
constexpr QRgb pictureBackground = qRgb(65, 206, 197);
constexpr int colourTolerance = 16;
// A row or column holds this many background pixels before it counts as part of a picture, so
// that stray pixels of that colour elsewhere on the screen do not.
constexpr int leastRun = 100;
// The bounding box may start a pixel or two off where the picture's edge is not background.
constexpr int searchRadius = 2;

bool isBackground(QRgb pixel)
{
    return std::abs(qRed(pixel) - qRed(pictureBackground)) <= colourTolerance &&
           std::abs(qGreen(pixel) - qGreen(pictureBackground)) <= colourTolerance &&
           std::abs(qBlue(pixel) - qBlue(pictureBackground)) <= colourTolerance;
}

// The first index whose count reaches leastRun, or -1.
int firstFull(const std::vector<int> &counts)
{
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] >= leastRun) {
            return int(i);
        }
    }
    return -1;
}
} // namespace

std::optional<QPoint> findClientArea(const QImage &screen, const FrameMatcher &matcher)
{
    const QImage pixels = screen.convertToFormat(QImage::Format_RGB32);
    std::vector<int> perRow(std::size_t(pixels.height()));
    std::vector<int> perColumn(std::size_t(pixels.width()));
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (isBackground(line[x])) {
                ++perRow[std::size_t(y)];
                ++perColumn[std::size_t(x)];
            }
        }
    }
    const int top = firstFull(perRow);
    const int left = firstFull(perColumn);
    if (top < 0 || left < 0) {
        return std::nullopt;
    }
    const QPoint estimate(left - matcher.deviceBorder(), top - matcher.deviceBorder());
    const QSize area = matcher.grabSize();
    std::optional<QPoint> found;
    double closest = 0;
    for (int dy = -searchRadius; dy <= searchRadius; ++dy) {
        for (int dx = -searchRadius; dx <= searchRadius; ++dx) {
            const QPoint origin = estimate + QPoint(dx, dy);
            if (!pixels.rect().contains(QRect(origin, area))) {
                continue;
            }
            const FrameMatcher::Match match = matcher.match(pixels.copy(QRect(origin, area)));
            if (match.index >= 0 && (!found || match.best < closest)) {
                found = origin;
                closest = match.best;
            }
        }
    }
    return found;
}
