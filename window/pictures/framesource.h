#pragma once

#include <QPixmap>

class FrameDecoder;

// The carried pictures for the window's screen, each taken from the decoder when it is first
// asked for.
class FrameSource
{
public:
    // The decoder must be decoding CarriedFrames::resources() and outlive the source.
    explicit FrameSource(FrameDecoder &decoder) : decoder(decoder) {}

    // Picture 0 ... 11 for a screen of the given pixel ratio, which is the same at every call:
    // the first call chooses the set, and a scaled screen, known only once the window exists, has
    // only the other set decoded to the end. Waits for a picture not decoded yet. Throws
    // RunTimeError naming the picture that does not decode.
    QPixmap take(int picture, qreal devicePixelRatio);

private:
    FrameDecoder &decoder;
    bool setChosen = false;
};
