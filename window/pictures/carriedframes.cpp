#include "window/pictures/carriedframes.h"

// The files are named after the form's image holders, Image1 ... Image12.
QStringList CarriedFrames::resources(FrameDensity::Set set)
{
    QStringList resources;
    for (int picture = 0; picture < count; ++picture) {
        resources.append(FrameDensity::resource(QStringLiteral("Image%1").arg(picture + 1), set));
    }
    return resources;
}

std::string CarriedFrames::named(int picture)
{
    return "picture " + std::to_string(picture + 1) + " of " + std::to_string(count);
}
