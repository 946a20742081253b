#pragma once

#include "window/pictures/framedensity.h"

#include <QStringList>

#include <string>

// The twelve frame pictures that the program carries, pictures 0 ... 11 in the loop's order, in
// two densities.
namespace CarriedFrames {
inline constexpr int count = 12;

// The resources of pictures 0 ... 11, in that order, in the given density.
QStringList resources(FrameDensity::Set set = FrameDensity::Set::Standard);

// A picture as messages name it to the user, counted from 1 as the carried files are: picture 0
// is "picture 1 of 12".
std::string named(int picture);
} // namespace CarriedFrames
