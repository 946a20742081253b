#pragma once

#include "window/pictures/framedensity.h"

#include <QPixmap>
#include <QStringList>

#include <array>

class FrameDecoder;

// The twelve frame pictures that the program carries, one for each image holder Image1 ...
// Image12, in two densities.
namespace CarriedFrames {
inline constexpr int count = 12;

// The pictures of Image1 ... Image12, in that order, in the given density.
QStringList resources(FrameDensity::Set set = FrameDensity::Set::Standard);

// The twelve pictures for a screen of the given pixel ratio, from a decoder that began on
// resources(): a scaled screen, known only once the window exists, needs the other set, and only
// that one is decoded to the end. Waits for the pictures not decoded yet. Throws RunTimeError
// naming the image holder whose picture does not decode.
std::array<QPixmap, count> take(FrameDecoder &decoder, qreal devicePixelRatio);
} // namespace CarriedFrames
