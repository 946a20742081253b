/*
 * Looks on a screenshot for picture background that has no sunken border beside it. borderLinesAt
 * samples the border's two colours where the client area's corner is known, and
 * pictureOutsideTheBorder takes them to test the place where it finds background colours. Sizes
 * are FrameMatcher's unscaled ones, so both expect one screen pixel per picture pixel.
 */
#include "pictureplace.h"

#include "testkit/screen/framematcher.h"
#include "testkit/screen/picturebackground.h"

#include <QImage>

#include <cstdlib>

namespace {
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

// The border's lines along the top and the left of a client area whose corner is `origin`.
bool bordered(const QImage &screen, QPoint origin, const BorderLines &border)
{
    const QRect room(origin, QSize(borderLength + FrameMatcher::border, borderLength));
    if (!screen.rect().contains(room)) {
        return false;
    }
    // One miss on either line rejects the origin, so a chance match at a few points is not enough.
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

// Samples row 0 and row 1 at 180 pixels right of the corner; those two pixels must lie on the
// screenshot.
BorderLines borderLinesAt(const QImage &screen, QPoint origin)
{
    const QPoint along(borderLength / 2, 0);
    return {screen.pixel(origin + along), screen.pixel(origin + along + QPoint(0, 1))};
}

QString pictureOutsideTheBorder(const QImage &screen, const BorderLines &border)
{
    const QImage pixels = screen.convertToFormat(QImage::Format_RGB32);
    const BackgroundExtent extent = backgroundExtent(pixels);
    if (!extent.found()) {
        return {};
    }
    // Both corners are inclusive: columns 102 to 609 make a width of 508.
    const QRect seen(QPoint(extent.firstColumn, extent.firstRow),
                     QPoint(extent.lastColumn, extent.lastRow));
    const QString where = QString("picture colours over %1 x %2 at (%3, %4)")
                              .arg(seen.width())
                              .arg(seen.height())
                              .arg(seen.x())
                              .arg(seen.y());
    // One picture may measure up to 514 x 386; background spread wider or higher cannot come from
    // a single one.
    if (seen.width() > FrameMatcher::visibleWidth + 2 * edgeSlack ||
        seen.height() > FrameMatcher::visibleHeight + 2 * edgeSlack) {
        return where + ": more than one picture";
    }
    // The first background row and column may miss the picture's true edge, so 49 corners are
    // tried and one bordered corner is enough. With the extent starting at (102, 102), the middle
    // try has its origin at (100, 100).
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
