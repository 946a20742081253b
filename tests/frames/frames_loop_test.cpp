// The window loops the frames 1..12 and back to 1, so the step from the last frame to the
// first must look like any other step of the mechanism: neither a freeze (two identical
// neighbours) nor a jump (the cycle not closing, a frame out of order).  That holds for the
// pictures at twice the density as much as for the window's own.

#include "framecomparison.h"
#include "frameset.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Frames are compared at 1/16 of the window's size, whatever the set.  At full size the
// difference saturates as soon as a part has moved by more than its own width, so a
// 30-degree step and a 150-degree jump would score nearly alike; smoothed, the score keeps
// growing with how far parts moved.
constexpr int CompareWidth = 512 / 16;
constexpr int CompareHeight = 384 / 16;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

class FramesLoop : public testing::TestWithParam<FrameSet>
{};

TEST_P(FramesLoop, EveryStepIncludingTheWrapIsAlike)
{
    const FrameSet &set = GetParam();
    std::vector<QImage> frames;
    for (int i = 1; i <= FrameCount; ++i) {
        const QImage image = decodeFrame(set, i);
        ASSERT_FALSE(image.isNull()) << "cannot decode " << framePath(set, i);
        ASSERT_EQ(image.size(), QSize(set.width, set.height)) << framePath(set, i);
        frames.push_back(image.scaled(CompareWidth, CompareHeight, Qt::IgnoreAspectRatio,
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
        const std::string from = frameName(set, i + 1);
        const std::string to = frameName(set, (i + 1) % FrameCount + 1);
        EXPECT_GT(steps[i], 0.5) << from << " to " << to << " barely changes";
        EXPECT_GE(steps[i], 0.7 * typical)
            << from << " to " << to << " changes much less than a usual step";
        EXPECT_LE(steps[i], 1.3 * typical)
            << from << " to " << to << " jumps; the cycle does not run smoothly";
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, FramesLoop, testing::Values(SingleDensity, DoubleDensity),
                         [](const testing::TestParamInfo<FrameSet> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
