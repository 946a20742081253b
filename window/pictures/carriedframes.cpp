/*
 * Builds the resource list from Image1 up to Image12, so index 0 is Image1.
 */
#include "window/pictures/carriedframes.h"

QStringList CarriedFrames::resources(FrameDensity::Set set)
{
    QStringList resources;
    for (int holder = 1; holder <= count; ++holder) {
        resources.append(FrameDensity::resource(QStringLiteral("Image%1").arg(holder), set));
    }
    return resources;
}
