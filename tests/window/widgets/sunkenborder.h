#pragma once

#include <QPoint>
#include <QRgb>
#include <QSize>

#include <optional>

class QPalette;

// The form's sunken two-line border as the style draws it on a screen at scale 1, for a box of
// the given logical size: the colour of a logical pixel of the border, or nothing for a pixel
// inside it.
std::optional<QRgb> sunkenBorderColour(const QPalette &palette, QSize box, QPoint pixel);
