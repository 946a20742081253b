#pragma once

#include <QImage>
#include <QString>

#include <array>

// Tells which of the twelve pictures a screenshot of the window's client area shows.
class FrameMatcher
{
public:
    static constexpr int frameCount = 12;

    // Decodes Image1.jpg ... Image12.jpg from the folder; throws when one does not decode.
    explicit FrameMatcher(const QString &framesFolder);

    struct Match
    {
        int index = -1;      // 0 for Image1; -1 when no picture matches clearly
        double best = 0;     // mean difference per compared pixel to the closest picture
        double runnerUp = 0; // ... and to the next closest
    };

    // Compares the visible part of the picture box (frame pixel (x, y) at client pixel
    // (x + 2, y + 2)) with every picture.
    Match match(const QImage &clientArea) const;

    // The visible part of a frame: its rightmost 4 columns and bottom 2 rows are cut off.
    static constexpr int visibleWidth = 508;
    static constexpr int visibleHeight = 380;
    static constexpr int border = 2;

private:
    std::array<QImage, frameCount> frames;
};
