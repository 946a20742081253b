#pragma once

#include "window/pictures/framedensity.h"

#include <QStringList>

// The twelve frame pictures that the program carries, one for each image holder Image1 ...
// Image12, in two densities.
namespace CarriedFrames {
inline constexpr int count = 12;

// The pictures of Image1 ... Image12, in that order, in the given density.
QStringList resources(FrameDensity::Set set = FrameDensity::Set::Standard);
} // namespace CarriedFrames
