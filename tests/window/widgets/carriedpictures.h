#pragma once

#include "window/pictures/carriedframes.h"
#include "window/pictures/framedecoder.h"
#include "window/widgets/mainwindow.h"

// Gives the image holders the carried pictures, as the session does, for the window's screen.
inline void giveCarriedPictures(MainWindow &window)
{
    FrameDecoder decoder(CarriedFrames::resources());
    window.setImageHolderPictures(CarriedFrames::take(decoder, window.devicePixelRatioF()));
}
