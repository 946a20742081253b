#pragma once

#include "engine/picture.h"

#include <QPixmap>

// A frame picture as the Qt run time hands it to the engine.
class PixmapPicture final : public Picture
{
public:
    explicit PixmapPicture(const QPixmap &pixmap) : pixmap(pixmap) {}

    const QPixmap pixmap;
};
