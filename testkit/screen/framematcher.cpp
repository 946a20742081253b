#include "testkit/screen/framematcher.h"

#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace {
// Every other pixel in both directions (of the frame's own 512 x 384): fast enough to sample a
// running animation, and still thousands of pixels inside the smallest difference between two
// pictures.
constexpr int denseStep = 2;
// Eight bands of two rows spread down the picture, every fourth pixel along them: neighbouring
// frames of the engine still differ in hundreds of these.
constexpr int bandCount = 8;
constexpr int bandHeight = 2;
constexpr int sparseColumnStep = 4;
constexpr int frameWidth = 512;
constexpr int frameHeight = 384;
// The decoder the program uses may round differently from ours; differences per pixel (summed
// over the three channels) beyond this mean a different picture or a torn screenshot.
constexpr double meanDifferenceOfSamePicture = 12;
// The closest picture must be this much closer than the next closest.
constexpr double clearMargin = 4;
} // namespace

FrameMatcher::FrameMatcher(const QString &framesFolder, int offset, Sampling sampling,
                           qreal devicePixelRatio)
    : visible((QSizeF(visibleWidth, visibleHeight) * devicePixelRatio).toSize()),
      deviceOffset(qRound(offset * devicePixelRatio)),
      columnStep(qRound((sampling == Sampling::EveryOtherPixel ? denseStep : sparseColumnStep) *
                        devicePixelRatio))
{
    if (sampling == Sampling::EveryOtherPixel) {
        for (int y = 0; y < visible.height(); y += columnStep) {
            frameRows.push_back(y);
        }
    } else {
        const int rowsPerBand = qRound(bandHeight * devicePixelRatio);
        for (int band = 0; band < bandCount; ++band) {
            const int top = (2 * band + 1) * visible.height() / (2 * bandCount);
            for (int y = top; y < top + rowsPerBand; ++y) {
                frameRows.push_back(y);
            }
        }
    }
    const bool scaled = devicePixelRatio > 1;
    const QSize framePixels = (QSizeF(frameWidth, frameHeight) * devicePixelRatio).toSize();
    for (int i = 0; i < frameCount; ++i) {
        const QString path =
            framesFolder + "/Image" + QString::number(i + 1) + (scaled ? "@2x.jpg" : ".jpg");
        QImage image(path);
        if (scaled && image.size() != framePixels) {
            image = image.scaled(framePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        if (image.isNull() || image.width() < visible.width() ||
            image.height() < visible.height()) {
            throw std::runtime_error("cannot use picture " + path.toStdString());
        }
        frames[std::size_t(i)] = image.convertToFormat(QImage::Format_RGB32);
    }
}

FrameMatcher::Match FrameMatcher::match(const QImage &clientArea) const
{
    const QImage screen = clientArea.convertToFormat(QImage::Format_RGB32);
    if (screen.width() < visible.width() + deviceOffset ||
        screen.height() < visible.height() + deviceOffset) {
        return {};
    }
    std::array<double, frameCount> difference{};
    long compared = 0;
    for (const int y : frameRows) {
        const auto *shown =
            reinterpret_cast<const QRgb *>(screen.constScanLine(y + deviceOffset)) + deviceOffset;
        compared += (visible.width() + columnStep - 1) / columnStep;
        for (std::size_t f = 0; f < frames.size(); ++f) {
            const auto *picture = reinterpret_cast<const QRgb *>(frames[f].constScanLine(y));
            long sum = 0;
            for (int x = 0; x < visible.width(); x += columnStep) {
                const QRgb a = shown[x];
                const QRgb b = picture[x];
                sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                       std::abs(qBlue(a) - qBlue(b));
            }
            difference[f] += double(sum);
        }
    }
    Match result;
    result.best = std::numeric_limits<double>::max();
    result.runnerUp = std::numeric_limits<double>::max();
    int bestIndex = -1;
    for (int f = 0; f < frameCount; ++f) {
        const double mean = difference[std::size_t(f)] / double(compared);
        if (mean < result.best) {
            result.runnerUp = result.best;
            result.best = mean;
            bestIndex = f;
        } else if (mean < result.runnerUp) {
            result.runnerUp = mean;
        }
    }
    // A torn screenshot (half one picture, half the next) is close to neither.
    if (result.best <= meanDifferenceOfSamePicture && result.best * clearMargin < result.runnerUp) {
        result.index = bestIndex;
    }
    return result;
}

std::vector<int> FrameMatcher::clientRows() const
{
    std::vector<int> rows;
    for (const int y : frameRows) {
        rows.push_back(y + deviceOffset);
    }
    return rows;
}
