#pragma once

#include <QString>

class FrameMatcher;
class ViewerUnderTest;

// Stops the running viewer and steps it through all twelve pictures, proving each on screen
// pixel for pixel inside the picture box's border (against the carried frame as the screen's
// density needs it) and in its place within that border. An empty string when every picture is,
// else what was seen. Leaves the viewer stopped.
QString everyPictureExact(ViewerUnderTest &viewer, const FrameMatcher &matcher);
