#pragma once

#include <QPixmap>

class FrameDecoder;

// The image holders' pictures for the window's screen, each taken from the decoder when it is
// first asked for.
class FrameSource
{
public:
    // The decoder must be decoding CarriedFrames::resources() and outlive the source.
    explicit FrameSource(FrameDecoder &decoder) : decoder(decoder) {}

    // The picture of image holder Image1 ... Image12 (imageHolder 1 ... 12) for a screen of the
    // given pixel ratio, which is the same at every call: the first call chooses the set, and a
    // scaled screen, known only once the window exists, has only the other set decoded to the
    // end. Waits for a picture not decoded yet. Throws RunTimeError naming the image holder whose
    // picture does not decode.
    QPixmap take(int imageHolder, qreal devicePixelRatio);

private:
    FrameDecoder &decoder;
    bool setChosen = false;
};
