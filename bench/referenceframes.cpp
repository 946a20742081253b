#include "bench/referenceframes.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace {
// A few bands of rows across the picture, every few columns, are plenty to tell the frames apart;
// a grab loop then reads a few contiguous strips from the server instead of the whole area.
constexpr int bandCount = 8;
constexpr int bandHeight = 2;
constexpr int columnStep = 4;
// Distance is the share of sampled pixels that differ noticeably (the three channels' differences
// add up to more than pixelTolerance). The window draws the decoded pixels unscaled, so a match is
// exact on a 24-bit screen; the margins allow for a screen that rounds colours. Neighbouring
// frames of the engine differ in about 14 % of their pixels.
constexpr int pixelTolerance = 12;
constexpr double matchingDistance = 0.02;
// The part of a frame that the program's window shows (it cuts off 4 columns and 2 rows).
constexpr int visibleWidth = 508;
constexpr int visibleHeight = 382;
} // namespace

ReferenceFrames::ReferenceFrames(const QString &directory)
{
    for (int i = 1; i <= 12; ++i) {
        QImage image(directory + QStringLiteral("/Image%1.jpg").arg(i));
        if (image.isNull()) {
            throw std::runtime_error("cannot decode frame " + std::to_string(i) + " in " +
                                     directory.toStdString());
        }
        frames.push_back(image.convertToFormat(QImage::Format_RGB32));
    }
    // Placeholder frames could differ in a corner only: then the samples would not tell.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        for (std::size_t j = i + 1; j < frames.size(); ++j) {
            if (distance(frames[i], 0, frames[j]) < 2 * matchingDistance) {
                throw std::runtime_error("frames " + std::to_string(i + 1) + " and " +
                                         std::to_string(j + 1) + " look alike where sampled");
            }
        }
    }
}

std::vector<int> ReferenceFrames::sampledRows(int offset) const
{
    std::vector<int> rows;
    for (int band = 0; band < bandCount; ++band) {
        const int top = (2 * band + 1) * visibleHeight / (2 * bandCount);
        for (int y = top; y < top + bandHeight; ++y) {
            rows.push_back(y + offset);
        }
    }
    return rows;
}

double ReferenceFrames::distance(const QImage &client, int offset, const QImage &frame) const
{
    const int width = std::min(visibleWidth, client.width() - offset);
    const int height = std::min(visibleHeight, client.height() - offset);
    if (width <= 0 || height <= 0) {
        return std::numeric_limits<double>::infinity();
    }
    long long sum = 0; // samples that differ
    long long samples = 0;
    for (const int row : sampledRows(offset)) {
        const int y = row - offset;
        if (y >= height) {
            continue;
        }
        const auto *shown = reinterpret_cast<const QRgb *>(client.constScanLine(row));
        const auto *wanted = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
        for (int x = columnStep / 2; x < width; x += columnStep) {
            const QRgb a = shown[x + offset];
            const QRgb b = wanted[x];
            const int difference = std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                                   std::abs(qBlue(a) - qBlue(b));
            sum += difference > pixelTolerance ? 1 : 0;
            ++samples;
        }
    }
    return double(sum) / double(samples);
}

int ReferenceFrames::identify(const QImage &client, int offset) const
{
    int best = 0;
    double bestDistance = matchingDistance;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const double d = distance(client, offset, frames[i]);
        if (d < bestDistance) {
            bestDistance = d;
            best = int(i) + 1;
        }
    }
    return best;
}
