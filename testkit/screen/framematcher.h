#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <array>
#include <vector>

// Tells which of the twelve pictures a screenshot of the window's client area shows.
class FrameMatcher
{
public:
    static constexpr int frameCount = 12;

    // Which pixels are compared: every other one across the whole picture, or every fourth one
    // of a few bands of rows, which a grab loop reads from the server far faster and which still
    // tells the pictures apart.
    enum class Sampling
    {
        EveryOtherPixel,
        FewRows,
    };

    // Decodes Image1.jpg ... Image12.jpg from the folder, or on a scaled screen (a device pixel
    // ratio above 1) Image1@2x.jpg ... Image12@2x.jpg, smoothly fitted to the screen's pixels as
    // the program fits them; throws when one does not decode. The window shows frame pixel (x, y)
    // at client pixel (x + offset, y + offset), in logical pixels: inside the picture box's border
    // for the viewer.
    explicit FrameMatcher(const QString &framesFolder, int offset = border,
                          Sampling sampling = Sampling::EveryOtherPixel,
                          qreal devicePixelRatio = 1);

    struct Match
    {
        int index = -1;      // 0 for the first picture; -1 when none matches clearly
        double best = 0;     // mean difference per compared pixel to the closest picture
        double runnerUp = 0; // ... and to the next closest
    };

    // Compares the visible part of the picture with every picture; the screenshot is in the
    // screen's pixels.
    Match match(const QImage &clientArea) const;

    // The client rows that match() reads, in ascending order: a screenshot need carry no other.
    std::vector<int> clientRows() const;

    // The visible part of a frame: its rightmost 4 columns and bottom 2 rows are cut off.
    static constexpr int visibleWidth = 508;
    static constexpr int visibleHeight = 380;
    static constexpr int border = 2;

    // The offset in the screen's pixels.
    int deviceBorder() const { return deviceOffset; }
    // The part of the client area that match() reads, from its top-left corner, in the screen's
    // pixels.
    QSize grabSize() const { return visible + QSize(deviceOffset, deviceOffset); }
    // A picture as the screen shows it.
    const QImage &frame(int index) const { return frames[std::size_t(index)]; }

private:
    std::array<QImage, frameCount> frames;
    QSize visible;              // of a frame, in the screen's pixels
    int deviceOffset;           // in the screen's pixels
    std::vector<int> frameRows; // compared, in the frame's pixels on screen
    int columnStep;
};
