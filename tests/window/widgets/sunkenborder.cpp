#include "tests/window/widgets/sunkenborder.h"

#include <QPalette>

#include <tuple>

// From the outside in: the top and left sides dark, then shadow; the bottom and right sides
// light, then midlight, each of these running the full length of its side, over the corners
// they share with the top and left lines.
std::optional<QRgb> sunkenBorderColour(const QPalette &palette, QSize box, QPoint pixel)
{
    const int fromLeft = pixel.x();
    const int fromTop = pixel.y();
    const int fromRight = box.width() - 1 - pixel.x();
    const int fromBottom = box.height() - 1 - pixel.y();
    for (const auto &[line, topLeft, bottomRight] :
         {std::tuple{0, palette.dark(), palette.light()},
          std::tuple{1, palette.shadow(), palette.midlight()}}) {
        if (qMin(fromLeft, fromTop) < line || qMin(fromRight, fromBottom) < line) {
            continue;
        }
        if (fromRight == line || fromBottom == line) {
            return bottomRight.color().rgb();
        }
        if (fromLeft == line || fromTop == line) {
            return topLeft.color().rgb();
        }
    }
    return std::nullopt;
}
