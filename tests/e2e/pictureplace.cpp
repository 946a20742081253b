#include "pictureplace.h"

#include "tests/screen/framematcher.h"

#include <QImage>

#include <cstdlib>
#include <vector>

namespace {
// The flat background that every picture has at its edges, and how far a screenshot's pixel may
// stray from it on each channel (the same as the finder's).
constexpr QRgb pictureBackground = qRgb(65, 206, 197);
constexpr int backgroundTolerance = 16;
// A row or column holds this many background pixels before it counts as part of a picture.
constexpr int leastRun = 100;
// How far the border's colours may stray, and how far the picture's first background row and
// column may lie from its edge.
constexpr int borderTolerance = 8;
constexpr int edgeSlack = 3;
// The border is checked at this many points along each line.
constexpr int borderPoints = 8;
constexpr int borderLength = 360; // within the window's height

bool near(QRgb pixel, QRgb wanted, int tolerance)
{
    return std::abs(qRed(pixel) - qRed(wanted)) <= tolerance &&
           std::abs(qGreen(pixel) - qGreen(wanted)) <= tolerance &&
           std::abs(qBlue(pixel) - qBlue(wanted)) <= tolerance;
}

struct Run
{
    int first = -1;
    int last = -1;
};

Run fullRun(const std::vector<int> &counts)
{
    Run run;
    for (int i = 0; i < int(counts.size()); ++i) {
        if (counts[std::size_t(i)] >= leastRun) {
            run.first = run.first < 0 ? i : run.first;
            run.last = i;
        }
    }
    return run;
}

// The border's lines along the top and the left of a client area whose corner is `origin`.
bool bordered(const QImage &screen, QPoint origin, const BorderLines &border)
{
    const QRect room(origin, QSize(borderLength + FrameMatcher::border, borderLength));
    if (!screen.rect().contains(room)) {
        return false;
    }
    for (int point = 1; point <= borderPoints; ++point) {
        const int along = FrameMatcher::border + point * borderLength / borderPoints;
        const bool top =
            near(screen.pixel(origin + QPoint(along, 0)), border.outer, borderTolerance) &&
            near(screen.pixel(origin + QPoint(along, 1)), border.inner, borderTolerance);
        const bool left =
            near(screen.pixel(origin + QPoint(0, along)), border.outer, borderTolerance) &&
            near(screen.pixel(origin + QPoint(1, along)), border.inner, borderTolerance);
        if (!top || !left) {
            return false;
        }
    }
    return true;
}
} // namespace

BorderLines borderLinesAt(const QImage &screen, QPoint origin)
{
    const QPoint along(borderLength / 2, 0);
    return {screen.pixel(origin + along), screen.pixel(origin + along + QPoint(0, 1))};
}

QString pictureOutsideTheBorder(const QImage &screen, const BorderLines &border)
{
    const QImage pixels = screen.convertToFormat(QImage::Format_RGB32);
    std::vector<int> perRow(std::size_t(pixels.height()));
    std::vector<int> perColumn(std::size_t(pixels.width()));
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (near(line[x], pictureBackground, backgroundTolerance)) {
                ++perRow[std::size_t(y)];
                ++perColumn[std::size_t(x)];
            }
        }
    }
    const Run rows = fullRun(perRow);
    const Run columns = fullRun(perColumn);
    if (rows.first < 0 || columns.first < 0) {
        return {};
    }
    const QRect seen(QPoint(columns.first, rows.first), QPoint(columns.last, rows.last));
    const QString where = QString("picture colours over %1 x %2 at (%3, %4)")
                              .arg(seen.width())
                              .arg(seen.height())
                              .arg(seen.x())
                              .arg(seen.y());
    if (seen.width() > FrameMatcher::visibleWidth + 2 * edgeSlack ||
        seen.height() > FrameMatcher::visibleHeight + 2 * edgeSlack) {
        return where + ": more than one picture";
    }
    for (int dy = -edgeSlack; dy <= edgeSlack; ++dy) {
        for (int dx = -edgeSlack; dx <= edgeSlack; ++dx) {
            const QPoint origin = seen.topLeft() + QPoint(dx, dy) -
                                  QPoint(FrameMatcher::border, FrameMatcher::border);
            if (bordered(pixels, origin, border)) {
                return {};
            }
        }
    }
    return where + ": no border around it";
}
