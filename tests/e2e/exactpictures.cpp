#include "exactpictures.h"

#include "testkit/screen/framematcher.h"
#include "testkit/screen/picturedifference.h"
#include "viewerundertest.h"

#include <QImage>

namespace {
// Loose bounds: the machines are shared, and the sanitizer build runs slower.
constexpr int stillMs = 600;
constexpr int stillTimeoutMs = 4000;
// The decoders of the program and of the test may round a few pixels apart.
constexpr double mostMeanDifference = 1;
// The client area's width, which the picture box fills with its border.
constexpr int clientWidth = 512;
} // namespace

QString everyPictureExact(ViewerUnderTest &viewer, const FrameMatcher &matcher)
{
    viewer.key({"asterisk"});
    int shown = viewer.waitUntilStill(stillMs, stillTimeoutMs);
    const int border = matcher.deviceBorder();
    const QRect inner(QPoint(border, border), matcher.grabSize() - QSize(border, border));
    const qreal ratio = qreal(border) / FrameMatcher::border;
    const QSize grab(qRound(clientWidth * ratio), matcher.grabSize().height());
    for (int step = 0; step < FrameMatcher::frameCount; ++step) {
        if (shown < 0) {
            return QString("no still picture after %1 steps").arg(step);
        }
        const QImage shot = viewer.clientArea(grab);
        const double difference =
            meanDifference(shot, inner.topLeft(), matcher.frame(shown), inner.size());
        if (difference >= mostMeanDifference) {
            return QString("picture %1 differs by %2 a pixel").arg(shown + 1).arg(difference);
        }
        if (!borderIsPlain(shot, inner, border)) {
            return QString("picture %1 lies off its place in the border").arg(shown + 1);
        }
        viewer.key({"asterisk"});
        const int next = viewer.waitUntilStill(stillMs, stillTimeoutMs);
        if (next != (shown + 1) % FrameMatcher::frameCount) {
            return QString("a step from picture %1 showed picture %2").arg(shown + 1).arg(next + 1);
        }
        shown = next;
    }
    return {};
}
