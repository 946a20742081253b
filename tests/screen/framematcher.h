#pragma once

#include <QImage>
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

    // Decodes Image1.jpg ... Image12.jpg from the folder; throws when one does not decode. The
    // window shows frame pixel (x, y) at client pixel (x + offset, y + offset): inside the picture
    // box's border for the viewer.
    explicit FrameMatcher(const QString &framesFolder, int offset = border,
                          Sampling sampling = Sampling::EveryOtherPixel);

    struct Match
    {
        int index = -1;      // 0 for Image1; -1 when no picture matches clearly
        double best = 0;     // mean difference per compared pixel to the closest picture
        double runnerUp = 0; // ... and to the next closest
    };

    // Compares the visible part of the picture with every picture.
    Match match(const QImage &clientArea) const;

    // The client rows that match() reads, in ascending order: a screenshot need carry no other.
    std::vector<int> clientRows() const;

    // The visible part of a frame: its rightmost 4 columns and bottom 2 rows are cut off.
    static constexpr int visibleWidth = 508;
    static constexpr int visibleHeight = 380;
    static constexpr int border = 2;

private:
    std::array<QImage, frameCount> frames;
    int offset;
    std::vector<int> frameRows; // compared, in frame coordinates
    int columnStep;
};
