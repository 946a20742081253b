#pragma once

#include <QPoint>

#include <optional>

class FrameMatcher;
class QImage;

// Where the viewer's client area lies on a screenshot of the whole screen, for a window whose
// position the test cannot ask (a Wayland client's): found by the background colour of the
// pictures, then fixed to the pixel by matching. Empty while no picture is on screen.
std::optional<QPoint> findClientArea(const QImage &screen, const FrameMatcher &matcher);
