// The window loops the frames 1..12 and back to 1, so the step from the last frame to the
// first must look like any other step of the mechanism: neither a freeze (two identical
// neighbours) nor a jump (the cycle not closing, a frame out of order).

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr int FrameCount = 12;

// Frames are compared at 1/16 size.  At full size the difference saturates as soon as a
// part has moved by more than its own width, so a 30-degree step and a 150-degree jump
// would score nearly alike; smoothed, the score keeps growing with how far parts moved.
constexpr int CompareWidth = 512 / 16;
constexpr int CompareHeight = 384 / 16;

// Mean absolute difference per colour channel, in 8-bit levels.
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

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

TEST(FramesLoop, EveryStepIncludingTheWrapIsAlike)
{
    std::vector<QImage> frames;
    for (int i = 1; i <= FrameCount; ++i) {
        const QString path = QString::fromUtf8(FRAMES_DIR) + QStringLiteral("/Image%1.jpg").arg(i);
        const QImage image(path);
        ASSERT_FALSE(image.isNull()) << "cannot decode " << path.toStdString();
        ASSERT_EQ(image.size(), QSize(512, 384)) << path.toStdString();
        frames.push_back(image.convertToFormat(QImage::Format_RGB32)
                             .scaled(CompareWidth, CompareHeight, Qt::IgnoreAspectRatio,
                                     Qt::SmoothTransformation));
    }

    // steps[i] is the difference from frame i+1 to the next one; the last entry is the
    // wrap-around from frame 12 to frame 1.
    std::vector<double> steps;
    for (int i = 0; i < FrameCount; ++i)
        steps.push_back(meanAbsDifference(frames[i], frames[(i + 1) % FrameCount]));

    // Each step turns the crank by the same 30 degrees, so each should change the picture
    // about equally.  The median is the yardstick because a single misplaced frame spoils
    // two steps, which would drag a minimum or maximum along with it.
    const double typical = median(steps);
    for (int i = 0; i < FrameCount; ++i) {
        const int from = i + 1;
        const int to = (i + 1) % FrameCount + 1;
        EXPECT_GT(steps[i], 0.5) << "Image" << from << " to Image" << to << " barely changes";
        EXPECT_GE(steps[i], 0.7 * typical)
            << "Image" << from << " to Image" << to << " changes much less than a usual step";
        EXPECT_LE(steps[i], 1.3 * typical)
            << "Image" << from << " to Image" << to << " jumps; the cycle does not run smoothly";
    }
}

} // namespace
