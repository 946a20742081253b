#pragma once

#include "engine/viewer.h"
#include "window/pictures/framesource.h"
#include "window/runtime/qtruntime.h"
#include "window/widgets/mainwindow.h"

#include <functional>
#include <memory>

class FrameDecoder;
class MechanismAccessibility;
class SizeKeeper;
class WindowSystem;

// One run of the viewer: the window, the window system beneath it, the run time around them and the
// engine it drives.
class Session
{
public:
    // Stands between the engine and the run time, as a benchmark that times every call does.
    using RunTimeLayer = std::function<std::unique_ptr<RunTime>(RunTime &runTime)>;

    // With a decoder of its own.
    Session();
    // The decoder must be decoding the carried pictures and outlive the session. Throws
    // RunTimeError when the display cannot show them.
    explicit Session(FrameDecoder &decoder, const RunTimeLayer &layer = {});
    ~Session();

    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    // Shows the window, starts the viewer once it is exposed and the first picture decoded, and
    // returns the exit status when the program ends: 0 for an ordinary end, 1 after an error
    // report on stderr.
    int run();

    MainWindow &mainWindow() { return window; }

private:
    Session(std::unique_ptr<FrameDecoder> ownDecoder, FrameDecoder *decoder,
            const RunTimeLayer &layer);
    void connectInput();
    void waitUntilExposed();

    std::unique_ptr<FrameDecoder> ownDecoder;
    FrameSource pictures;
    MainWindow window;
    std::unique_ptr<WindowSystem> windowSystem;
    SizeKeeper *sizeKeeper = nullptr; // owned by the window
    QtRunTime runTime;
    std::unique_ptr<RunTime> layer;

public:
    // The engine the session drives, made last, on the run time or the layer above it.
    Viewer engine;
    std::unique_ptr<MechanismAccessibility> accessibility;
};

// Builds a session on the decoder's pictures and runs it; reports errors raised while building
// the window too.
int runSession(FrameDecoder &decoder);
