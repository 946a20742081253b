#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <array>

// Tells which of the twelve pictures a screenshot of the window's client area shows.
class FrameMatcher
{
public:
    static constexpr int frameCount = 12;

    // Decodes Image1.jpg ... Image12.jpg from the folder, or on a scaled screen (a device pixel
    // ratio above 1) Image1@2x.jpg ... Image12@2x.jpg, smoothly fitted to the screen's pixels
    // as the program fits them; throws when one does not decode.
    explicit FrameMatcher(const QString &framesFolder, qreal devicePixelRatio = 1);

    struct Match
    {
        int index = -1;      // 0 for Image1; -1 when no picture matches clearly
        double best = 0;     // mean difference per compared pixel to the closest picture
        double runnerUp = 0; // ... and to the next closest
    };

    // Compares the visible part of the picture box (frame pixel (x, y) at client pixel
    // (x + border, y + border)) with every picture.
    Match match(const QImage &clientArea) const;

    // The visible part of a frame: its rightmost 4 columns and bottom 2 rows are cut off.
    static constexpr int visibleWidth = 508;
    static constexpr int visibleHeight = 380;
    static constexpr int border = 2;

    // The same in the screen's pixels.
    int deviceBorder() const { return pixelBorder; }
    // The part of the client area that match() reads, from its top-left corner.
    QSize grabSize() const { return visible + QSize(pixelBorder, pixelBorder); }
    const QImage &frame(int index) const { return frames[std::size_t(index)]; }

private:
    std::array<QImage, frameCount> frames;
    QSize visible{visibleWidth, visibleHeight};
    int pixelBorder = border;
    int stride;
};
