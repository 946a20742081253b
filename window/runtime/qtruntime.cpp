#include "window/runtime/qtruntime.h"

#include "engine/imageholder.h"
#include "window/pictures/framesource.h"
#include "window/widgets/picturebox.h"
#include "window/windowsystem/serverframes.h"
#include "window/windowsystem/windowsystem.h"

#include <QCoreApplication>

#include <algorithm>
#include <string>

namespace {
constexpr std::chrono::nanoseconds countDuration{100};
// Keeps counts x 100 ns within the clock's range; that is over a year of pause.
constexpr RunTime::Counts longestWait = 1'000'000'000'000'000;
} // namespace

QtRunTime::QtRunTime(MainWindow &window, WindowSystem &windowSystem, FrameSource &pictures)
    : window(window), windowSystem(windowSystem), pictures(pictures)
{
    if (ServerFrames *frames = windowSystem.serverFrames()) {
        window.picture1()->useServerFrames(frames);
    }
}

const Picture *QtRunTime::pictureOf(int imageHolder)
{
    if (imageHolder < 1 || imageHolder > MainWindow::imageHolderCount) {
        raiseError("no image holder Image" + std::to_string(imageHolder));
    }
    // Until the first picture is drawn nothing may compete with it: the other pictures are
    // decoded and sent only after that.
    windowSystem.awaitDrawn();
    // Sent to the server as the frame table takes it, after the first picture is on screen and
    // before the first pause: sent from a pause instead, a large picture to a busy server holds
    // the loop up past its pause, and the next pictures then flash by to catch up.
    sendAhead(imageHolder);
    return &holderPicture(imageHolder);
}

const PixmapPicture &QtRunTime::holderPicture(int imageHolder)
{
    auto &picture = holderPictures[imageHolderIndex(imageHolder)];
    if (!picture) {
        const QPixmap taken = pictures.take(imageHolder, window.devicePixelRatioF());
        window.setImageHolderPicture(imageHolder, taken);
        picture = std::make_unique<const PixmapPicture>(taken);
    }
    return *picture;
}

void QtRunTime::sendAhead(int imageHolder)
{
    const QPixmap &picture = holderPicture(imageHolder).pixmap;
    if (ServerFrames *frames = windowSystem.serverFrames()) {
        frames->add(picture);
    }
}

void QtRunTime::show(const Picture *picture)
{
    // Every picture the engine holds came from pictureOf.
    PictureBox *box = window.picture1();
    box->setPicture(picture ? static_cast<const PixmapPicture *>(picture)->pixmap : QPixmap());
    // On screen now, so that the pause that follows shows it for its whole length.
    windowSystem.afterDrawing(box->presentPicture());
}

// Sleeps against a monotonic deadline rather than counting, so the pause costs no CPU. Each
// pause runs from the end of the one before, so the time a tick spends on its rules, its picture
// and its pump is taken out of the pause instead of added to it: the period is the pause.
// The sleep is the event loop's own, so the window system is answered all along: an uncovered
// window gets its picture back, a ping its reply, and a close ends the pause at once. Input that
// comes meanwhile waits in deliver() for the pump.
void QtRunTime::wait(Counts counts)
{
    const auto now = std::chrono::steady_clock::now();
    const auto pause = countDuration * std::int64_t(std::min(counts, longestWait));
    pauseEnd = pauseEnd ? std::max(now, *pauseEnd + pause) : now + pause;
    if (*pauseEnd <= now) {
        return;
    }
    pauseTimer.wakeAt(*pauseEnd);
    while (!ending && std::chrono::steady_clock::now() < *pauseEnd) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        windowSystem.afterDrawing(window.picture1()->presentPicture());
    }
}

void QtRunTime::pumpEvents()
{
    dispatching = true;
    waitingInput.drain([this](const HandlerCall &call) { run(call); });
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    dispatching = false;
    windowSystem.afterDrawing(window.picture1()->presentPicture());
    throwIfEnded();
}

void QtRunTime::handInputTo(Viewer &viewer)
{
    handlers = &viewer;
}

void QtRunTime::deliver(const HandlerCall &call)
{
    if (dispatching) {
        run(call);
    } else if (!ending) {
        waitingInput.push(call);
    }
}

void QtRunTime::run(const HandlerCall &call)
{
    if (ending) {
        return;
    }
    try {
        call.runOn(*handlers);
    } catch (...) {
        ending = std::current_exception();
    }
}

void QtRunTime::endProgram()
{
    throw ProgramEnd{};
}

void QtRunTime::raiseError(std::string_view message)
{
    throw RunTimeError(std::string(message));
}

void QtRunTime::endFromWindowSystem()
{
    if (!ending) {
        ending = std::make_exception_ptr(ProgramEnd{});
    }
}

void QtRunTime::throwIfEnded() const
{
    if (ending) {
        std::rethrow_exception(ending);
    }
}
