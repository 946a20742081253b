/*
 * Turns a decoded picture into a pixmap for the screen's ratio, the first call settling which
 * density the decoder works on.
 */
#include "window/pictures/framesource.h"

#include "engine/runtime.h"
#include "window/pictures/carriedframes.h"
#include "window/pictures/framedecoder.h"

#include <QImage>

#include <string>

QPixmap FrameSource::take(int picture, qreal devicePixelRatio)
{
    const FrameDensity::Set set = FrameDensity::setFor(devicePixelRatio);
    if (!setChosen) {
        setChosen = true;
        // The decoder already holds the standard set, so at ratio 1 or below nothing is dropped or
        // restarted.
        if (set != FrameDensity::Set::Standard) {
            decoder.decodeInstead(CarriedFrames::resources(set));
        }
    }
    QImage image = decoder.take(qsizetype(picture));
    if (set == FrameDensity::Set::Double) {
        image = FrameDensity::forRatio(std::move(image), devicePixelRatio);
    }
    // forRatio() hands a null image back unscaled, so this one check serves both densities.
    if (image.isNull()) {
        throw RunTimeError(CarriedFrames::named(picture) + " does not decode");
    }
    // The decoded pixels become the pixmap's own: nothing is copied or converted.
    return QPixmap::fromImage(std::move(image));
}
