#pragma once

#include <QImage>
#include <QString>

#include <vector>

// The twelve frame pictures as decoded from the source tree, to tell which of them a screenshot
// of the program's window shows.
class ReferenceFrames
{
public:
    // Loads Image1.jpg ... Image12.jpg from directory; throws std::runtime_error if one fails
    // or if two of them are too alike to be told apart.
    explicit ReferenceFrames(const QString &directory);

    // The frame (1 to 12) that client shows with its top-left frame pixel at client pixel
    // (offset, offset), or 0 when it shows none of them (blank, half drawn, something else).
    int identify(const QImage &client, int offset) const;

    // The client rows that identify() reads for a given offset.
    std::vector<int> sampledRows(int offset) const;

private:
    double distance(const QImage &client, int offset, const QImage &frame) const;

    std::vector<QImage> frames;
};
