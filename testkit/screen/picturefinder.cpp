/*
 * Locates the viewer's client area in two stages. The extent of the background colour, less the
 * device border, gives an estimate, and the matcher then judges a full-size crop at each offset
 * around it. Of the crops that match, the one with the lowest best value gives the result.
 */
#include "testkit/screen/picturefinder.h"

#include "testkit/screen/framematcher.h"
#include "testkit/screen/picturebackground.h"

#include <QImage>

namespace {
// The bounding box may start a pixel or two off where the picture's edge is not background.
constexpr int searchRadius = 2;
} // namespace

std::optional<QPoint> findClientArea(const QImage &screen, const FrameMatcher &matcher)
{
    const QImage pixels = screen.convertToFormat(QImage::Format_RGB32);
    const BackgroundExtent extent = backgroundExtent(pixels);
    if (!extent.found()) {
        return std::nullopt;
    }
    const QPoint estimate(extent.firstColumn - matcher.deviceBorder(),
                          extent.firstRow - matcher.deviceBorder());
    const QSize area = matcher.grabSize();
    std::optional<QPoint> found;
    double closest = 0;
    for (int dy = -searchRadius; dy <= searchRadius; ++dy) {
        for (int dx = -searchRadius; dx <= searchRadius; ++dx) {
            const QPoint origin = estimate + QPoint(dx, dy);
            // QImage::copy would fill the part outside the screenshot with blank pixels, so a crop
            // that sticks out is skipped.
            if (!pixels.rect().contains(QRect(origin, area))) {
                continue;
            }
            const FrameMatcher::Match match = matcher.match(pixels.copy(QRect(origin, area)));
            // On a tie the earlier offset stays.
            if (match.index >= 0 && (!found || match.best < closest)) {
                found = origin;
                closest = match.best;
            }
        }
    }
    return found;
}
