#pragma once

#include <QString>

// Qt's scale settings (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS), read before Qt starts: Qt takes
// zero or a negative factor as it comes (a 0-bit display, a window 65216 pixels wide), and a
// factor at which the window's pictures cannot be held fails later as a picture that does not
// decode. Returns the one line that names the variable and its value, or an empty string when
// the window can be drawn at every scale they ask for.
QString refuseUndrawableScales();
