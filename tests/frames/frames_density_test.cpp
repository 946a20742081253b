// The pictures at twice the density are the window's own frames drawn with twice the pixels.
// Shrunk by two, each must land on its own 512 x 384 picture: every part in the same place, no
// frame swapped or turned further.  At full size it must have edges as sharp as a render at
// that size has, which no enlargement of a 512 x 384 picture can give it.

#include "framecomparison.h"
#include "frameset.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// The coding noise of the two JPEGs alone keeps a 2x picture, shrunk by two, about 3 levels
// from its 1x picture; a frame 30 degrees of crank further is about 8.5 levels away.
constexpr double MatchLimit = 4.5;
constexpr double MaxShareOfClosestOther = 0.5;

// Sharp edges are a small part of a picture, so the steepest steps are those that only the
// top 0.5 % of neighbouring pixel pairs reach.
constexpr double SteepQuantile = 0.995;
// Inside a 2 x 2 block, a render at 1024 x 768 steps about three quarters as steeply as its
// 512 x 384 picture does anywhere; an enlargement a third as steeply at most, whether it
// doubles pixels (no step inside a block) or interpolates (each edge spread over two pixels).
constexpr double MinSteepnessShare = 0.55;

int brightness(QRgb pixel)
{
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel);
}

// The brightness step between neighbouring pixels, across and down, that only the steepest
// pairs reach.  With a stride of 2 only the pairs inside the same 2 x 2 block count.
int steepStep(const QImage &image, int stride)
{
    std::vector<int> steps;
    for (int y = 0; y + 1 < image.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        const QRgb *below = reinterpret_cast<const QRgb *>(image.constScanLine(y + 1));
        for (int x = 0; x + 1 < image.width(); ++x) {
            if (x % stride == 0)
                steps.push_back(std::abs(brightness(row[x]) - brightness(row[x + 1])));
            if (y % stride == 0)
                steps.push_back(std::abs(brightness(row[x]) - brightness(below[x])));
        }
    }
    const auto at = steps.begin() + std::ptrdiff_t(SteepQuantile * double(steps.size()));
    std::nth_element(steps.begin(), at, steps.end());
    return *at;
}

class DoubleDensityFrame : public testing::TestWithParam<int>
{};

TEST_P(DoubleDensityFrame, ShrunkByTwoMatchesItsOwnFrameAndNoOther)
{
    const int index = GetParam();
    const QImage doubled = decodeFrame(DoubleDensity, index);
    ASSERT_EQ(doubled.size(), QSize(DoubleDensity.width, DoubleDensity.height))
        << framePath(DoubleDensity, index);
    // Halving smoothly averages each 2 x 2 block: the area one pixel of the smaller render
    // covers.
    const QImage shrunk = doubled.scaled(SingleDensity.width, SingleDensity.height,
                                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    double own = 0;
    double closestOther = std::numeric_limits<double>::infinity();
    int closestOtherIndex = 0;
    for (int i = 1; i <= FrameCount; ++i) {
        const QImage single = decodeFrame(SingleDensity, i);
        ASSERT_EQ(single.size(), shrunk.size()) << framePath(SingleDensity, i);
        const double difference = meanAbsDifference(shrunk, single);
        if (i == index) {
            own = difference;
        } else if (difference < closestOther) {
            closestOther = difference;
            closestOtherIndex = i;
        }
    }
    EXPECT_LE(own, MatchLimit) << frameName(DoubleDensity, index) << " shrunk by two differs from "
                               << frameName(SingleDensity, index);
    EXPECT_LE(own, MaxShareOfClosestOther * closestOther)
        << frameName(DoubleDensity, index) << " shrunk by two is nearly as close to "
        << frameName(SingleDensity, closestOtherIndex) << " (" << closestOther << ") as to "
        << frameName(SingleDensity, index) << " (" << own << ")";
}

TEST_P(DoubleDensityFrame, EdgesAreAsSharpAsARenderAtItsSize)
{
    const int index = GetParam();
    const QImage doubled = decodeFrame(DoubleDensity, index);
    const QImage single = decodeFrame(SingleDensity, index);
    ASSERT_FALSE(doubled.isNull()) << "cannot decode " << framePath(DoubleDensity, index);
    ASSERT_FALSE(single.isNull()) << "cannot decode " << framePath(SingleDensity, index);

    const int insideBlocks = steepStep(doubled, 2);
    const int reference = steepStep(single, 1);
    EXPECT_GE(insideBlocks, MinSteepnessShare * reference)
        << frameName(DoubleDensity, index) << " steps by at most " << insideBlocks
        << " inside its 2 x 2 blocks where " << frameName(SingleDensity, index) << " steps by "
        << reference << ": it looks enlarged, not rendered at its size";
}

INSTANTIATE_TEST_SUITE_P(AllFrames, DoubleDensityFrame, testing::Range(1, FrameCount + 1),
                         [](const testing::TestParamInfo<int> &info) {
                             return frameName(DoubleDensity, info.param);
                         });

} // namespace
