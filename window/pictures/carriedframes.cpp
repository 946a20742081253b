#include "window/pictures/carriedframes.h"

#include "engine/runtime.h"
#include "window/pictures/framedecoder.h"

#include <QImage>

#include <string>

QStringList CarriedFrames::resources(FrameDensity::Set set)
{
    QStringList resources;
    for (int holder = 1; holder <= count; ++holder) {
        resources.append(FrameDensity::resource(QStringLiteral("Image%1").arg(holder), set));
    }
    return resources;
}

std::array<QPixmap, CarriedFrames::count> CarriedFrames::take(FrameDecoder &decoder,
                                                              qreal devicePixelRatio)
{
    const FrameDensity::Set set = FrameDensity::setFor(devicePixelRatio);
    if (set != FrameDensity::Set::Standard) {
        decoder.decodeInstead(resources(set));
    }
    std::array<QPixmap, count> pictures;
    for (int i = 0; i < count; ++i) {
        QImage image = decoder.take(i);
        if (set == FrameDensity::Set::Double) {
            image = FrameDensity::forRatio(std::move(image), devicePixelRatio);
        }
        if (image.isNull()) {
            throw RunTimeError("the picture of Image" + std::to_string(i + 1) + " does not decode");
        }
        // The decoded pixels become the pixmap's own: nothing is copied or converted.
        pictures[std::size_t(i)] = QPixmap::fromImage(std::move(image));
    }
    return pictures;
}
