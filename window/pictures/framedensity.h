#pragma once

#include <QtGlobal>

class QImage;
class QString;

// The frames are carried twice: at 512 x 384 for screens at scale 1, and at twice that density
// for scaled screens, which draw them at the screen's own pixel size. Only the set that the
// screen needs is decoded.
namespace FrameDensity {
enum class Set
{
    Standard,
    Double
};

Set setFor(qreal devicePixelRatio);

// The resource of an image holder's picture in the given set: ":/frames/Image5@2x.jpg".
QString resource(const QString &imageHolder, Set set);

// Turns a decoded double-density picture into the picture for a screen of the given ratio: its
// pixels at the screen's pixel size, so drawing it copies them one to one. At ratio 2 that is
// the picture as decoded; at any other ratio it is scaled smoothly, once, here.
QImage forRatio(QImage doubleDensity, qreal devicePixelRatio);
} // namespace FrameDensity
