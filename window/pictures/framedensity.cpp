#include "window/pictures/framedensity.h"

#include <QImage>
#include <QString>

namespace {
constexpr qreal doubleDensityRatio = 2;
} // namespace

FrameDensity::Set FrameDensity::setFor(qreal devicePixelRatio)
{
    return devicePixelRatio > 1 ? Set::Double : Set::Standard;
}

QString FrameDensity::resource(const QString &imageHolder, Set set)
{
    return QStringLiteral(":/frames/%1%2.jpg")
        .arg(imageHolder, set == Set::Double ? QStringLiteral("@2x") : QString());
}

// Above ratio 2 no sharper source exists, but the picture is still enlarged smoothly to the
// screen's pixel size, rather than left for the painter to double pixel by pixel each tick.
QImage FrameDensity::forRatio(QImage doubleDensity, qreal devicePixelRatio)
{
    if (doubleDensity.isNull() || devicePixelRatio == doubleDensityRatio) {
        doubleDensity.setDevicePixelRatio(doubleDensityRatio);
        return doubleDensity;
    }
    // Rounded as the window's own size is, so the picture covers the window to the last pixel.
    const QSize deviceSize =
        (QSizeF(doubleDensity.size()) * devicePixelRatio / doubleDensityRatio).toSize();
    QImage scaled =
        doubleDensity.scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(devicePixelRatio);
    return scaled;
}
