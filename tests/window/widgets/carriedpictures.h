#pragma once

#include "window/pictures/carriedframes.h"
#include "window/pictures/framedecoder.h"
#include "window/pictures/framesource.h"
#include "window/widgets/mainwindow.h"

// Gives the image holders the carried pictures, as the session does, for the window's screen.
inline void giveCarriedPictures(MainWindow &window)
{
    FrameDecoder decoder(CarriedFrames::resources());
    FrameSource source(decoder);
    for (int picture = 0; picture < MainWindow::imageHolderCount; ++picture) {
        window.setImageHolderPicture(picture, source.take(picture, window.devicePixelRatioF()));
    }
}
